// The edits of the project file (project/project_file_edit.h) on lines in memory: one page at a
// time, and many pages at once (EnterPagesInProject) against the same edits one page after
// another.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "project/line_list.h"
#include "project/project_file_edit.h"
#include "testkit/one_after_another.h"

namespace {

using Strings = std::vector<std::string>;

// The new [FILES] line goes right below the header and not at the end of its section, so
// ABOUTBOX.htm lands above intro.htm; the alias line does the same below [ALIAS]. Calls here pass
// no alias change and no files entry, so they pin what the defaults do.
TEST(EnterPageInProjectTest, EntriesGoDirectlyBelowTheirHeadersNewestFirst) {
    struct Case {
        const char* label;
        std::string helpId;
        std::string before;
        std::string after;
    };
    // Three rules are easy to break here. One CR LF in the input turns every line end into CR LF,
    // even on lines the edit does not touch. A header counts wherever its text occurs, so
    // "x[FILES]y" takes the entry below it. A page counts as listed only if a line is exactly its
    // name: neither "Aboutbox.htm" nor "help/ABOUTBOX.htm" keeps ABOUTBOX.htm out.
    const std::vector<Case> cases = {
        {"both sections", "HIDD_ABOUTBOX",
         "[OPTIONS]\r\nTitle=x\r\n\r\n[FILES]\r\nintro.htm\r\n\r\n[ALIAS]\r\nHIDD_A = A.htm\r\n",
         "[OPTIONS]\r\nTitle=x\r\n\r\n[FILES]\r\nABOUTBOX.htm\r\nintro.htm\r\n\r\n[ALIAS]\r\n"
         "HIDD_ABOUTBOX = ABOUTBOX.htm\r\nHIDD_A = A.htm\r\n"},
        {"no help id changes only the files", "", "[FILES]\r\n[ALIAS]\r\n",
         "[FILES]\r\nABOUTBOX.htm\r\n[ALIAS]\r\n"},
        {"line feeds alone stay line feeds", "", "; comment\n[FILES]\nintro.htm\n",
         "; comment\n[FILES]\nABOUTBOX.htm\nintro.htm\n"},
        {"mixed line ends come back as CR LF", "", "; comment\n[FILES]\r\nintro.htm\n",
         "; comment\r\n[FILES]\r\nABOUTBOX.htm\r\nintro.htm\r\n"},
        {"headers found inside longer lines", "HIDD_ABOUTBOX", "x[FILES]y\r\n;[ALIAS]\r\n",
         "x[FILES]y\r\nABOUTBOX.htm\r\n;[ALIAS]\r\nHIDD_ABOUTBOX = ABOUTBOX.htm\r\n"},
        {"missing headers are added at the end", "HIDD_ABOUTBOX", "[OPTIONS]\r\nTitle=x\r\n",
         "[OPTIONS]\r\nTitle=x\r\n[FILES]\r\nABOUTBOX.htm\r\n[ALIAS]\r\n"
         "HIDD_ABOUTBOX = ABOUTBOX.htm\r\n"},
        {"missing alias header only", "HIDD_ABOUTBOX", "[FILES]\r\n",
         "[FILES]\r\nABOUTBOX.htm\r\n[ALIAS]\r\nHIDD_ABOUTBOX = ABOUTBOX.htm\r\n"},
        {"the presence test is exact", "", "[FILES]\r\nAboutbox.htm\r\nhelp/ABOUTBOX.htm\r\n",
         "[FILES]\r\nABOUTBOX.htm\r\nAboutbox.htm\r\nhelp/ABOUTBOX.htm\r\n"},
    };
    for (const Case& c : cases) {
        // The edit changes the lines in place, so each case builds its own from the text.
        CLineList lines = LinesOf(c.before);
        EXPECT_EQ(EnterPageInProject(lines, c.helpId, "ABOUTBOX.htm"), ProjectFileEdit::kEntered);
        EXPECT_EQ(lines.FileBytes(), c.after) << c.label;
    }
}

// The listed page stops the whole edit, not just its [FILES] half: HIDD_ABOUTBOX has no alias line
// in this project, and still none is added.
TEST(EnterPageInProjectTest, AListedPageChangesNothing) {
    const std::string before = "[FILES]\r\nABOUTBOX.htm\r\n[ALIAS]\r\n";
    CLineList lines = LinesOf(before);
    EXPECT_EQ(EnterPageInProject(lines, "HIDD_ABOUTBOX", "ABOUTBOX.htm"),
              ProjectFileEdit::kAlreadyListed);
    EXPECT_EQ(lines.FileBytes(), before);
}

// With FilesEntry::kPresent the caller vouches that [FILES] names the page, so the edit leaves
// that section alone and the result depends on the alias only: kEntered if an alias line was
// written, kAlreadyListed if there was nothing to write.
TEST(EnterPageInProjectTest, APageThatFilesNamesGetsItsAliasLineOnly) {
    // The wizard's page in html\, listed with '/' in other letters: [FILES] names it, as the
    // compiler compares names, though no line is its name.
    const std::string before =
        "[FILES]\r\nHTML/Hidd_Options.htm\r\n\r\n[ALIAS]\r\nHIDD_ABOUTBOX = "
        "html\\hidd_aboutbox.htm\r\nhidd_options\t= old.htm\r\n";
    struct Case {
        const char* label;
        std::string helpId;
        AliasChange alias;
        ProjectFileEdit edit;
        std::string after;
    };
    // All cases start from the same text, where hidd_options already has an alias below that of
    // HIDD_ABOUTBOX. Adding puts a second line for the ID directly below the header and leaves the
    // old one; replacing rewrites the old one as the second alias, with the ID's letters as passed
    // and a blank in place of the tab.
    const std::vector<Case> cases = {
        {"a new alias line", "HIDD_OPTIONS", AliasChange::kAdd, ProjectFileEdit::kEntered,
         "[FILES]\r\nHTML/Hidd_Options.htm\r\n\r\n[ALIAS]\r\nHIDD_OPTIONS = "
         "html\\hidd_options.htm\r\nHIDD_ABOUTBOX = html\\hidd_aboutbox.htm\r\nhidd_options\t= "
         "old.htm\r\n"},
        {"the alias line replaced where it stands", "HIDD_OPTIONS", AliasChange::kReplace,
         ProjectFileEdit::kEntered,
         "[FILES]\r\nHTML/Hidd_Options.htm\r\n\r\n[ALIAS]\r\nHIDD_ABOUTBOX = "
         "html\\hidd_aboutbox.htm\r\nHIDD_OPTIONS = html\\hidd_options.htm\r\n"},
        {"the alias kept: nothing to enter", "HIDD_OPTIONS", AliasChange::kKeep,
         ProjectFileEdit::kAlreadyListed, before},
        {"no help ID: nothing to enter", "", AliasChange::kAdd, ProjectFileEdit::kAlreadyListed,
         before},
    };
    for (const Case& c : cases) {
        CLineList lines = LinesOf(before);
        EXPECT_EQ(EnterPageInProject(lines, c.helpId, "html\\hidd_options.htm", c.alias,
                                     FilesEntry::kPresent),
                  c.edit)
            << c.label;
        EXPECT_EQ(lines.FileBytes(), c.after) << c.label;
    }
    // A line that is the page's name does not keep its alias line out.
    CLineList listed = LinesOf("[FILES]\r\nhtml\\x.htm\r\n[ALIAS]\r\n");
    // In AListedPageChangesNothing, where this last argument is left out, a page listed by its
    // exact name gets no alias line. Here kPresent makes the difference.
    EXPECT_EQ(EnterPageInProject(listed, "HIDD_X", "html\\x.htm", AliasChange::kAdd,
                                 FilesEntry::kPresent),
              ProjectFileEdit::kEntered);
    EXPECT_EQ(listed.FileBytes(), "[FILES]\r\nhtml\\x.htm\r\n[ALIAS]\r\nHIDD_X = html\\x.htm\r\n");
}

// The option is looked for first, then its header. A match replaces the whole line, so ";Contents
// file=x" loses its semicolon too. If both are missing they go to the top of the file, unlike
// [FILES] and [ALIAS], which are added at the end.
TEST(PointProjectAtContentsFileTest, TheOptionIsSetWhereItStandsOrAdded) {
    struct Case {
        const char* label;
        std::string before;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"an option is replaced in place", "[OPTIONS]\r\nTitle=x\r\nContents file=old.hhc\r\n",
         "[OPTIONS]\r\nTitle=x\r\nContents file=App.hhc\r\n"},
        {"an option found inside a longer line", ";Contents file=x\r\n[FILES]\r\n",
         "Contents file=App.hhc\r\n[FILES]\r\n"},
        {"below the options header", "[FILES]\r\n[OPTIONS]\r\nTitle=x\r\n",
         "[FILES]\r\n[OPTIONS]\r\nContents file=App.hhc\r\nTitle=x\r\n"},
        {"without an options header both go first", "[FILES]\r\na.htm\r\n",
         "[OPTIONS]\r\nContents file=App.hhc\r\n[FILES]\r\na.htm\r\n"},
        {"an empty project file", "", "[OPTIONS]\r\nContents file=App.hhc\r\n"},
    };
    for (const Case& c : cases) {
        CLineList lines = LinesOf(c.before);
        PointProjectAtContentsFile(lines, "App.hhc");
        EXPECT_EQ(lines.FileBytes(), c.after) << c.label;
    }
}

