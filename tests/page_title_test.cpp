/*
 * Checks how a help page's title is found, first in page text held in memory and then in files of
 * a project folder. ExtractPageTitle() gets the bytes and a file name, which it gives back when no
 * opening tag is found. A table fixes its results for single pages, and a slower reading by lines
 * is compared with it over random ones. The fixture tests go through GetPageTitle(), which reads
 * the page from the folder and also tells the user when that fails.
 */
#include "project/page_title.h"
#include "project/page_title_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "project/line_list.h"
#include "testkit/file_access.h"
#include "testkit/system_texts.h"
#include "tests/project_fixture.h"

namespace {

TEST(ExtractPageTitle, ScansTheLinesForTheTitleElement) {
    struct Case {
        const char* label;
        std::string page;
        std::string title;
    };
    // An expected "a.htm" means that no title was found, which differs from an empty title. With
    // no complete opening tag the first six characters are dropped: "<title id=..." gives "
    // id=...", and "</title>x<title </TITLE>" gives "E>x<title ". The NUL case passes its length,
    // 7 + 3 + 8 = 18, since the text would otherwise end at the NUL.
    const std::vector<Case> cases = {
        {"small tags", "<html><head><title>Main page</title></head>\r\n<body>", "Main page"},
        {"capital tags", "<TITLE>Main</TITLE>", "Main"},
        {"capital opening, small closing", "<TITLE>Both</title>", "Both"},
        {"capital T only", "<Title>Main</Title>", "a.htm"},
        {"no title", "<html><body>text</body></html>", "a.htm"},
        {"empty page", "", "a.htm"},
        {"two lines joined", "<title>Main\r\npage</title>", "Mainpage"},
        {"three lines", "<title>\nMain\n</title>\n", "Main"},
        {"blanks kept", "<title> Main </title>", " Main "},
        {"empty title", "<title></title>", ""},
        {"attributes", "<title id=\"t\">Main</title>", " id=\"t\">Main"},
        {"small search runs over the whole page first",
         "<html>\n<head>\n<TITLE>Capital</TITLE>\n</head>\n<!-- <title>Note</title> -->", "Note"},
        {"first matching line wins, inside a longer word", "<titles>\n<title>Real</title>", "Real"},
        {"a title line inside a comment", "<!-- <title> -->\n<title>Real</title>",
         " --><TITLE>Real"},
        {"joining stops at the line with the closing tag",
         "<title>A\nB</title> C\n<title>D</title>", "AB"},
        {"CR-only line ends make one line", "<title>\rMain</title>\r", "\rMain"},
        {"bytes are kept", "<title>Caf\xE9 \xC3\xA9</title>", "Caf\xE9 \xC3\xA9"},
        {"NUL bytes are kept", std::string("<title>a\0b</title>", 18), std::string("a\0b", 3)},
        {"closing tag with a blank before its bracket", "<title>Main</title >", "Main"},
        {"closing tag in mixed case", "<title>Main</Title>\n<p>body", "Main"},
        {"never closed", "<title>Main\n<body>text", ""},
        {"opening tag split over a line end", "<title\n>Main</title>", "Main"},
        {"no opening tag, a closing one reaching past the seventh character",
         "</title>x<title </TITLE>", "E>x<title "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractPageTitle(c.page, "a.htm"), c.title) << c.label;
    }
}

/// The title found the slow way, with the page cut into lines first, to check the reader's one
/// pass over the bytes against: the first line holding "<title" (else "<TITLE"), joined with the
/// lines up to the one closing it.
std::string TitleFromLines(std::string_view page, const std::string& fileName) {
    // The views point into page, so no text is copied until the lines are joined.
    std::vector<std::string_view> lines;
    ForEachFileLine(page, [&lines](std::string_view line) { lines.push_back(line); });
    const auto holds = [](std::string_view line, std::string_view part) {
        return line.find(part) != std::string_view::npos;
    };
    std::size_t first = 0;
    // The small form is sought through all lines before the capital one is tried, so a small tag
    // on the last line wins over a capital one on the first.
    while (first < lines.size() && !holds(lines[first], "<title")) {
        ++first;
    }
    if (first == lines.size()) {
        first = 0;
        while (first < lines.size() && !holds(lines[first], "<TITLE")) {
            ++first;
        }
    }
    // Also the way out for an empty page, which has no line to match.
    if (first == lines.size()) {
        return fileName;
    }
    std::string joined(lines[first]);
    // The opening line counts as closed by "</title" even without its bracket, while later lines
    // need the full tag. So "<title>A</title " ends the joining at once, but "B</title " on the
    // next line does not.
    if (!holds(lines[first], "</title") && !holds(lines[first], "</TITLE>")) {
        for (std::size_t i = first + 1; i < lines.size(); ++i) {
            // Added before the check, so the joined text includes the closing tag the reader has
            // to find.
            joined += lines[i];
            if (holds(lines[i], "</title>") || holds(lines[i], "</TITLE>")) {
                break;
            }
        }
    }
    // Past the line cutting the reader works on the joined text alone; a page that is that
    // text on one line gives the same title.
    return ExtractPageTitle(joined, fileName);
}

TEST(ExtractPageTitle, AgreesWithAReadingOfTheLinesOverRandomPages) {
    const std::vector<std::string> pieces = {
        "<title>", "<TITLE>", "</title>", "</TITLE>", "</title ", "<title", "</Title>",
        "\r\n",    "\n",      "\r",       "a",        "b c",      "<",      ">"};
    // The fixed seed gives the same pages in every run, so a failure can be repeated.
    std::mt19937 random(3);
    for (int round = 0; round < 20000; ++round) {
        std::string page;
        // Takes 0 to 8 pieces, so empty pages occur too. Neighbours can form a tag across a line
        // end, such as "<title", "\n" and ">".
        for (std::size_t count = random() % 9; count > 0; --count) {
            page += pieces[random() % pieces.size()];
        }
        ASSERT_EQ(ExtractPageTitle(page, "x.htm"), TitleFromLines(page, "x.htm"))
            << "page [" << page << "]";
    }
}

TEST(ExtractPageTitle, LongTitleLineDoesNotMatter) {
    const std::string filler(10 * 1024 * 1024, 'x');
    // Puts the title in the middle of a single line of over 20 MiB. Neither the text before it nor
    // the text after it may reach the result.
    EXPECT_EQ(ExtractPageTitle(filler + "<title>T</title>" + filler, "a.htm"), "T");
}

class PageTitleTest : public ProjectFixture {
protected:
    // Runs before each test, so the project has a folder by the time GetPageTitle() is given it.
    void SetUp() override { OpenWithoutHeader("App"); }
};

TEST_F(PageTitleTest, ReadsThePageOfTheProjectFolder) {
    folder.Write("a.htm", "<title>Hello</title>");
    EXPECT_EQ(GetPageTitle(project.Context().folder, "a.htm", user), "Hello");
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(PageTitleTest, MissingPageIsReportedAndGivesTheFileName) {
    EXPECT_EQ(GetPageTitle(project.Context().folder, "gone.htm", user), "gone.htm");
    // An assertion, because the next line reads the first message.
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0], folder.Path() + "gone.htm: " + MissingFileText());
}

TEST_F(PageTitleTest, UnreadablePageIsReportedAndGivesTheFileName) {
    // Kept in a named variable so that the file stays locked until the test ends.
    const CUnreadableFile locked(folder.Write("locked.htm", "<title>Hidden</title>"));
    // Where the lock has no effect the page would be read and its real title returned, so the test
    // is skipped.
    if (!locked.Holds()) {
        GTEST_SKIP() << "root reads any file";
    }
    EXPECT_EQ(GetPageTitle(project.Context().folder, "locked.htm", user), "locked.htm");
    EXPECT_EQ(user.messages.size(), 1u);
}

TEST_F(PageTitleTest, AFolderNamedLikeAPageGivesItsNameWithoutAMessage) {
    // The name exists but is no page, so the result is the same as for a missing one, only without
    // a message.
    MakeFolder(folder.File("sub.htm"));
    EXPECT_EQ(GetPageTitle(project.Context().folder, "sub.htm", user), "sub.htm");
    EXPECT_TRUE(user.messages.empty());
}

}  // namespace
