// The edits of the project file and the contents file, on lines in memory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/contents_edit.h"
#include "project/line_list.h"
#include "project/project_file_edit.h"
#include "resources/string_table.h"
#include "testkit/one_after_another.h"

namespace {

using Strings = std::vector<std::string>;

// An entry goes on the line right after its header, which puts the latest page on top: the file
// name below [FILES], and "help id = file name" below [ALIAS].
TEST(EnterPageInProjectTest, EntriesGoDirectlyBelowTheirHeadersNewestFirst) {
    struct Case {
        const char* label;
        std::string helpId;
        std::string before;
        std::string after;
    };
    // A header counts wherever it occurs in a line, so "x[FILES]y" takes the entry below it. A
    // header that is missing is appended to the end together with its entry, [FILES] before
    // [ALIAS]. The search for the page is strict: neither Aboutbox.htm nor help/ABOUTBOX.htm
    // stands for ABOUTBOX.htm.
    const std::vector<Case> cases = {
        {"both sections", "HIDD_ABOUTBOX",
         "[OPTIONS]\r\nTitle=x\r\n\r\n[FILES]\r\nintro.htm\r\n\r\n[ALIAS]\r\nHIDD_A = A.htm\r\n",
         "[OPTIONS]\r\nTitle=x\r\n\r\n[FILES]\r\nABOUTBOX.htm\r\nintro.htm\r\n\r\n[ALIAS]\r\n"
         "HIDD_ABOUTBOX = ABOUTBOX.htm\r\nHIDD_A = A.htm\r\n"},
        {"no help id changes only the files", "", "[FILES]\r\n[ALIAS]\r\n",
         "[FILES]\r\nABOUTBOX.htm\r\n[ALIAS]\r\n"},
        {"line feeds alone come back as CR LF", "", "; comment\n[FILES]\nintro.htm\n",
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
        CLineList lines = LinesOf(c.before);
        // Without a fourth argument the alias is added as a new line, as with AliasChange::kAdd.
        // An empty help id leaves the alias section alone.
        EXPECT_EQ(EnterPageInProject(lines, c.helpId, "ABOUTBOX.htm"), ProjectFileEdit::kEntered);
        EXPECT_EQ(lines.FileBytes(), c.after) << c.label;
    }
}

// The listing in [FILES] alone decides. The alias section here is empty, and still no alias for
// the help id is put in.
TEST(EnterPageInProjectTest, AListedPageChangesNothing) {
    const std::string before = "[FILES]\r\nABOUTBOX.htm\r\n[ALIAS]\r\n";
    CLineList lines = LinesOf(before);
    EXPECT_EQ(EnterPageInProject(lines, "HIDD_ABOUTBOX", "ABOUTBOX.htm"),
              ProjectFileEdit::kAlreadyListed);
    EXPECT_EQ(lines.FileBytes(), before);
}

// Three places are tried in turn: a line that already holds the option, the line below [OPTIONS],
// and the top of the file, where the header is added too. That differs from a missing [FILES],
// which goes to the end.
TEST(PointProjectAtContentsFileTest, TheOptionIsSetWhereItStandsOrAdded) {
    struct Case {
        const char* label;
        std::string before;
        std::string after;
    };
    // A found option has its whole line replaced, not just the value: ";Contents file=x" becomes
    // "Contents file=App.hhc" and loses its semicolon.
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

/// The tool's folder entry and the list it stands in, as a contents file holds them.
const std::string kWithFolder =
    "<UL>\r\n"
    "\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
    "\t\t<param name=\"Name\" value=\"Quillory pages\">\r\n"
    "\t\t</OBJECT>\r\n"
    "</UL>\r\n";

// A new entry goes below the object end of the tool's folder. If the folder is missing, it is
// first put below the first list start; without a list start or an object end to go by, the edit
// refuses and changes nothing.
TEST(EnterPageInContentsTest, EachOutcomeAndWhereTheEntryGoes) {
    struct Case {
        const char* label;
        std::string before;
        std::string fileName;
        std::string helpId;
        ContentsEdit outcome;
        int entryLine;  ///< where the entry's first line lands; -1 when nothing goes in
    };
    const std::vector<Case> cases = {
        {"below the folder's object end", kWithFolder, "A.htm", "HIDD_A", ContentsEdit::kAdded, 4},
        // The folder's four lines and the empty line that ends an inserted element.
        {"the folder goes below the first list start", "<UL>\r\n</UL>\r\n", "A.htm", "HIDD_A",
         ContentsEdit::kAdded, 6},
        {"already listed", kWithFolder + "<param name=\"Local\" value=\"A.htm\">\r\n", "A.htm",
         "HIDD_A", ContentsEdit::kAlreadyListed, -1},
        {"no folder and no list", "<OBJECT>\r\n</OBJECT>\r\n", "A.htm", "HIDD_A",
         ContentsEdit::kMissingListTags, -1},
        {"a folder without an object end", "<UL>\r\nQuillory pages\r\n</UL>\r\n", "A.htm", "HIDD_A",
         ContentsEdit::kMissingObjectEnd, -1},
    };
    for (const Case& c : cases) {
        CLineList lines = LinesOf(c.before);
        // The title comes through a callback, and counting the calls shows that it is asked for
        // once for an added entry and not at all otherwise.
        int titleReads = 0;
        std::string title;
        const ContentsEdit outcome = EnterPageInContents(
            lines, c.fileName, c.helpId,
            [&titleReads] {
                ++titleReads;
                return std::string("Page A");
            },
            title);
        EXPECT_EQ(outcome, c.outcome) << c.label;
        if (c.entryLine < 0) {
            EXPECT_EQ(lines.FileBytes(), c.before) << c.label;
            EXPECT_EQ(titleReads, 0) << c.label << ": the title is read only for an entry";
            continue;
        }
        EXPECT_EQ(titleReads, 1) << c.label;
        EXPECT_EQ(title, "Page A") << c.label;
        // The bytes are split again, so the positions count lines as they stand in the file,
        // whatever number of lines one inserted element holds.
        const Strings written = LinesOf(lines.FileBytes()).Lines();
        // The furthest line looked at is entryLine + 3, so there must be more lines than that. The
        // ASSERT stops the test before it could index past the end.
        ASSERT_GT(written.size(), std::size_t(c.entryLine + 3)) << c.label;
        EXPECT_EQ(written[std::size_t(c.entryLine)], "\t<UL>") << c.label;
        EXPECT_EQ(written[std::size_t(c.entryLine + 2)],
                  "\t\t\t<param name=\"Name\" value=\"Page A\">")
            << c.label;
        EXPECT_EQ(written[std::size_t(c.entryLine + 3)],
                  "\t\t\t<param name=\"Local\" value=\"A.htm\">")
            << c.label;
    }
}

// With an empty help id, the file name serves both as the link's target and as its visible text.
TEST(EnterPageInContentsTest, APageWithoutAHelpIdIsNamedByItsFile) {
    CLineList lines = LinesOf(kWithFolder);
    std::string title;
    ASSERT_EQ(EnterPageInContents(
                  lines, "Glossary.html", "", [] { return std::string("Glossary"); }, title),
              ContentsEdit::kAdded);
    const std::string bytes = lines.FileBytes();
    EXPECT_NE(bytes.find("<param name=\"Local\" value=\"Glossary.html\">"), std::string::npos);
    EXPECT_NE(bytes.find("<A HREF=\"Glossary.html\">Glossary.html</A>"), std::string::npos);
    // Entered once, the page counts as listed.
    EXPECT_EQ(EnterPageInContents(
                  lines, "Glossary.html", "", [] { return std::string("Glossary"); }, title),
              ContentsEdit::kAlreadyListed);
}

// The old alias is in lower case, set off by a tab and followed by a comment, yet it is taken as
// the alias of HIDD_GONE. The page itself is entered below [FILES] in all three cases.
TEST(EnterPageInProjectTest, AnAliasIsAddedReplacedWhereItStandsOrKept) {
    const std::string before =
        "[FILES]\r\n[ALIAS]\r\nHIDD_MAIN\t= main.htm\r\nhidd_gone\t= old\\gone.htm ; moved\r\n";
    struct Case {
        AliasChange change;
        std::string after;
    };
    // Adding puts the new alias on top and leaves the old line below it. Replacing writes over the
    // old line where it stands, after HIDD_MAIN, and drops its "; moved" comment. Keeping leaves
    // the alias section as it was.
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
        // A scoped enumeration has no stream output of its own, so the failing case is shown by
        // its number.
        EXPECT_EQ(lines.FileBytes(), c.after) << static_cast<int>(c.change);
    }
}

// The search looks only below an [ALIAS] header, skips comment lines and compares the whole help
// id, so HIDD_ABOUTBOX is no match for HIDD_ABOUT.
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
        // The target is a new, empty string in each case, so nothing found for one case can pass
        // for the result of the next.
        std::string target;
        EXPECT_EQ(FindAliasLine(LinesOf(c.text), "HIDD_ABOUT", target), c.line) << c.label;
        EXPECT_EQ(target, c.target) << c.label;
    }
}

// A quotation mark inside the title would end the attribute value early, so it is written as
// &quot;. The existing &amp; is kept and does not turn into &amp;amp;.
TEST(EnterPageInContentsTest, TheEntryNamesAPageOfAnotherNameByItsFileAndQuotesItsTitle) {
    CLineList lines = LinesOf(kWithFolder);
    std::string title;
    ASSERT_EQ(EnterPageInContents(
                  lines, "html\\about.htm", "HIDD_ABOUTBOX",
                  [] { return std::string("The \"About\" box &amp; more"); }, title),
              ContentsEdit::kAdded);
    // The caller gets the title as it was read. The quoting is applied only to the text that goes
    // into the file.
    EXPECT_EQ(title, "The \"About\" box &amp; more");
    const std::string bytes = lines.FileBytes();
    EXPECT_NE(bytes.find("value=\"The &quot;About&quot; box &amp; more\">"), std::string::npos)
        << bytes;
    EXPECT_NE(bytes.find("<param name=\"Local\" value=\"html\\about.htm\">"), std::string::npos);
    EXPECT_NE(bytes.find("<A HREF=\"html\\about.htm\">html\\about.htm</A>"), std::string::npos);
}

}  // namespace