// The page enters [FILES] under all three changes; only the alias part differs. Adding does not
// look at the old hidd_gone line, so both stay, the new one first. Replacing matches the ID in any
// letter case and drops the rest of the old line, including "; moved".
TEST(EnterPageInProjectTest, AnAliasIsAddedReplacedWhereItStandsOrKept) {
    const std::string before =
        "[FILES]\r\n[ALIAS]\r\nHIDD_MAIN\t= main.htm\r\nhidd_gone\t= old\\gone.htm ; moved\r\n";
    struct Case {
        AliasChange change;
        std::string after;
    };
    const std::vector<Case> cases = {
        {AliasChange::kAdd,
         "[FILES]\r\nGONE.htm\r\n[ALIAS]\r\nHIDD_GONE = GONE.htm\r\nHIDD_MAIN\t= main.htm\r\n"
         "hidd_gone\t= old\\gone.htm ; moved\r\n"},
        {AliasChange::kReplace,
         "[FILES]\r\nGONE.htm\r\n[ALIAS]\r\nHIDD_MAIN\t= main.htm\r\nHIDD_GONE = GONE.htm\r\n"},
        {AliasChange::kKeep,
         "[FILES]\r\nGONE.htm\r\n[ALIAS]\r\nHIDD_MAIN\t= main.htm\r\n"
         "hidd_gone\t= old\\gone.htm ; moved\r\n"},
    };
    for (const Case& c : cases) {
        CLineList lines = LinesOf(before);
        EXPECT_EQ(EnterPageInProject(lines, "HIDD_GONE", "GONE.htm", c.change),
                  ProjectFileEdit::kEntered);
        // The cases have no label, so a failure shows the number of the alias change instead.
        EXPECT_EQ(lines.FileBytes(), c.after) << static_cast<int>(c.change);
    }
}

