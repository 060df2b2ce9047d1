// End-to-end tests of `quillory-cli check` and of the JSON output of `rows` and `check`, on
// copies of the bundled sample project.

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "project/columns.h"
#include "support/file_status.h"
#include "support/name_form.h"
#include "testkit/file_access.h"
#include "testkit/temp_folder.h"
#include "tests/cli_process.h"

namespace {

using Json = nlohmann::ordered_json;

/// Replaces the one `from` in `text` by `to`.
void ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
    // A failed ASSERT returns from this function and not from the test: the failure is recorded,
    // `text` stays as it was and the caller goes on with it.
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    // A second place would leave open which one is meant, so `from` has to be long enough to be
    // unique. The search starts one character further on, which finds an overlapping second place
    // too.
    ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// A sitemap item in the form of the sample's contents file: Name is the title shown and Local the
// page. Entries are also taken out again by searching for this same text, so a change of its tabs
// or line ends has to fit both uses.
std::string ContentsEntry(const std::string& title, const std::string& page) {
    return "\t<LI> <OBJECT type=\"text/sitemap\">\r\n\t\t<param name=\"Name\" value=\"" + title +
           "\">\r\n\t\t<param name=\"Local\" value=\"" + page + "\">\r\n\t\t</OBJECT>\r\n";
}

/// The findings of the sample project as it is shipped, after the folder it was given in.
std::string SampleFindings(const std::string& folder) {
    // `folder` goes in front of each line just as it is, so it must end with a separator or be
    // empty. The order and the line numbers are those of the shipped files; a line added to the
    // sample moves them.
    return folder +
           "HTMLDefines.h:20: error: help ID HIDD_OPTIONS has the value 0x20082 of help ID "
           "HIDR_OPTIONS_BAR on line 15, so context help opens one page for both [same-value]\n" +
           folder +
           "SAMPLE_DIALOG.htm: error: help ID HIDD_SAMPLE_DIALOG has no page and no line in "
           "[ALIAS]: quillory-cli fix makes both [page]\n" +
           folder +
           "PRINT_SETUP.htm: error: help ID HIDD_PRINT_SETUP has no page and no line in [ALIAS]: "
           "quillory-cli fix makes both [page]\n" +
           folder +
           "Sample.hhp: warning: page Glossary.html is not named in the project file [project]\n" +
           folder +
           "Sample.hhp:19: warning: the alias of HIDD_FIND_DIALOG is for a help ID that neither "
           "the help-ID header nor [MAP] defines [stale-alias]\n";
}

/// Runs `check` on the sample project in `project`.
CliRun CheckIn(const CTempFolder& project, Strings options = {}) {
    // The command has to come first. `options` is a copy, so a caller can use its own list again
    // for a second run.
    options.insert(options.begin(), "check");
    return RunCliOn(project.File("Sample.hhp"), options);
}

/// Gives every help ID of the sample in `project` its page and alias line, and puts every page
/// into both files; takes out the alias of a help ID that is gone and the value that two help
/// IDs share.
void MakeConsistent(const CTempFolder& project) {
    // HIDR_OPTIONS_BAR shares 0x20082 with HIDD_OPTIONS, so one of the two has to go. Its source,
    // IDR_OPTIONS_BAR with 130 (0x82), leaves resource.h as well, so that the header and
    // resource.h still agree.
    std::string header = project.Read("HTMLDefines.h");
    ReplaceOnce(header, "#define HIDR_OPTIONS_BAR                        0x20082\r\n", "");
    project.Write("HTMLDefines.h", header);
    std::string resource = project.Read("resource.h");
    ReplaceOnce(resource, "#define IDR_OPTIONS_BAR                 130\r\n", "");
    project.Write("resource.h", resource);
    // A page bears the name of its help ID without HIDD_, which is how check finds
    // SAMPLE_DIALOG.htm for HIDD_SAMPLE_DIALOG.
    for (const char* shortId : {"SAMPLE_DIALOG", "PRINT_SETUP"}) {
        project.Write(std::string(shortId) + ".htm",
                      std::string("<title>") + shortId + "</title>\r\n");
    }
    std::string hhp = project.Read("Sample.hhp");
    ReplaceOnce(hhp, "HIDD_FIND_DIALOG = OPTIONS.htm\r\n", "");
    ReplaceOnce(hhp, "[FILES]\r\n",
                "[FILES]\r\nSAMPLE_DIALOG.htm\r\nPRINT_SETUP.htm\r\nGlossary.html\r\n");
    ReplaceOnce(hhp, "[ALIAS]\r\n",
                "[ALIAS]\r\nHIDD_SAMPLE_DIALOG = SAMPLE_DIALOG.htm\r\n"
                "HIDD_PRINT_SETUP\t=\tPRINT_SETUP.htm ; added by hand\r\n");
    project.Write("Sample.hhp", hhp);
    std::string hhc = project.Read("Sample.hhc");
    // Put before the one line that closes the list. With them the contents file names the sample's
    // pages, so that a page taken out of it later is the one note that this gives.
    ReplaceOnce(hhc, "</UL>\r\n",
                ContentsEntry("Options", "OPTIONS.htm") +
                    ContentsEntry("Glossary", "Glossary.html") +
                    ContentsEntry("Sample dialog", "SAMPLE_DIALOG.htm") +
                    ContentsEntry("Print setup", "PRINT_SETUP.htm") + "</UL>\r\n");
    project.Write("Sample.hhc", hhc);
}

/// A drift of the consistent sample: `from` in `file` replaced by `to`, or the file deleted
/// when `from` is empty.
struct Drift {
    const char* label;
    std::string file;
    std::string from;
    std::string to;
    // In the order in which check prints them, since the whole output is compared and not just
    // searched.
    std::vector<std::string> findings;  ///< after the folder
    // Of the run without --strict; what --strict must give follows from `findings`.
    int exitStatus;                     ///< 0 for warnings and notes only
    Strings options = {};               ///< of check, both runs
};

/// Checks a copy of the sample, made consistent and drifted by `c`.
void ExpectFindings(const Drift& c) {
    SCOPED_TRACE(c.label);
    // A copy for each drift, so that drifts do not add up and the one shared by a fixture stays
    // untouched.
    CTempFolder drifted;
    CopySample(drifted);
    MakeConsistent(drifted);
    if (c.from.empty()) {
        // Deleting has to succeed, or the sample would still be consistent and the case would test
        // nothing.
        ASSERT_EQ(std::remove(drifted.File(c.file).c_str()), 0);
    } else {
        std::string text = drifted.Read(c.file);
        ReplaceOnce(text, c.from, c.to);
        drifted.Write(c.file, text);
    }
    // The folder goes in front of each finding, because check is given the full path of the
    // project file and shows the files under it in the same way.
    std::string expected;
    for (const std::string& finding : c.findings) {
        expected += drifted.Path() + finding + "\n";
    }
    const CliRun run = CheckIn(drifted, c.options);
    EXPECT_EQ(run.exitStatus, c.exitStatus);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
    Strings strict = c.options;
    strict.push_back("--strict");
    // With --strict each finding that is shown counts, a warning or a note as much as an error. A
    // note held back for want of --notes does not: the contents page taken out without that option
    // gives 0 in both runs.
    EXPECT_EQ(CheckIn(drifted, strict).exitStatus, c.findings.empty() ? 0 : 1);
}

// GoogleTest makes a new object of this class for each test, so every test starts from its own
// fresh copy of the sample and may change it freely.
class CliCheckTest : public ::testing::Test {
protected:
    void SetUp() override { CopySample(project); }
    CliRun Check(Strings options = {}) { return CheckIn(project, std::move(options)); }

