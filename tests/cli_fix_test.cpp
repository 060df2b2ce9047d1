// End-to-end tests of `quillory-cli fix`, and of what the commands print for a person at a
// terminal against what they print into a pipe.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testkit/file_access.h"
#include "testkit/temp_folder.h"
#include "tests/chinese_project.h"
#include "tests/cli_process.h"
#include "tests/folder_snapshot.h"
#include "tests/world_project.h"

namespace {

/// A profile whose "edit" program opens nothing, for the runs of edit to compare with.
class CliFixTest : public ::testing::Test {
protected:
    /// Runs `args`, the project file `projectFile` going second.
    CliRun Run(const Strings& args, const std::string& projectFile) {
        return RunCliOn(projectFile, args, profile.Environment());
    }

    CEditorProfile profile;
};

TEST_F(CliFixTest, OneRunGivesTheFilesOfEditAndAddToContentsForEachHelpId) {
    for (const char* answer : {"--yes", "--no"}) {
        for (const bool withContents : {true, false}) {
            SCOPED_TRACE(std::string(answer) + (withContents ? ", a contents file" : ", none"));
            CTempFolder once;
            CTempFolder oneByOne;
            WriteWorldProject(once, withContents);
            WriteWorldProject(oneByOne, withContents);

            const CliRun fix = Run({"fix", "--contents", answer}, once.File("App.hhp"));
            EXPECT_EQ(fix.exitStatus, 0) << fix.err;
            for (const WorldHelpId& id : kWorldHelpIdsToFix) {
                // Fix enters what a page in a sub-folder lacks, which edit asks about first.
                const CliRun edit =
                    Run({"edit", "--id", id.helpId, id.subFolderPage ? "--yes" : answer},
                        oneByOne.File("App.hhp"));
                EXPECT_EQ(edit.exitStatus, 0) << id.helpId << ": " << edit.err;
                const CliRun add =
                    Run({"add-to-contents", "--id", id.helpId}, oneByOne.File("App.hhp"));
                EXPECT_EQ(add.exitStatus, 0) << id.helpId << ": " << add.err;
            }
            EXPECT_EQ(TakeSnapshot(once.Path()), TakeSnapshot(oneByOne.Path()));
        }
    }
}

TEST_F(CliFixTest, TheSampleGetsItsPagesOnceAndCheckFindsNoneMissing) {
    CTempFolder project;
    CopySample(project);
    const std::string shown = project.Path();
    const std::string dryRun =
        shown + "SAMPLE_DIALOG.htm: would be made for HIDD_SAMPLE_DIALOG\n" + shown +
        "PRINT_SETUP.htm: would be made for HIDD_PRINT_SETUP\n" + shown +
        "Sample.hhp: would get 2 pages entered, 2 alias lines added\n" + shown +
        "Sample.hhc: would get 2 pages entered under \"Quillory pages\"\n";
    const std::string made = shown + "SAMPLE_DIALOG.htm: made for HIDD_SAMPLE_DIALOG\n" + shown +
                             "PRINT_SETUP.htm: made for HIDD_PRINT_SETUP\n" + shown +
                             "Sample.hhp: 2 pages entered, 2 alias lines added\n" + shown +
                             "Sample.hhc: 2 pages entered under \"Quillory pages\"\n";
    const FolderSnapshot before = TakeSnapshot(project.Path());

    CliRun run = Run({"fix", "--contents", "--dry-run"}, project.File("Sample.hhp"));
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, dryRun);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(TakeSnapshot(project.Path()), before) << "a dry run writes nothing";