TEST(FindAliasLineTest, FindsTheFirstAliasOfTheHelpIdInAnyLetterCase) {
    struct Case {
        const char* label;
        std::string text;
        int line;
        std::string target;
    };
    const std::vector<Case> cases = {
        {"tab-aligned, other case", "[ALIAS]\r\nhidd_about\t\t= HID_APP_ABOUT.htm\r\n", 1,
         "HID_APP_ABOUT.htm"},
        {"a comment and a header with blanks",
         " [Alias] \r\n; HIDD_ABOUT = x.htm\r\nHIDD_ABOUT=y.htm\r\n", 2, "y.htm"},
        {"only in an alias section", "[FILES]\r\nHIDD_ABOUT = x.htm\r\n[MAP]\r\nHIDD_ABOUT 1\r\n",
         -1, ""},
        {"a longer help ID is another", "[ALIAS]\r\nHIDD_ABOUTBOX = x.htm\r\n", -1, ""},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps the target of an earlier match from showing up in the
        // cases that expect none.
        std::string target;
        EXPECT_EQ(FindAliasLine(LinesOf(c.text), "HIDD_ABOUT", target), c.line) << c.label;
        EXPECT_EQ(target, c.target) << c.label;
    }
}

// The expected result is computed, not written out: the same pages are entered one by one on a
// separate copy of the lines, and the batch must give both the same bytes and the same outcome for
// each page, in order. What a single edit should do is pinned by the tests above, so this check
// only proves that the two ways agree.
void ExpectProjectBatchAsOneAfterAnother(const std::string& bytes,
                                         const std::vector<ProjectPageEntry>& pages,
                                         const std::string& contentsFileName,
                                         const std::string& label) {
    // Filled by ProjectOneAfterAnother, so that call has to come before the comparison with the
    // batch.
    std::vector<ProjectFileEdit> expectedEdits;
    const std::string expected =
        ProjectOneAfterAnother(LinesOf(bytes), pages, contentsFileName, expectedEdits).FileBytes();
    CLineList lines = LinesOf(bytes);
    EXPECT_EQ(EnterPagesInProject(lines, pages, contentsFileName), expectedEdits) << label;
    EXPECT_EQ(lines.FileBytes(), expected) << label;
}