    CTempFolder project;
};

TEST_F(CliCheckTest, TheSampleAsShippedHasFiveFindings) {
    const CliRun run = Check();
    // 1 comes from the errors among the five, the shared value and the two help IDs without a
    // page; the two warnings alone would give 0.
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, SampleFindings(project.Path()));
    EXPECT_EQ(run.err, "");
}

TEST_F(CliCheckTest, FilesAreShownAsThePathWasGiven) {
    for (const std::string given : {"Sample.hhp", "./Sample.hhp"}) {
        SCOPED_TRACE(given);
        // Run inside the project folder, since both names are relative to it. The findings must
        // repeat the given form: no folder for "Sample.hhp", and "./" for "./Sample.hhp".
        const CliRun run = RunCli({"check", given}, {}, project.Path());
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.out, SampleFindings(given == "Sample.hhp" ? "" : "./"));
    }
}

TEST_F(CliCheckTest, AConsistentProjectPassesAndEachDriftIsNamed) {
    const Drift cases[] = {
        {"a page taken out of the project file",
         "Sample.hhp",
         "Glossary.html\r\n",
         "",
         {"Sample.hhp: warning: page Glossary.html is not named in the project file [project]"},
         0},
        {"an alias line taken out",
         "Sample.hhp",
         "HIDD_ABOUTBOX = ABOUTBOX.htm\r\n",
         "",
         {"Sample.hhp:19: error: help ID HIDD_ABOUTBOX has no line in [ALIAS] [alias]"},
         1},
        {"a page taken out of the contents file is left out without --notes",
         "Sample.hhc",
         "<param name=\"Local\" value=\"OPTIONS.htm\">",
         "",
         {},
         0},
        {"a page taken out of the contents file is a note",
         "Sample.hhc",
         "<param name=\"Local\" value=\"OPTIONS.htm\">",
         "",
         {"Sample.hhc: note: page OPTIONS.htm is not named in the contents file [contents]"},
         0,
         {"--notes", "--ignore", "map-alias"}},
        {"a page deleted",
         "PRINT_SETUP.htm",
         "",
         "",
         {"Sample.hhp:13: error: [FILES] names PRINT_SETUP.htm, which is not on disk [missing]",
          "Sample.hhp:21: error: the alias of HIDD_PRINT_SETUP names PRINT_SETUP.htm, which is "
          "not on disk [missing]"},
         1},
        {"an entry in another letter case",
         "Sample.hhp",
         "[FILES]\r\nSAMPLE_DIALOG.htm",
         "[FILES]\r\nSample_Dialog.htm",
         {"Sample.hhp:12: warning: [FILES] names Sample_Dialog.htm, which matches "
          "SAMPLE_DIALOG.htm on disk only when letter case is ignored [case]"},
         0},
    };
    // The consistent sample must give no output first; otherwise a finding below could not be put
    // down to its drift.
    MakeConsistent(project);
    const CliRun consistent = Check();
    EXPECT_EQ(consistent.exitStatus, 0);
    EXPECT_EQ(consistent.out, "");
    EXPECT_EQ(consistent.err, "");

    for (const Drift& c : cases) {
        ExpectFindings(c);
    }
}

const std::string kPrintSetupDefine = "#define HIDD_PRINT_SETUP                        0x20083\r\n";
const std::string kLastAlias = "HIDD_OPTIONS = OPTIONS.htm\r\n";
const std::string kMapInclude = "#include HTMLDefines.h\r\n";