    run = Run({"fix", "--contents"}, project.File("Sample.hhp"));
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, made);
    EXPECT_EQ(run.err, "");
    const FolderSnapshot after = TakeSnapshot(project.Path());

    for (const Strings& again : {Strings{"fix", "--contents"}, Strings{"fix", "--dry-run"}}) {
        run = Run(again, project.File("Sample.hhp"));
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
    }
    EXPECT_EQ(TakeSnapshot(project.Path()), after) << "a second run makes nothing";

    run = Run({"check"}, project.File("Sample.hhp"));
    EXPECT_EQ(run.out.find("[page]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("[same-value]"), std::string::npos) << run.out;
}

TEST_F(CliFixTest, AFileThatCannotBeReadStopsTheRunBeforeAnyPage) {
    CTempFolder project;
    CopySample(project, "Sample.hhc");
    // A folder where the contents file belongs cannot be read, by root neither.
    ASSERT_EQ(::mkdir(project.File("Sample.hhc").c_str(), 0755), 0);
    const FolderSnapshot before = TakeSnapshot(project.Path());
    const CliRun run = Run({"fix", "--contents"}, project.File("Sample.hhp"));
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Sample.hhc"), std::string::npos) << run.err;
    EXPECT_EQ(TakeSnapshot(project.Path()), before);
}

/// How the sample's contents file comes to lie outside its folder.
struct OutsideContents {
    const char* label;
    /// Whether the project file's option names it through ".."; else Sample.hhc is a link.
    bool byOption;
};

TEST_F(CliFixTest, NoWriterWritesAContentsFileOutsideTheFolderThatTheGridStillReads) {
    for (const OutsideContents outside : {OutsideContents{"named by the option", true},
                                          OutsideContents{"a link leading out", false}}) {
        for (const Strings& command :
             {Strings{"fix", "--contents"}, Strings{"add-to-contents", "--file", "OPTIONS.htm"}}) {
            SCOPED_TRACE(std::string(outside.label) + ", " + command[0]);
            CTempFolder project;
            CTempFolder site;
            CopySample(project);
            const std::string index = project.Read("Sample.hhc");
            site.Write("index.html", index);
            const std::string siteName =
                site.Path().substr(site.Path().rfind('/', site.Path().size() - 2) + 1);
            const std::string rows = Run({"rows"}, project.File("Sample.hhp")).out;
            if (outside.byOption) {
                std::string options = project.Read("Sample.hhp");
                const std::string option = "Contents file=Sample.hhc";
                options.replace(options.find(option), option.size(),
                                "Contents file=..\\" + siteName.substr(0, siteName.size() - 1) +
                                    "\\index.html");
                project.Write("Sample.hhp", options);
                ASSERT_EQ(::unlink(project.File("Sample.hhc").c_str()), 0);
            } else {
                ASSERT_EQ(::unlink(project.File("Sample.hhc").c_str()), 0);
                ASSERT_EQ(
                    ::symlink(site.File("index.html").c_str(), project.File("Sample.hhc").c_str()),
                    0);
            }
            const FolderSnapshot before = TakeSnapshot(project.Path());
            const CliRun run = Run(command, project.File("Sample.hhp"));
            EXPECT_EQ(run.exitStatus, 1) << run.err;
            EXPECT_NE(run.err.find(": lies outside the project folder: no page is entered in it"),
                      std::string::npos)
                << run.err;
            EXPECT_EQ(site.Read("index.html"), index);
            EXPECT_EQ(TakeSnapshot(project.Path()), before);
            EXPECT_EQ(Run({"rows"}, project.File("Sample.hhp")).out, rows);
        }
    }
}

constexpr char kSampleRowsOnATerminal[] =
    "Type    Dialog ID           Filename          Page title                      Date      Time"
    "      HHP?  HHC?\n"
    "Dialog  HIDD_ABOUTBOX       ABOUTBOX.htm      About Sample                    11/14/23  "
    "22:13:20  Y     Y\n"
    "Dialog  HIDD_SAMPLE_DIALOG\n"
    "Dialog  HIDD_OPTIONS        OPTIONS.htm       Options dialog box              11/14/23  "
    "22:13:20  Y\n"
    "Dialog  HIDD_PRINT_SETUP\n"
    "Page                        Glossary.html     Sample Help: Glossary of Terms  11/14/23  "
    "22:13:20\n"
    "Page                        Introduction.htm  Sample Help \xE2\x80\x93 Introduction      "
    "11/14/23  22:13:20  Y     Y\n";

TEST(CliTerminalTest, RowsAreAlignedAndDecodedOnATerminalAndBytesInAPipe) {
    CTempFolder project;
    CopySample(project);
    const std::string rows = ReadBytes(QUILLORY_TEST_DATA_DIR "/sample_rows.txt");
    ASSERT_FALSE(rows.empty());

    const CliRun terminal = RunCliOnTerminals({"rows", project.File("Sample.hhp")}, {true, true});
    EXPECT_EQ(terminal.exitStatus, 0);
    EXPECT_EQ(terminal.out, kSampleRowsOnATerminal);
    EXPECT_EQ(terminal.err, "");

    // Standard error on a terminal changes nothing of standard output.
    const CliRun piped = RunCliOnTerminals({"rows", project.File("Sample.hhp")}, {false, true});
    EXPECT_EQ(piped.out, rows);
    EXPECT_EQ(RunCli({"rows", project.File("Sample.hhp")}).out, rows);
    // JSON is for programs wherever it goes.
    EXPECT_EQ(RunCliOnTerminals({"rows", project.File("Sample.hhp"), "--json"}, {true, false}).out,
              RunCli({"rows", project.File("Sample.hhp"), "--json"}).out);
}

TEST(CliTerminalTest, FindingLinesAreDecodedOnATerminalAndBytesInAPipe) {
    CTempFolder project;
    CopySample(project);
    // A page whose name holds a Windows-1252 letter and an escape that would retitle the
    // terminal: neither the project file nor the contents file names it.
    project.Write("Caf\xE9\x1B]0;x\x07.htm", "<title>Caf\xE9</title>\r\n");
    const std::string bytes = "Caf\xE9\x1B]0;x\x07.htm";
    const std::string shown = "Caf\xC3\xA9\xEF\xBF\xBD]0;x\xEF\xBF\xBD.htm";

    const CliRun piped = RunCli({"check", project.File("Sample.hhp")});
    const CliRun terminal = RunCliOnTerminals({"check", project.File("Sample.hhp")}, {true, true});
    EXPECT_EQ(piped.exitStatus, 1);
    EXPECT_EQ(terminal.exitStatus, 1);
    EXPECT_NE(piped.out.find("page " + bytes + " is not named in the project file"),
              std::string::npos)
        << piped.out;
    EXPECT_NE(terminal.out.find("page " + shown + " is not named in the project file"),
              std::string::npos)
        << terminal.out;
    EXPECT_EQ(terminal.out.find('\x1B'), std::string::npos);
    // Only the names differ: the lines are the same lines otherwise.
    std::string decoded = piped.out;
    for (std::size_t at = decoded.find(bytes); at != std::string::npos;
         at = decoded.find(bytes, at)) {
        decoded.replace(at, bytes.size(), shown);
    }
    EXPECT_EQ(terminal.out, decoded);
    // The sample is too small for a progress line.
    EXPECT_EQ(terminal.err, "");
}

TEST(CliTerminalTest, AChineseProjectsTextsAreShownInChineseOnATerminal) {
    CTempFolder project;
    WriteChineseProject(project);
    const std::string& gbk = kOverviewGbk;
    const std::string& chinese = kOverviewUtf8;

    const CliRun rows = RunCliOnTerminals({"rows", project.File("App.hhp")}, {true, true});
    EXPECT_NE(rows.out.find("HIDD_OVERVIEW.htm  " + chinese), std::string::npos) << rows.out;
    const CliRun check = RunCliOnTerminals({"check", project.File("App.hhp")}, {true, true});
    EXPECT_NE(check.out.find("[FILES] names " + chinese + ".htm, which is not on disk"),
              std::string::npos)
        << check.out;
    EXPECT_EQ(check.out.find(gbk), std::string::npos);
}

/// What a terminal could take for a control: ESC, BEL, DEL, CSI and DCS in UTF-8, RLO, LRI
/// and the line separator.
const Strings kTerminalControls = {"\x1B",     "\x07",         "\x7F",         "\xC2\x9B",
                                   "\xC2\x90", "\xE2\x80\xAE", "\xE2\x81\xA6", "\xE2\x80\xA8"};

/// The first of kTerminalControls that `text` holds; empty when it holds none.
std::string ControlIn(const std::string& text) {
    for (const std::string& control : kTerminalControls) {
        if (text.find(control) != std::string::npos) {
            return control;
        }
    }
    return {};
}

TEST(CliTerminalTest, NoStreamOnATerminalCarriesAControlFromAFile) {
    CTempFolder project;
    CopySample(project);
    // A contents file that cannot be read, named to retitle the terminal and clear its screen,
    // so that every command tells of it on standard error.
    const std::string contents = "\x1B]0;PWNED\x07\x1B[2Jx.hhc";
    std::filesystem::create_directory(project.File(contents));
    std::string hhp = ReadBytes(project.File("Sample.hhp"));
    hhp.replace(hhp.find("Contents file=Sample.hhc"), 24, "Contents file=" + contents);
    project.Write("Sample.hhp", hhp);
    // A title that asks the terminal for the cursor (CSI 6n) and turns the line around, and one
    // whose Windows-1252 byte 0x90 reads as DCS.
    const std::string title =
        "About\xC2\x9B"
        "6n \xE2\x80\xAE"
        "evil\x7F \xE2\x81\xA6x\xE2\x80\xA8y \xE2\x80\x8D\xE2\x80\x8F";
    project.Write("ABOUTBOX.htm", "<html>\r\n<head>\r\n<title>" + title + "</title>\r\n");
    project.Write("OPTIONS.htm", "<html>\r\n<head>\r\n<title>Opt\x90ions</title>\r\n");

    const std::string replacement = "\xEF\xBF\xBD";
    const std::string shownContents =
        replacement + "]0;PWNED" + replacement + replacement + "[2Jx.hhc: Is a directory";
    const std::string shownTitle = "About" + replacement + "6n " + replacement + "evil" +
                                   replacement + " " + replacement + "x" + replacement +
                                   "y \xE2\x80\x8D\xE2\x80\x8F";
    struct Case {
        Strings args;
        std::string inOutput;
    };
    const std::vector<Case> cases = {
        {{"rows", project.File("Sample.hhp")}, shownTitle},
        {{"rows", project.File("Sample.hhp"), "--json"},
         "\"About\\u009b6n \\u202eevil\\u007f \\u2066x\\u2028y \xE2\x80\x8D\xE2\x80\x8F\""},
        {{"rows", project.File("Sample.hhp"), "--json"}, "\"Opt\\u0090ions\""},
        {{"check", project.File("Sample.hhp")}, "Sample.hhp"},
        {{"check", project.File("Sample.hhp"), "--format", "json"}, "\"kind\""},
        {{"fix", project.File("Sample.hhp"), "--dry-run"}, "would be made for HIDD_PRINT_SETUP"},
    };
    for (const Case& c : cases) {
        const std::string label = c.args[0] + " " + c.args.back();
        const CliRun run = RunCliOnTerminals(c.args, {true, true});
        EXPECT_EQ(ControlIn(run.out), "") << label << "\n" << run.out;
        EXPECT_EQ(ControlIn(run.err), "") << label << "\n" << run.err;
        EXPECT_NE(run.out.find(c.inOutput), std::string::npos) << label << "\n" << run.out;
        EXPECT_NE(run.err.find(shownContents), std::string::npos) << label << "\n" << run.err;
        // JSON is the same document on a terminal and in a pipe.
        if (c.args.back() == "--json" || c.args.back() == "json") {
            EXPECT_EQ(run.out, RunCli(c.args).out) << label;
        }
    }
    // Into pipes and files the text keeps the bytes.
    const CliRun piped = RunCli({"rows", project.File("Sample.hhp")});
    EXPECT_NE(piped.out.find(title), std::string::npos) << piped.out;
    EXPECT_NE(piped.err.find(contents), std::string::npos) << piped.err;
}

/// Whether `text` holds a progress line "N/TOTAL what" drawn over itself, ending with `total`
/// and taken away again.
bool HasProgress(const std::string& text, int total, const std::string& what) {
    const std::string last = std::to_string(total) + "/" + std::to_string(total) + " " + what;
    const std::size_t drawn = text.rfind("\r\x1B[K" + last);
    return drawn != std::string::npos && text.find("\r\x1B[K", drawn + 1) != std::string::npos;
}

/// A project of `helpIds` help IDs without a page in `project`.
void WriteProjectWithoutPages(const CTempFolder& project, int helpIds) {
    std::string header = "// Dialogs (IDD_*) \r\n";
    for (int i = 0; i < helpIds; ++i) {
        header += "#define HIDD_D" + std::to_string(i) + " 0x" + std::to_string(20000 + i) + "\r\n";
    }
    project.Write("HTMLDefines.h", header);
    project.Write("App.hhp", "[OPTIONS]\r\n[FILES]\r\n[ALIAS]\r\n");
}

TEST(CliTerminalTest, AProgressLineIsDrawnOnATerminalOnlyAndTakenAwayAgain) {
    CTempFolder small;
    WriteProjectWithoutPages(small, 200);
    const CliRun dry =
        RunCliOnTerminals({"fix", small.File("App.hhp"), "--dry-run"}, {false, true});
    EXPECT_EQ(dry.err, "") << "a dry run makes no page";
    EXPECT_EQ(dry.out, RunCli({"fix", small.File("App.hhp"), "--dry-run"}).out);

    const CliRun fix = RunCliOnTerminals({"fix", small.File("App.hhp")}, {false, true});
    EXPECT_EQ(fix.exitStatus, 0);
    EXPECT_TRUE(HasProgress(fix.err, 200, "pages made")) << fix.err.substr(0, 200);
    EXPECT_NE(fix.err.find("\r\x1B[K100/200 pages made"), std::string::npos);
    // Drawn once a hundredth of the way, not once a page.
    EXPECT_LE(fix.err.size(), 102 * std::string("\r\x1B[K200/200 pages made").size());
    EXPECT_NE(fix.out.find("D199.htm: made for HIDD_D199\n"), std::string::npos);

    // A check of 2,500 rows and as many findings: each takes the line away before it is
    // printed, also where both streams go to one terminal.
    CTempFolder large;
    WriteProjectWithoutPages(large, 2500);
    const CliRun check = RunCliOnTerminals({"check", large.File("App.hhp")}, {true, true});
    EXPECT_EQ(check.exitStatus, 1);
    EXPECT_TRUE(HasProgress(check.err, 2500, "rows checked")) << check.err.substr(0, 200);
    EXPECT_EQ(check.out.find('\x1B'), std::string::npos);
    EXPECT_EQ(RunCliOnTerminals({"check", small.File("App.hhp")}, {false, true}).err, "")
        << "200 rows are checked before a progress line would tell anything";

    for (const Strings& args : {Strings{"check", large.File("App.hhp")},
                                Strings{"fix", small.File("App.hhp"), "--dry-run"}}) {
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.err.find('\x1B'), std::string::npos) << args[0];
        EXPECT_EQ(run.err.find('\r'), std::string::npos) << args[0];
    }
    // A run into a pipe draws no progress line.
    CTempFolder piped;
    WriteProjectWithoutPages(piped, 200);
    const CliRun pipedFix = RunCli({"fix", piped.File("App.hhp")});
    EXPECT_EQ(pipedFix.exitStatus, 0);
    EXPECT_EQ(pipedFix.err, "");
    EXPECT_NE(pipedFix.out.find("D199.htm: made for HIDD_D199\n"), std::string::npos);
}

}  // namespace