// Chosen to meet the pages of the next test: OPTIONS.htm is listed already, HIDD_FIND_DIALOG has
// an alias to another page with tabs around its equals sign, and [MAP] follows [ALIAS], so entries
// added at the end of the file would show.
constexpr char kSampleProject[] =
    "[OPTIONS]\r\nCompatibility=1.1 or later\r\nCompiled file=Sample.chm\r\n"
    "Contents file=Sample.hhc\r\nDefault topic=Introduction.htm\r\nTitle=Sample Help\r\n\r\n\r\n"
    "[FILES]\r\nIntroduction.htm\r\nABOUTBOX.htm\r\nOPTIONS.htm\r\n\r\n[ALIAS]\r\n"
    "HIDD_ABOUTBOX = ABOUTBOX.htm\r\nHIDD_OPTIONS = "
    "OPTIONS.htm\r\nHIDD_FIND_DIALOG\t=\tfind.htm\r\n"
    "\r\n[MAP]\r\n#include HTMLDefines.h\r\n";

TEST(EnterPagesInProjectTest, GivesTheLinesOfOneEditAfterAnother) {
    // The pages mix the alias changes in one batch, with one page that has no help ID and so gets
    // no alias line, and one whose [FILES] entry is taken as present, so that only its alias is
    // written.
    const std::vector<ProjectPageEntry> pages = {
        {"HIDD_SAMPLE_DIALOG", "SAMPLE_DIALOG.htm", AliasChange::kAdd},
        {"HIDD_FIND_DIALOG", "FIND_DIALOG.htm", AliasChange::kReplace},
        {"HIDD_PRINT_SETUP", "PRINT_SETUP.htm", AliasChange::kKeep},
        {"HIDD_OPTIONS", "OPTIONS.htm", AliasChange::kAdd},
        {"", "Glossary.html", AliasChange::kAdd},
        {"HIDD_PRINT", "html\\hidd_print.htm", AliasChange::kAdd, FilesEntry::kPresent},
    };
    struct Case {
        const char* label;
        std::string project;
        std::string contentsFileName;
    };
    // In the last case the first page adds [FILES] at the end. Then the line "Contents
    // file=[FILES].hhc" goes below [OPTIONS] and becomes the first line holding that header, so
    // later pages go below it. A batch that looked up the header's place just once would put them
    // elsewhere.
    const std::vector<Case> cases = {
        {"the sample project", kSampleProject, ""},
        {"pointed at a new contents file after the first page", kSampleProject, "Sample.hhc"},
        {"no sections yet, no options", "", "App.hhc"},
        {"options without the contents option", "[OPTIONS]\r\nTitle=x\r\n", "App.hhc"},
        {"line feeds alone", "[FILES]\na.htm\n[ALIAS]\nHIDD_FIND_DIALOG = gone.htm\n", ""},
        {"headers inside longer lines and an alias section in small letters",
         "x[FILES]y\r\n[alias]\r\nHIDD_FIND_DIALOG=old.htm\r\n;[ALIAS]\r\n", ""},
        {"the alias maps the page already, in other letters",
         "[FILES]\r\n[ALIAS]\r\nhidd_find_dialog = find_dialog.HTM#top\r\n", ""},
        {"a header that only the contents option holds", "[OPTIONS]\r\n", "[FILES].hhc"},
    };
    for (const Case& c : cases) {
        ExpectProjectBatchAsOneAfterAnother(c.project, pages, c.contentsFileName, c.label);
    }
}

