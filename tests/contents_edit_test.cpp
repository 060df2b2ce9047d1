// The edits of the contents file (project/contents_edit.h) on lines in memory: one page at a
// time, and many pages at once (EnterPagesInContents) against the same edits one page after
// another.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "project/contents_edit.h"
#include "project/line_list.h"
#include "resources/string_table.h"
#include "testkit/one_after_another.h"

namespace {

using Strings = std::vector<std::string>;

/// The tool's folder entry and the list it stands in, as a contents file holds them.
const std::string kWithFolder =
    "<UL>\r\n"
    "\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
    "\t\t<param name=\"Name\" value=\"Quillory pages\">\r\n"
    "\t\t</OBJECT>\r\n"
    "</UL>\r\n";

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
        // Names of one page as the compiler takes them: the entry need not spell it the same.
        {"listed with the other separator",
         kWithFolder + "<param name=\"Local\" value=\"html/a.htm\">\r\n", "html\\a.htm", "HIDD_A",
         ContentsEdit::kAlreadyListed, -1},
        {"listed in other letters, after ./, with an anchor",
         kWithFolder + "<PARAM NAME='local' VALUE='./A.HTM#top'>\r\n", "A.htm", "HIDD_A",
         ContentsEdit::kAlreadyListed, -1},
        {"listed with an entity", kWithFolder + "<param name=\"Local\" value=\"R&amp;D.htm\">\r\n",
         "R&D.htm", "", ContentsEdit::kAlreadyListed, -1},
        {"a Name that looks like the page lists nothing",
         kWithFolder + "<param name=\"Name\" value=\"A.htm\">\r\n", "A.htm", "HIDD_A",
         ContentsEdit::kAdded, 4},
        {"no folder and no list", "<OBJECT>\r\n</OBJECT>\r\n", "A.htm", "HIDD_A",
         ContentsEdit::kMissingListTags, -1},
        {"a folder without an object end", "<UL>\r\nQuillory pages\r\n</UL>\r\n", "A.htm", "HIDD_A",
         ContentsEdit::kMissingObjectEnd, -1},
    };
    for (const Case& c : cases) {
        CLineList lines = LinesOf(c.before);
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
        const Strings written = LinesOf(lines.FileBytes()).Lines();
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

TEST(EnterPageInContentsTest, TheEntryNamesAPageOfAnotherNameByItsFileAndQuotesItsTitle) {
    CLineList lines = LinesOf(kWithFolder);
    std::string title;
    ASSERT_EQ(EnterPageInContents(
                  lines, "html\\about.htm", "HIDD_ABOUTBOX",
                  [] { return std::string("The \"About\" box &amp; more"); }, title),
              ContentsEdit::kAdded);
    EXPECT_EQ(title, "The \"About\" box &amp; more");
    const std::string bytes = lines.FileBytes();
    EXPECT_NE(bytes.find("value=\"The &quot;About&quot; box &amp; more\">"), std::string::npos)
        << bytes;
    EXPECT_NE(bytes.find("<param name=\"Local\" value=\"html\\about.htm\">"), std::string::npos);
    EXPECT_NE(bytes.find("<A HREF=\"html\\about.htm\">html\\about.htm</A>"), std::string::npos);
}

TEST(EnterPageInContentsTest, TheEntryEscapesTheNamesItsMarkupHolds) {
    struct Case {
        std::string fileName;
        std::string helpId;
        std::string local;
        std::string link;
    };
    const std::vector<Case> cases = {
        {"we\"ird&<n>.htm", "", "we&quot;ird&amp;&lt;n&gt;.htm",
         "<A HREF=\"we&quot;ird&amp;&lt;n&gt;.htm\">we&quot;ird&amp;&lt;n&gt;.htm</A>"},
        // A help ID's own page is named by its short ID, which may hold '&' no more than a C
        // identifier does, but a page its alias names may.
        {"html\\R&D.htm", "HIDD_RD", "html\\R&amp;D.htm",
         "<A HREF=\"html\\R&amp;D.htm\">html\\R&amp;D.htm</A>"},
    };
    for (const Case& c : cases) {
        CLineList lines = LinesOf(kWithFolder);
        std::string title;
        const auto readTitle = [] { return std::string("T"); };
        ASSERT_EQ(EnterPageInContents(lines, c.fileName, c.helpId, readTitle, title),
                  ContentsEdit::kAdded)
            << c.fileName;
        const std::string bytes = lines.FileBytes();
        EXPECT_NE(bytes.find("<param name=\"Local\" value=\"" + c.local + "\">"), std::string::npos)
            << bytes;
        EXPECT_NE(bytes.find(c.link), std::string::npos) << bytes;
        // The escaped entry is found again by the name it escapes.
        EXPECT_EQ(EnterPageInContents(lines, c.fileName, c.helpId, readTitle, title),
                  ContentsEdit::kAlreadyListed)
            << c.fileName;
    }
}

void ExpectContentsBatchAsOneAfterAnother(const std::string& bytes,
                                          const std::vector<ContentsPageEntry>& pages,
                                          const std::string& label) {
    std::vector<ContentsEdit> expectedEdits;
    const std::string expected =
        ContentsOneAfterAnother(LinesOf(bytes), pages, expectedEdits).FileBytes();
    CLineList lines = LinesOf(bytes);
    EXPECT_EQ(EnterPagesInContents(lines, pages), expectedEdits) << label;
    EXPECT_EQ(lines.FileBytes(), expected) << label;
}

TEST(EnterPagesInContentsTest, GivesTheLinesOfOneEditAfterAnother) {
    const std::string made(LoadResourceString(kStringContentsTemplate));
    CLineList template103;
    template103.Split(made, "\n");
    const std::vector<ContentsPageEntry> pages = {
        {"SAMPLE_DIALOG.htm", "HIDD_SAMPLE_DIALOG", "Help page for project ID HIDD_SAMPLE_DIALOG"},
        {"ABOUTBOX.htm", "HIDD_ABOUTBOX", "About Sample"},
        {"find.htm", "HIDD_FIND_DIALOG", "Find \"it\""},
        {"Glossary.html", "", "Glossary"},
        {"SAMPLE_DIALOG.htm", "HIDD_SAMPLE_DIALOG", "again"},
    };
    struct Case {
        const char* label;
        std::string contents;
    };
    const std::vector<Case> cases = {
        {"a contents file made from the template", template103.FileBytes()},
        {"the sample's contents file",
         "<HTML>\r\n<UL>\r\n\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
         "\t\t<param name=\"Name\" value=\"About\">\r\n"
         "\t\t<param name=\"Local\" value=\"ABOUTBOX.htm\">\r\n\t\t</OBJECT>\r\n</UL>\r\n"},
        {"the folder entry there already",
         "<UL>\r\n<LI> <OBJECT>\r\n<param name=\"Name\" value=\"Quillory pages\">\r\n</OBJECT>\r\n"
         "</UL>\r\n"},
        {"no list tags", "<ul>\r\n</ul>\r\n"},
        {"no object end after the folder", "<UL>\r\n</OBJECT>\r\nQuillory pages\r\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        ExpectContentsBatchAsOneAfterAnother(c.contents, pages, c.label);
    }
}

TEST(EnterPagesInContentsTest, AgreesWithOneEditAfterAnotherOnRandomContents) {
    static const Strings kLines = {"<UL>",
                                   "</UL>",
                                   "<ul>",
                                   "</OBJECT>",
                                   "\t\t</OBJECT>",
                                   "Quillory pages",
                                   "<param name=\"Local\" value=\"A.htm\">",
                                   "<param name=\"Local\" value=\"b.htm\">x",
                                   "<OBJECT type=\"text/sitemap\">",
                                   ""};
    static const std::vector<ContentsPageEntry> kPages = {
        {"A.htm", "HIDD_A", "A"},
        {"b.htm", "HIDD_B", "B"},
        {"C.htm", "HIDD_C", "C \"q\""},
        {"Quillory pages.htm", "", "Q"},
        {"", "HIDD_E", "E"},
        {"</OBJECT>.htm", "HIDD_</OBJECT>", "O"},
    };
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
        std::mt19937 random(seed);
        std::string bytes;
        for (std::size_t count = random() % 15; count > 0; --count) {
            bytes += kLines[random() % kLines.size()] + "\r\n";
        }
        std::vector<ContentsPageEntry> pages;
        for (std::size_t count = random() % 6; count > 0; --count) {
            pages.push_back(kPages[random() % kPages.size()]);
        }
        ExpectContentsBatchAsOneAfterAnother(bytes, pages, "seed " + std::to_string(seed));
        if (HasFailure()) {
            break;
        }
    }
}

}  // namespace