TEST(CliCheckKinds, EachKindIsFoundOnTheLineThatShouldChange) {
    // The numbers in the messages follow from the files: IDD_GADGET_PICK is 132, or 0x84, in
    // resource.h, and a dialog's help ID is 0x20000 more, which gives 0x20084. In the same way 131
    // gives HIDD_PRINT_SETUP its 0x20083, so a header that says 0x20066 is at odds with resource.h
    // and with HIDD_SAMPLE_DIALOG at once, which makes two findings of one edit.
    const Drift cases[] = {
        {"a blank line below the marker hides the dialogs' help IDs",
         "HTMLDefines.h",
         "// Dialogs (IDD_*) \r\n",
         "// Dialogs (IDD_*) \r\n\r\n",
         {"HTMLDefines.h:17: error: the dialog section ends here, which hides help ID "
          "HIDD_ABOUTBOX on line 18 and 3 more after it [marker]"},
         1},
        {"no marker",
         "HTMLDefines.h",
         "// Dialogs (IDD_*) \r\n",
         "// Dialog boxes\r\n",
         {"HTMLDefines.h: error: no line \"// Dialogs (IDD_*)\" marks the dialog section, so no "
          "help ID of a dialog is seen [marker]"},
         1},
        {"a help ID defined again, with the same value",
         "HTMLDefines.h",
         kPrintSetupDefine,
         kPrintSetupDefine + "#define HIDD_ABOUTBOX                           0x20064\r\n",
         {"HTMLDefines.h:21: warning: help ID HIDD_ABOUTBOX is defined again, as it is on line 17 "
          "[define-twice]"},
         0},
        {"a help ID defined again, with another value",
         "HTMLDefines.h",
         kPrintSetupDefine,
         kPrintSetupDefine + "#define HIDD_ABOUTBOX                           0x20090\r\n",
         {"HTMLDefines.h:21: error: help ID HIDD_ABOUTBOX is defined again as 0x20090, but as "
          "0x20064 on line 17 [define-conflict]",
          "HTMLDefines.h:21: error: HIDD_ABOUTBOX is 0x20090 here and 0x20064 by resource.h: F1 "
          "sends a number the help does not map; quillory-cli defines writes it [stale-header]"},
         1},
        {"two help IDs with one value",
         "HTMLDefines.h",
         kPrintSetupDefine,
         "#define HIDD_PRINT_SETUP                        0x20066\r\n",
         {"HTMLDefines.h:20: error: help ID HIDD_PRINT_SETUP has the value 0x20066 of help ID "
          "HIDD_SAMPLE_DIALOG on line 18, so context help opens one page for both [same-value]",
          "HTMLDefines.h:20: error: HIDD_PRINT_SETUP is 0x20066 here and 0x20083 by resource.h: "
          "F1 sends a number the help does not map; quillory-cli defines writes it "
          "[stale-header]"},
         1},
        {"a dialog added to resource.h since the header was made",
         "resource.h",
         "#define IDD_PRINT_SETUP                 131\r\n",
         "#define IDD_PRINT_SETUP                 131\r\n"
         "#define IDD_GADGET_PICK                 132\r\n",
         {"HTMLDefines.h:16: error: HIDD_GADGET_PICK (0x20084) of resource.h is not in the header: "
          "F1 on it opens nothing; quillory-cli defines writes it [stale-header]"},
         1},
        {"a command taken out of resource.h",
         "resource.h",
         "#define IDM_VIEW_REFRESH                32772\r\n",
         "",
         {"HTMLDefines.h:6: warning: HIDM_VIEW_REFRESH is no longer given by resource.h "
          "[extra-header]"},
         0},
        {"no resource.h to compare with",
         "resource.h",
         "",
         "",
         {"HTMLDefines.h: note: no resource.h above the project folder or in it: the help IDs "
          "were not compared with it [no-resource]"},
         0,
         {"--notes", "--ignore", "map-alias"}},
        {"a second alias line to the same page",
         "Sample.hhp",
         kLastAlias,
         kLastAlias + "HIDD_ABOUTBOX\t=\tABOUTBOX.htm\t; again\r\n",
         {"Sample.hhp:24: warning: help ID HIDD_ABOUTBOX has a second alias line for the same "
          "page, after the one at Sample.hhp:22 [alias-twice]"},
         0},
        {"a second alias line to another page, the help ID in other letters",
         "Sample.hhp",
         kLastAlias,
         kLastAlias + "hidd_aboutbox = OPTIONS.htm\r\n",
         {"Sample.hhp:24: error: help ID hidd_aboutbox has a second alias line, to OPTIONS.htm, "
          "after the one at Sample.hhp:22 to ABOUTBOX.htm [alias-conflict]"},
         1},
        {"an alias for a help ID that the header no longer defines",
         "Sample.hhp",
         kLastAlias,
         kLastAlias + "HIDD_FIND_DIALOG = OPTIONS.htm\r\n",
         {"Sample.hhp:24: warning: the alias of HIDD_FIND_DIALOG is for a help ID that neither "
          "the help-ID header nor [MAP] defines [stale-alias]"},
         0},
        {"a [MAP] that brings in no help ID",
         "Sample.hhp",
         kMapInclude,
         "; " + kMapInclude,
         {"Sample.hhp:25: error: help ID HIDD_ABOUTBOX has no context number: [MAP] brings in "
          "no definition of it [map]",
          "Sample.hhp:25: error: help ID HIDD_SAMPLE_DIALOG has no context number: [MAP] brings "
          "in no definition of it [map]",
          "Sample.hhp:25: error: help ID HIDD_OPTIONS has no context number: [MAP] brings in no "
          "definition of it [map]",
          "Sample.hhp:25: error: help ID HIDD_PRINT_SETUP has no context number: [MAP] brings in "
          "no definition of it [map]"},
         1},
        {"a [MAP] include from outside the folder",
         "Sample.hhp",
         kMapInclude,
         kMapInclude + "#include ..\\res\\resource.hm\r\n",
         {"Sample.hhp:27: warning: [MAP] includes ..\\res\\resource.hm, which is outside the "
          "project folder: it is not read, and the help IDs it may define are not checked "
          "against [MAP] [map-outside]"},
         0},
        {"an alias into the own compiled file, with an anchor",
         "Sample.hhp",
         "HIDD_ABOUTBOX = ABOUTBOX.htm",
         "HIDD_ABOUTBOX = Sample.chm::/ABOUTBOX.htm#top",
         {},
         0},
        {"an alias into another compiled file",
         "Sample.hhp",
         "HIDD_ABOUTBOX = ABOUTBOX.htm",
         "HIDD_ABOUTBOX = Other.chm::/html\\about.htm",
         {},
         0},
        {"a section header with a comment",
         "Sample.hhp",
         "[FILES]\r\nSAMPLE_DIALOG.htm",
         "[FILES]\t; the pages\r\nSample_Dialog.htm",
         {"Sample.hhp:12: warning: [FILES] names Sample_Dialog.htm, which matches "
          "SAMPLE_DIALOG.htm on disk only when letter case is ignored [case]"},
         0},
    };
    for (const Drift& c : cases) {
        ExpectFindings(c);
    }
}