// In the sample project, [ALIAS].htm is listed above the real [ALIAS] header, so the alias of
// HIDD_B goes into the file list. With [ALIAS] standing first, the alias line of HIDD_[FILES]
// comes before the real [FILES] header and draws C.htm to it. The last page's name is the very
// text of HIDD_B's alias line, so the two cannot be told apart by their text.
TEST(EnterPagesInProjectTest, PageNamesThatHoldTheHeadersMoveTheEntriesAsTheyWould) {
    // A hostile header can give a help ID any text without blanks: once its page is entered,
    // the first line holding a header may be that page's line.
    const std::vector<ProjectPageEntry> pages = {
        {"HIDD_[ALIAS]", "[ALIAS].htm", AliasChange::kAdd}, {"HIDD_B", "B.htm", AliasChange::kAdd},
        {"HIDD_[FILES]", "[FILES].htm", AliasChange::kAdd}, {"HIDD_C", "C.htm", AliasChange::kAdd},
        {"HIDD_D", "HIDD_B = B.htm", AliasChange::kAdd},
    };
    for (const std::string& project :
         {std::string(kSampleProject), std::string("[ALIAS]\r\n[FILES]\r\n"), std::string()}) {
        ExpectProjectBatchAsOneAfterAnother(project, pages, "", project);
    }
}

/// Random lines of a project file and pages to enter, from texts that hit every branch of the
/// edit: headers in and out of longer lines and in other letters, alias lines of the pages'
/// help IDs, pages listed already.
class CRandomProject {
public:
    // The seed fixes the sequence of draws, and every method takes from the same generator, so
    // changing the order of calls changes what a seed stands for.
    explicit CRandomProject(std::uint32_t seed) : random_(seed) {}

    // Gives 0 to n - 1; n must not be 0. The remainder is slightly uneven, which does not matter
    // for picking test data.
    std::size_t Below(std::size_t n) { return random_() % n; }

    std::string Bytes() {
        static const Strings kLines = {"[FILES]",
                                       "[ALIAS]",
                                       "[alias]",
                                       "[OPTIONS]",
                                       "x[FILES]",
                                       "; [ALIAS]",
                                       "[MAP]",
                                       "A.htm",
                                       "b.htm",
                                       "HIDD_A = x.htm",
                                       "hidd_b=B.htm",
                                       "HIDD_C\t=\tc.htm#x",
                                       "Contents file=Old.hhc",
                                       "",
                                       "Title=T"};
        std::string bytes;
        // The count is drawn once, from 0 to 24, so an empty project file occurs too. Lines are
        // picked with repeats, which gives doubled headers and several aliases of one ID.
        for (std::size_t count = Below(25); count > 0; --count) {
            // About one line in four ends in a line feed alone, so many texts have mixed line
            // ends.
            bytes += kLines[Below(kLines.size())] + (Below(4) == 0 ? "\n" : "\r\n");
        }
        return bytes;
    }

    std::vector<ProjectPageEntry> Pages() {
        static const Strings kIds = {"HIDD_A", "HIDD_B", "HIDD_C", "HIDD_D", "", "HIDD_[FILES]"};
        std::vector<ProjectPageEntry> pages;
        // Up to five pages from six IDs, so the same page often comes twice in a batch and the
        // second entry must see what the first one did.
        for (std::size_t count = Below(6); count > 0; --count) {
            const std::string& id = kIds[Below(kIds.size())];
            // Cuts off the five characters of "HIDD_", which every non-empty ID in kIds has:
            // HIDD_A gives A.htm, a name that kLines also holds. An ID shorter than five
            // characters would make substr throw.
            const std::string file = id.empty() ? "Topic.htm" : id.substr(5) + ".htm";
            // One page in five is b.htm whatever its ID, so different IDs can share a page. The
            // casts take the enumerators to be numbered from 0, three alias changes and two files
            // entries; a new enumerator is not drawn until the bound grows.
            pages.push_back({id, Below(5) == 0 ? "b.htm" : file, static_cast<AliasChange>(Below(3)),
                             static_cast<FilesEntry>(Below(2))});
        }
        return pages;
    }

private:
    std::mt19937 random_;
};

TEST(EnterPagesInProjectTest, AgreesWithOneEditAfterAnotherOnRandomProjects) {
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
        CRandomProject random(seed);
        const std::string bytes = random.Bytes();
        const std::vector<ProjectPageEntry> pages = random.Pages();
        const std::string contents = random.Below(2) == 0 ? "App.hhc" : "";
        ExpectProjectBatchAsOneAfterAnother(bytes, pages, contents, "seed " + std::to_string(seed));
        // The helper's checks do not end the test, so the loop asks for failures itself and stops
        // at the first bad seed, whose number is in the message.
        if (HasFailure()) {
            break;
        }
    }
}

}  // namespace