// The help ID has its page, as on Windows; the lines that name it in another letter case are
// what breaks on Linux.
TEST_F(CliCheckTest, AHelpIdsPageInAnotherLetterCaseIsFoundAndTheNamesOfItAreReported) {
    // From a consistent sample, so that the two names in the old letters are all there is to find.
    MakeConsistent(project);
    // Through another name: a file system that ignores letter case may take a rename to the
    // same name in other letters for no change.
    ASSERT_EQ(
        std::rename(project.File("ABOUTBOX.htm").c_str(), project.File("AboutBox.tmp").c_str()), 0);
    ASSERT_EQ(
        std::rename(project.File("AboutBox.tmp").c_str(), project.File("AboutBox.htm").c_str()), 0);
    const std::string folder = project.Path();
    // --notes is needed for the alias, whose letter case is only a note. It would also list each
    // help ID that [MAP] brings in without an alias, which is why map-alias is left out.
    const CliRun run = Check({"--notes", "--ignore", "contents", "--ignore", "map-alias"});
    // A warning and a note, but no error: the exit status stays 0.
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out,
              folder +
                  "Sample.hhp:16: warning: [FILES] names ABOUTBOX.htm, which matches "
                  "AboutBox.htm on disk only when letter case is ignored [case]\n" +
                  folder +
                  "Sample.hhp:22: note: the alias of HIDD_ABOUTBOX names ABOUTBOX.htm, which "
                  "matches AboutBox.htm on disk only when letter case is ignored [alias-case]\n");
    // Without --notes the alias finding is not shown, so the warning about the [FILES] entry is
    // what makes --strict fail.
    EXPECT_EQ(Check({"--strict"}).exitStatus, 1);
}

TEST_F(CliCheckTest, TheToolsOwnCommandsClearTheFindingsOfPagesAndAliases) {
    const CEditorProfile profile;
    const Strings environment = profile.Environment();
    const std::string hhp = project.File("Sample.hhp");
    // The order matters: the two help IDs have no page at first, so edit has to come before
    // add-to-contents can enter one. The last two lines are for pages that are there from the
    // start.
    const Strings commands[] = {
        {"edit", hhp, "--id", "HIDD_SAMPLE_DIALOG"},
        {"edit", hhp, "--id", "HIDD_PRINT_SETUP"},
        {"edit", hhp, "--file", "Glossary.html", "--yes"},
        {"add-to-contents", hhp, "--id", "HIDD_SAMPLE_DIALOG"},
        {"add-to-contents", hhp, "--id", "HIDD_PRINT_SETUP"},
        {"add-to-contents", hhp, "--id", "HIDD_OPTIONS"},
        {"add-to-contents", hhp, "--file", "Glossary.html"},
    };
    for (const Strings& command : commands) {
        // command[3] is the help ID or the page, which tells the failed command apart from others
        // of the same name.
        EXPECT_EQ(RunCli(command, environment).exitStatus, 0) << command[0] << " " << command[3];
    }
    // What is left the commands cannot mend: a value two help IDs share, an alias of a help ID
    // that is gone.
    const CliRun run = Check();
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out,
              project.Path() +
                  "HTMLDefines.h:20: error: help ID HIDD_OPTIONS has the value 0x20082 of help "
                  "ID HIDR_OPTIONS_BAR on line 15, so context help opens one page for both "
                  "[same-value]\n" +
                  project.Path() +
                  "Sample.hhp:24: warning: the alias of HIDD_FIND_DIALOG is for a help ID that "
                  "neither the help-ID header nor [MAP] defines [stale-alias]\n");
}

TEST_F(CliCheckTest, KindsAreLeftOutOnRequest) {
    struct Case {
        Strings options;
        std::vector<std::string> kinds;  ///< the kinds left in the output, in order
        int exitStatus;
    };
    // The first case is the plain run that the others are measured against. Leaving out kinds that
    // do not occur, "missing" and "case", changes nothing. The exit status goes by what is left:
    // without "same-value" and "page" there are just warnings, which give 0, or 1 with --strict.
    // The 18 notes are the sample's help IDs with a number in [MAP] and no alias.
    const Case cases[] = {
        {{}, {"same-value", "page", "page", "project", "stale-alias"}, 1},
        {{"--notes", "--ignore", "map-alias"},
         {"same-value", "page", "contents", "page", "project", "contents", "stale-alias"},
         1},
        {{"--ignore", "page"}, {"same-value", "project", "stale-alias"}, 1},
        {{"--ignore", "page", "--ignore", "same-value"}, {"project", "stale-alias"}, 0},
        {{"--ignore", "missing", "--ignore", "case"},
         {"same-value", "page", "page", "project", "stale-alias"},
         1},
        {{"--ignore", "same-value", "--ignore", "page", "--strict"}, {"project", "stale-alias"}, 1},
        {{"--ignore", "same-value", "--ignore", "page", "--ignore", "project", "--ignore",
          "stale-alias", "--notes", "--ignore", "contents"},
         std::vector<std::string>(18, "map-alias"),
         0},
        {{"--ignore", "same-value", "--ignore", "page", "--ignore", "project", "--ignore",
          "stale-alias", "--notes", "--ignore", "contents", "--strict"},
         std::vector<std::string>(18, "map-alias"),
         1},
        {{"--ignore", "page", "--ignore", "alias", "--ignore", "project", "--ignore", "contents",
          "--ignore", "same-value", "--ignore", "stale-alias"},
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        const CliRun run = Check(c.options);
        EXPECT_EQ(run.exitStatus, c.exitStatus);
        std::vector<std::string> kinds;
        for (std::size_t start = 0; start < run.out.size();) {
            const std::size_t end = run.out.find('\n', start);
            // Searched from the end of the line backwards, because a message may itself hold a
            // bracket, as in "no line in [ALIAS]".
            const std::size_t open = run.out.rfind('[', end);
            // The line ends in "]" and a line feed, hence the 2. In "x [page]" the bracket is at 2
            // and the line feed at 8, so 8 - 2 - 2 = 4 characters, "page", are taken.
            kinds.push_back(run.out.substr(open + 1, end - open - 2));
            start = end + 1;
        }
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST_F(CliCheckTest, JsonFindingsCarryTheTextsOfTheLines) {
    // The same check in both forms, so that the JSON can be held against the lines of text instead
    // of a second list of expected findings.
    const CliRun text = Check();
    const CliRun json = Check({"--json"});
    EXPECT_EQ(json.exitStatus, 1);
    EXPECT_EQ(json.err, "");
    // accept comes first because parse throws on bad JSON; this way the test fails with the output
    // in its message.
    ASSERT_TRUE(Json::accept(json.out)) << json.out;
    const Json findings = Json::parse(json.out);
    ASSERT_TRUE(findings.is_array());
    // Printed one finding at a time, the array reads as one dumped whole.
    EXPECT_EQ(json.out, findings.dump(2) + "\n");
    std::string lines;
    // The text line of each finding is built again from its JSON fields. If a field were missing,
    // or differed from what the text shows, the two would no longer be equal at the end.
    for (const Json& finding : findings) {
        std::vector<std::string> keys;
        for (const auto& item : finding.items()) {
            keys.push_back(item.key());
        }
        // ordered_json keeps the keys as they came, so this checks their order as well as their
        // names.
        EXPECT_EQ(keys, (std::vector<std::string>{"kind", "severity", "file", "line", "subject",
                                                  "message"}));
        // Appended piece by piece: GCC 12 warns falsely of an overlap in "text" + std::string.
        lines.append(finding["file"].get<std::string>());
        // A finding about a file as a whole has null here, and its text line has no number between
        // the file and the severity.
        if (!finding["line"].is_null()) {
            lines.append(":").append(std::to_string(finding["line"].get<int>()));
        }
        lines.append(": ")
            .append(finding["severity"].get<std::string>())
            .append(": ")
            .append(finding["message"].get<std::string>())
            .append(" [")
            .append(finding["kind"].get<std::string>())
            .append("]\n");
    }
    EXPECT_EQ(lines, text.out);
    // The indexes follow the order of the text: 0 is the shared value, 1 and 2 are the help IDs
    // without a page, 3 is the page missing from the project file and 4 the stale alias. The
    // subject is the page or the help ID that the finding is about.
    EXPECT_EQ(findings[3]["subject"], "Glossary.html");
    EXPECT_EQ(findings[1]["subject"], "HIDD_SAMPLE_DIALOG");
    EXPECT_EQ(findings[4]["line"], 19);
    EXPECT_TRUE(findings[3]["line"].is_null());

    // With no finding left, the output is still valid JSON: an empty array and not an empty text.
    const CliRun none =
        Check({"--json", "--ignore", "page", "--ignore", "alias", "--ignore", "project", "--ignore",
               "contents", "--ignore", "same-value", "--ignore", "stale-alias"});
    EXPECT_EQ(none.exitStatus, 0);
    EXPECT_EQ(none.out, "[]\n");
}

TEST_F(CliCheckTest, JsonFindingsDecodeWhatTheLinesGiveAsBytes) {
    // A page named in Windows-1252, as the disks of Windows projects name them on Linux; a
    // Windows disk holds the name in UTF-16, which the tool gives in UTF-8.
    const std::string page = SystemNameOf("Caf\xe9.htm");
    project.Write(page, "<title>Caf\xe9</title>\r\n");
    // The text form gives the page name in the bytes that the disk has, so it is searched for with
    // `page` as it was written.
    const CliRun text = Check({"--ignore", "page", "--ignore", "alias"});
    EXPECT_NE(text.out.find("page " + page + " is not named in the project file"),
              std::string::npos)
        << text.out;

    // What is left are the findings about the project file and the stale alias. JSON has to be
    // UTF-8, so here the byte E9 of the name must have become U+00E9.
    const CliRun json = Check({"--json", "--ignore", "same-value", "--ignore", "page", "--ignore",
                               "alias", "--ignore", "contents"});
    ASSERT_TRUE(Json::accept(json.out)) << json.out;
    const Json findings = Json::parse(json.out);
    ASSERT_GE(findings.size(), 1u);
    // The new page is reported ahead of Glossary.html, which the shipped project file lacks too,
    // and so is the first finding.
    EXPECT_EQ(findings[0]["subject"], "Caf\u00e9.htm");
    EXPECT_EQ(findings[0]["message"], "page Caf\u00e9.htm is not named in the project file");
}

TEST_F(CliCheckTest, JsonRowsNameTheirColumnsAndDecodeTheirTexts) {
    const CliRun run = RunCli({"rows", project.File("Sample.hhp"), "--json"});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err, "");
    ASSERT_TRUE(Json::accept(run.out)) << run.out;
    const Json rows = Json::parse(run.out);
    ASSERT_EQ(rows.size(), 6u);
    // The expected keys come from the same table of columns that the program uses, so a new column
    // needs no change here, though the row spelled out below does.
    std::vector<std::string> columnKeys;
    for (const ColumnFacts& column : kColumns) {
        columnKeys.emplace_back(column.jsonKey);
    }
    for (const Json& row : rows) {
        std::vector<std::string> keys;
        for (const auto& item : row.items()) {
            keys.push_back(item.key());
        }
        EXPECT_EQ(keys, columnKeys);
    }
    // Whether a page is in the two files is given as a boolean, and the texts are decoded; a row
    // is compared whole to catch a value of the wrong type.
    EXPECT_EQ(rows[0], Json::parse(R"({"type": "Dialog", "dialogId": "HIDD_ABOUTBOX",
        "fileName": "ABOUTBOX.htm", "pageTitle": "About Sample", "date": "11/14/23",
        "time": "22:13:20", "inProject": true, "inContents": true})"));
    EXPECT_EQ(rows[2]["inProject"], true);
    EXPECT_EQ(rows[2]["inContents"], false);
    // The help ID of this row has no page yet: its file name is an empty text, and the key is
    // there all the same.
    EXPECT_EQ(rows[3]["fileName"], "");
    // The page's Windows-1252 en dash, as the window shows it.
    EXPECT_EQ(rows[5]["pageTitle"], "Sample Help \u2013 Introduction");
    EXPECT_EQ(rows[5]["type"], "Page");

    const CliRun plain = RunCli({"rows", project.File("Sample.hhp")});
    // Without --json the rows must stay plain text; a brace would mean that the option had become
    // the default.
    EXPECT_EQ(plain.out.find('{'), std::string::npos);
}

TEST_F(CliCheckTest, UsageErrorsExitWithTwo) {
    const std::string hhp = project.File("Sample.hhp");
    // Among them are an option without its value, a kind that does not exist, two kinds joined by
    // a comma where each needs its own --ignore, an option of another command, a second project
    // file, and a format in the wrong letter case. None may run the command in part, so nothing is
    // expected on the standard output.
    const Strings cases[] = {
        {"check"},
        {"check", "--json"},
        {"check", hhp, "--ignore"},
        {"check", hhp, "--ignore", "pages"},
        {"check", hhp, "--ignore", "page,alias"},
        {"check", hhp, "--ticks", "2"},
        {"check", hhp, "--id", "HIDD_ABOUTBOX"},
        {"check", hhp, "Other.hhp"},
        {"check", hhp, "--format"},
        {"check", hhp, "--format", "xml"},
        {"check", hhp, "--format", "Sarif"},
        {"edit", hhp, "--id", "HIDD_ABOUTBOX", "--json"},
        {"rows", hhp, "--format", "json"},
    };
    for (const Strings& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Usage: quillory-cli rows PROJECT_FILE"), std::string::npos)
            << run.err;
    }
    // The message for an unknown kind lists the known ones. The comparison stops after "marker,",
    // so kinds added further on do not break it.
    EXPECT_NE(RunCli({"check", hhp, "--ignore", "pages"})
                  .err.find("--ignore needs one of page, project, contents, alias, missing, case, "
                            "alias-case, marker,"),
              std::string::npos);
}

TEST_F(CliCheckTest, FilesThatCannotBeReadExitWithThree) {
    CTempFolder noProjectFile;
    CopySample(noProjectFile, "Sample.hhp");
    const CliRun missing = RunCli({"check", noProjectFile.File("Sample.hhp")});
    EXPECT_EQ(missing.exitStatus, 3);
    EXPECT_EQ(missing.out, "");
    // rfind with position 0 gives 0 just when the message starts with the path, so the user sees
    // at once which file could not be read.
    EXPECT_EQ(missing.err.rfind(noProjectFile.File("Sample.hhp"), 0), 0u) << missing.err;

    // Without the help-ID header the pages are still checked, but the check is not whole.
    CTempFolder noHeader;
    // resource.h goes as well, so that the pages and the missing include are what the check has
    // left to report.
    CopySampleWithout(noHeader, {"HTMLDefines.h", "resource.h"});
    const CliRun headless =
        RunCli({"check", noHeader.File("Sample.hhp"), "--notes", "--ignore", "map-alias"});
    // 3 wins over the 1 that the error below would give by itself, so a caller can tell an
    // incomplete check from a complete one with errors. The findings are still printed.
    EXPECT_EQ(headless.exitStatus, 3);
    EXPECT_EQ(headless.out,
              noHeader.Path() +
                  "Sample.hhp: warning: page Glossary.html is not named in the project file "
                  "[project]\n" +
                  noHeader.Path() +
                  "Sample.hhc: note: page Glossary.html is not named in the contents file "
                  "[contents]\n" +
                  noHeader.Path() +
                  "Sample.hhc: note: page OPTIONS.htm is not named in the contents file "
                  "[contents]\n" +
                  noHeader.Path() +
                  "Sample.hhp:22: error: [MAP] includes HTMLDefines.h, which is not on disk "
                  "[missing]\n");
    EXPECT_NE(headless.err.find("HTMLDefines.h"), std::string::npos) << headless.err;
}

/// A help folder as the application wizard and HTML Help Workshop leave it, every page and
/// alias in place: the pages in html\, aliases to them with '\' and the compiled file's prefix,
/// a contents file that writes '/', a page for context help only (not in the contents), the
/// wizard's topic aliases, and at the end of the header a block of help IDs defined again on
/// purpose, as MFC's standard part has them (names made up).
void WriteWizardProject(const CTempFolder& folder) {
    // Pads the name to 40 columns, as the header of the sample does: HIDD_ABOUTBOX has 13
    // characters and gets 27 spaces. A name may have at most 40, since the padding is that
    // difference.
    const auto define = [](const std::string& name, const std::string& value) {
        return "#define " + name + std::string(40 - name.size(), ' ') + value + "\r\n";
    };
    // The values agree with resource.h below: IDD_ABOUTBOX is 100, so 0x20000 + 0x64 = 0x20064,
    // IDR_MAINFRAME 128 gives 0x20080, and the command ID_GADGET_SPIN, 32771 or 0x8003, gives
    // 0x18003 with 0x10000 added. Changing one side alone would bring up stale-header findings.
    folder.Write(
        "HTMLDefines.h",
        " \r\n// Commands (ID_* and IDM_*) \r\n" + define("HID_FILE_OPEN", "0x1E101") +
            define("HID_GADGET_SPIN", "0x18003") +
            " \r\n// Prompts (IDP_*) \r\n \r\n// Resources (IDR_*) \r\n" +
            define("HIDR_MAINFRAME", "0x20080") + " \r\n// Dialogs (IDD_*) \r\n" +
            define("HIDD_ABOUTBOX", "0x20064") + define("HIDD_OPTIONS_PAGE", "0x20066") +
            " \r\n// Frame Controls (IDW_*) \r\n \r\n// Gadget hit-test help IDs\r\n" +
            define("HID_HT_GADGET", "0x40001") +
            define("HID_HT_GADGET", "0x40002 // alias: ID_HT_WIDGET_LEFT") +
            define("HID_HT_GADGET", "0x40003 // alias: ID_HT_WIDGET_RIGHT") +
            "\r\n// Gadget dialogs (AFX_HIDD_*)\r\n#define AFX_HIDD_GADGET_PICK\t0x20F00\r\n");
    // Recent Visual Studio versions save the resource header as UTF-16 with a byte-order mark.
    const std::string resource =
        "//{{NO_DEPENDENCIES}}\r\n// Used by App.rc\r\n//\r\n"
        "#define IDD_ABOUTBOX                    100\r\n"
        "#define IDD_OPTIONS_PAGE                102\r\n"
        "#define IDR_MAINFRAME                   128\r\n"
        "#define IDC_GADGET_NAME                 1000\r\n"
        "#define ID_FILE_OPEN                    0xE101\r\n"
        "#define ID_GADGET_SPIN                  32771\r\n"
        "#define _APS_NEXT_RESOURCE_VALUE        130\r\n";
    // The byte-order mark of little-endian UTF-16, then each character as its own byte followed by
    // a zero byte. That is right for ASCII text, which is what `resource` has to stay.
    std::string utf16 = "\xFF\xFE";
    for (const char c : resource) {
        utf16.append({c, '\0'});
    }
    folder.Write("resource.h", utf16);
    folder.Write("App.hhp",
                 "[OPTIONS]\r\nCompatibility=1.1 or later\r\nContents file=App.hhc\r\n"
                 "Default topic=html\\main_index.htm\r\nDisplay compile progress=No\r\n"
                 "Index file=App.hhk\r\nLanguage=0x409 English (United States)\r\n\r\n\r\n"
                 "[FILES]\r\nhtml\\main_index.htm\r\nhtml\\menu_file.htm\r\n"
                 "html\\hidd_aboutbox.htm\r\nhtml\\hidd_options_page.htm\r\n"
                 "html\\hid_file_open.htm\r\n\r\n"
                 "[ALIAS]\r\nHIDD_ABOUTBOX = html\\hidd_aboutbox.htm\r\n"
                 "HIDD_OPTIONS_PAGE = html\\hidd_options_page.htm\r\n"
                 "HID_FILE_OPEN = App.chm::/html\\hid_file_open.htm#top\r\n"
                 "main_index = html\\main_index.htm\r\nmenu_file = html\\menu_file.htm\r\n\r\n"
                 "[MAP]\r\n#include HTMLDefines.h\r\n\r\n[TEXT POPUPS]\r\nHTMLDefines.h\r\n\r\n"
                 "[INFOTYPES]\r\n\r\n");
    // hidd_options_page and hid_file_open are not entered here; with --notes, only the first of
    // them is reported.
    folder.Write("App.hhc",
                 "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n<HTML>\r\n<HEAD>\r\n"
                 "<!-- Sitemap 1.0 -->\r\n</HEAD><BODY>\r\n<OBJECT type=\"text/site "
                 "properties\">\r\n\t<param name=\"ImageType\" value=\"Folder\">\r\n</OBJECT>\r\n"
                 "<UL>\r\n" +
                     ContentsEntry("Welcome", "html/main_index.htm") +
                     ContentsEntry("File menu", "html/menu_file.htm") +
                     ContentsEntry("About App", "html/hidd_aboutbox.htm") +
                     "</UL>\r\n</BODY></HTML>\r\n");
    // Made before the pages, since writing a file does not create the folder it belongs in.
    ASSERT_TRUE(MakeFolder(folder.File("html")));
    for (const char* page :
         {"main_index", "menu_file", "hidd_aboutbox", "hidd_options_page", "hid_file_open"}) {
        folder.Write(std::string("html/") + page + ".htm",
                     std::string("<HTML>\r\n<HEAD>\r\n<TITLE>") + page +
                         "</TITLE>\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n");
    }
}

TEST(CliCheckWizardProject, PassesAndListsItsNotesOnRequest) {
    CTempFolder folder;
    WriteWizardProject(folder);
    const CliRun run = RunCli({"check", folder.File("App.hhp")});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    // Still 0 with --strict: the project has notes to give, but they are not shown without --notes
    // and do not count.
    EXPECT_EQ(RunCli({"check", folder.File("App.hhp"), "--strict"}).exitStatus, 0);
    // Confirms from the other side that the header fits resource.h, so that the silence of check
    // is not owed to a file it failed to compare.
    EXPECT_EQ(RunCli({"defines", folder.File("App.hhp"), "--check"}).exitStatus, 0);

    const std::string at = folder.Path();
    const CliRun notes = RunCli({"check", folder.File("App.hhp"), "--notes"});
    EXPECT_EQ(notes.exitStatus, 0);
    // HID_HT_GADGET is defined three times with different values, yet it gives one note about its
    // alias and no define-conflict. Help IDs without an alias outside the dialog section are notes
    // too, where one of a dialog would be an error.
    EXPECT_EQ(notes.out,
              at +
                  "App.hhc: note: page html/hidd_options_page.htm is not named in the contents "
                  "file [contents]\n" +
                  at +
                  "App.hhp:21: note: the alias of main_index is for a topic name that [MAP] does "
                  "not define, so context help never reaches it [topic-alias]\n" +
                  at +
                  "App.hhp:22: note: the alias of menu_file is for a topic name that [MAP] does "
                  "not define, so context help never reaches it [topic-alias]\n" +
                  at +
                  "App.hhp:17: note: help ID HID_GADGET_SPIN has a context number in [MAP] but no "
                  "line in [ALIAS] [map-alias]\n" +
                  at +
                  "App.hhp:17: note: help ID HIDR_MAINFRAME has a context number in [MAP] but no "
                  "line in [ALIAS] [map-alias]\n" +
                  at +
                  "App.hhp:17: note: help ID HID_HT_GADGET has a context number in [MAP] but no "
                  "line in [ALIAS] [map-alias]\n" +
                  at +
                  "App.hhp:17: note: help ID AFX_HIDD_GADGET_PICK has a context number in [MAP] "
                  "but no line in [ALIAS] [map-alias]\n");
    // Now that the notes are shown, --strict counts them.
    EXPECT_EQ(RunCli({"check", folder.File("App.hhp"), "--notes", "--strict"}).exitStatus, 1);
}

TEST(CliCheckWizardProject, AHelpIdWithoutPageOrAliasIsOneFinding) {
    CTempFolder folder;
    WriteWizardProject(folder);
    std::string header = folder.Read("HTMLDefines.h");
    const std::string options = "#define HIDD_OPTIONS_PAGE";
    // Placed inside the dialog section, where a help ID needs a page. 0x20065 is free between the
    // neighbours 0x20064 and 0x20066, so no shared value is reported as well.
    header.insert(header.find(options),
                  "#define HIDD_PRINT_PREVIEW                      0x20065\r\n");
    folder.Write("HTMLDefines.h", header);
    // Only the header has the new help ID: without the resource header there is nothing to
    // hold it against, so the page is the one finding.
    std::filesystem::remove(folder.File("resource.h"));
    // Run without --notes, which keeps back the note about the absent resource.h.
    const CliRun run = RunCli({"check", folder.File("App.hhp")});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, folder.Path() +
                           "PRINT_PREVIEW.htm: error: help ID HIDD_PRINT_PREVIEW has no page and "
                           "no line in [ALIAS]: quillory-cli fix makes both [page]\n");
}

TEST(CliCheckWizardProject, APageOfTheHelpIdsNameInASubFolderLacksOnlyItsAliasLine) {
    const std::string alias = "HIDD_OPTIONS_PAGE = html\\hidd_options_page.htm\r\n";
    struct Case {
        const char* label;
        /// A second page of the help ID's name, or none.
        const char* secondPage;
        std::string check;
        /// What fix prints, a line each, after the project folder.
        Strings fix;
        /// The page that fix makes and enters in [FILES], if any, and the alias line it enters.
        const char* made;
        std::string aliasLine;
    };
    // In the first case html\hidd_options_page.htm counts as the page of HIDD_OPTIONS_PAGE
    // although it lies in a sub-folder and has the prefix in its name, so just the alias is
    // missing. In the second, OPTIONS_PAGE.htm in html/old fits as well; neither is chosen, and
    // fix makes a new page in the project folder.
    const std::vector<Case> cases = {
        {"one page of its name",
         nullptr,
         "App.hhp:17: error: help ID HIDD_OPTIONS_PAGE has no line in [ALIAS] [alias]\n",
         {"App.hhp: 1 alias line added"},
         nullptr,
         alias},
        {"two pages of its name: which is meant is the user's to say",
         "html/old/OPTIONS_PAGE.htm",
         "OPTIONS_PAGE.htm: error: help ID HIDD_OPTIONS_PAGE has no page and no line in [ALIAS]: "
         "quillory-cli fix makes both [page]\n",
         {"OPTIONS_PAGE.htm: made for HIDD_OPTIONS_PAGE",
          "App.hhp: 1 page entered, 1 alias line added"},
         "OPTIONS_PAGE.htm",
         "HIDD_OPTIONS_PAGE = OPTIONS_PAGE.htm\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CTempFolder folder;
        WriteWizardProject(folder);
        std::string project = folder.Read("App.hhp");
        // With its alias gone, nothing but the file name ties the help ID to its page.
        ReplaceOnce(project, alias, "");
        folder.Write("App.hhp", project);
        if (c.secondPage != nullptr) {
            ASSERT_TRUE(MakeFolder(folder.File("html/old")));
            folder.Write(c.secondPage, "<HTML><HEAD><TITLE>Old</TITLE></HEAD></HTML>\r\n");
        }
        const std::string at = folder.Path();
        const CliRun check = RunCli({"check", folder.File("App.hhp")});
        EXPECT_EQ(check.exitStatus, 1);
        EXPECT_EQ(check.out, at + c.check);

        const CliRun fix = RunCli({"fix", folder.File("App.hhp")});
        EXPECT_EQ(fix.exitStatus, 0) << fix.err;
        std::string fixed;
        for (const std::string& line : c.fix) {
            fixed += at + line + "\n";
        }
        EXPECT_EQ(fix.out, fixed);
        // The expected file is built from the one that fix was given, so the comparison also shows
        // that no other byte of it changed.
        std::string expected = project;
        if (c.made != nullptr) {
            // 9 is the length of "[FILES]" with its line end, and of "[ALIAS]" below: fix puts its
            // new line at the top of the section. The alias therefore does not return to its old
            // place, second in the list.
            expected.insert(expected.find("[FILES]\r\n") + 9, std::string(c.made) + "\r\n");
        }
        expected.insert(expected.find("[ALIAS]\r\n") + 9, c.aliasLine);
        EXPECT_EQ(folder.Read("App.hhp"), expected);
        EXPECT_EQ(FileExists(folder.File("OPTIONS_PAGE.htm")), c.made != nullptr)
            << "no page is made beside the one in html\\ unless two bear its name";
        // The result of fix has to satisfy check, or the advice in the finding would lead nowhere.
        const CliRun after = RunCli({"check", folder.File("App.hhp")});
        EXPECT_EQ(after.exitStatus, 0) << after.out;
    }
}

// The contents file the project names, and a project file in capitals, are the ones checked:
// the same files the window reads and the writers write.
TEST_F(CliCheckTest, TheFilesCheckedAreTheOnesTheProjectNames) {
    MakeConsistent(project);
    std::string hhp = project.Read("Sample.hhp");
    ReplaceOnce(hhp, "Contents file=Sample.hhc", "Contents file=Table of Contents.hhc");
    // Removed before the capital name is written: where letter case is ignored, writing SAMPLE.HHP
    // would otherwise reuse the old file and leave its name as it was.
    ASSERT_EQ(::unlink(project.File("Sample.hhp").c_str()), 0);
    project.Write("SAMPLE.HHP", hhp);
    std::string hhc = project.Read("Sample.hhc");
    ASSERT_EQ(::unlink(project.File("Sample.hhc").c_str()), 0);
    // Leaves out one page so that there is a finding at all; the file it names shows which
    // contents file was read.
    ReplaceOnce(hhc, ContentsEntry("Glossary", "Glossary.html"), "");
    project.Write("Table of Contents.hhc", hhc);

    // Check still asks for Sample.hhp, while the disk has SAMPLE.HHP, so the file has to be found
    // without regard to letter case.
    const CliRun run = Check({"--notes", "--ignore", "map-alias"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, project.Path() +
                           "Table of Contents.hhc: note: page Glossary.html is not named in "
                           "the contents file [contents]\n");
    EXPECT_EQ(run.err, "");
}

}  // namespace
