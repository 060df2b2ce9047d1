// The line ends of a project's files as the writers leave them: a rewritten file keeps its own,
// a new file takes the project file's, so that a diff shows only the lines that changed.

#include <gtest/gtest.h>

#include <string>

#include "project/line_ends.h"
#include "testkit/file_access.h"
#include "testkit/temp_folder.h"
#include "tests/cli_process.h"

namespace {

/// `text` with each line feed made a carriage return and a line feed.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // A carriage return already in the text would be doubled, so the input must be in LF:
        // "a\nb" becomes "a\r\nb", but "a\r\nb" would become "a\r\r\nb".
        out += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return out;
}

// One help ID without a page of its own, which gives fix exactly one page to make. It is written
// with LF in each case, so it cannot be where CR LF in an output comes from.
constexpr const char* kHeader = "// Dialogs (IDD_*) \n#define HIDD_ABOUTBOX 0x20064\n";
constexpr const char* kProject =
    "[OPTIONS]\nCompiled file=App.chm\nContents file=App.hhc\n\n[FILES]\nIntro.htm\n\n[ALIAS]\n";
// Differs from kProject by two lines: the new page, ahead of Intro.htm in [FILES], and its alias.
// The blank lines between the sections stay where they were.
constexpr const char* kProjectFixed =
    "[OPTIONS]\nCompiled file=App.chm\nContents file=App.hhc\n\n[FILES]\nABOUTBOX.htm\n"
    "Intro.htm\n\n[ALIAS]\nHIDD_ABOUTBOX = ABOUTBOX.htm\n";

TEST(CliLineEndsTest, FixKeepsEachFilesLineEndsAndGivesNewFilesTheProjectFiles) {
    struct Case {
        const char* label;
        LineEnds projectEnds;
        bool contentsThere;
        // Read only when contentsThere is true; without a contents file, the expected line ends
        // are those of the project file.
        bool contentsInLf;
    };
    // The last two cases give the project and contents files opposite line ends, so applying one
    // file's style to the other would fail.
    const Case cases[] = {
        {"a project kept with LF", LineEnds::kLf, true, true},
        {"an LF project without a contents file", LineEnds::kLf, false, false},
        {"a CR LF project", LineEnds::kCrLf, false, false},
        {"a CR LF project with an LF contents file", LineEnds::kCrLf, true, true},
        {"an LF project with a CR LF contents file", LineEnds::kLf, true, false},
    };
    const std::string contents =
        "<HTML>\n<BODY>\n<UL>\n\t<LI> <OBJECT type=\"text/sitemap\">\n"
        "\t\t<param name=\"Name\" value=\"Intro\">\n\t\t<param name=\"Local\" "
        "value=\"Intro.htm\">\n"
        "\t\t</OBJECT>\n</UL>\n</BODY>\n</HTML>\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const bool lf = c.projectEnds == LineEnds::kLf;
        const auto inProjectStyle = [lf](const std::string& text) {
            return lf ? text : WithCrLf(text);
        };
        CTempFolder folder;
        folder.Write("HTMLDefines.h", kHeader);
        folder.Write("Intro.htm", "<title>Intro</title>\n");
        folder.Write("App.hhp", inProjectStyle(kProject));
        if (c.contentsThere) {
            folder.Write("App.hhc", c.contentsInLf ? contents : WithCrLf(contents));
        }

        const CliRun run = RunCli({"fix", folder.File("App.hhp"), "--contents"});
        ASSERT_EQ(run.exitStatus, 0) << run.err;

        EXPECT_EQ(folder.Read("App.hhp"), inProjectStyle(kProjectFixed));
        const std::string page = folder.Read("ABOUTBOX.htm");
        ASSERT_FALSE(page.empty());
        // LineEndsOf answers kCrLf for mixed line ends too, and "\r\r\n" would pass as CR LF. The
        // search for "\r\r" after it catches a line end that was converted twice.
        EXPECT_EQ(LineEndsOf(page), c.projectEnds);
        EXPECT_EQ(page.find("\r\r"), std::string::npos);
        const std::string hhc = folder.Read("App.hhc");
        const LineEnds contentsEnds =
            c.contentsThere ? (c.contentsInLf ? LineEnds::kLf : LineEnds::kCrLf) : c.projectEnds;
        EXPECT_EQ(LineEndsOf(hhc), contentsEnds) << hhc;
        EXPECT_NE(hhc.find("ABOUTBOX.htm"), std::string::npos);
        if (c.contentsThere) {
            // Only the entries' lines are new: they go in below the first list's start, and
            // every line around them is as it was.
            const std::string before = c.contentsInLf ? contents : WithCrLf(contents);
            // The cut falls just past the line feed of the "<UL>" line, which ends a line in both
            // styles. In LF the tag starts at 14 and the cut is 19; in CR LF they are 16 and 22.
            const std::size_t listStart = before.find("<UL>");
            const std::size_t cut = before.find('\n', listStart) + 1;
            // The new file must be longer than the old one, or the subtraction that finds the
            // start of its tail could wrap around.
            ASSERT_GT(hhc.size(), before.size());
            EXPECT_EQ(hhc.substr(0, cut), before.substr(0, cut));
            EXPECT_EQ(hhc.substr(hhc.size() - (before.size() - cut)), before.substr(cut));
        }
    }
}

// A single CR LF among LF lines is enough for kCrLf, and so is a text without a line feed, whether
// empty, one unfinished line or carriage returns alone. A missing line end after the last line
// does not count against LF.
TEST(LineEndsOf, IsLfOnlyWhenEveryLineEndIsALineFeedAlone) {
    struct Case {
        const char* label;
        std::string bytes;
        LineEnds lineEnds;
    };
    const Case cases[] = {
        {"CR LF", "[FILES]\r\nA.htm\r\n", LineEnds::kCrLf},
        {"LF", "[FILES]\nA.htm\n", LineEnds::kLf},
        {"LF without one at the end", "[FILES]\nA.htm", LineEnds::kLf},
        {"mixed", "[FILES]\nA.htm\r\n", LineEnds::kCrLf},
        {"a CR LF after LF lines", "a\nb\nc\r\n", LineEnds::kCrLf},
        {"no line end", "[FILES]", LineEnds::kCrLf},
        {"empty", "", LineEnds::kCrLf},
        {"carriage returns alone", "a\rb\r", LineEnds::kCrLf},
        {"a line feed first", "\nA.htm\n", LineEnds::kLf},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineEndsOf(c.bytes), c.lineEnds) << c.label;
    }
}

// A missing file, an empty path and an empty file fall back to CR LF. The same path is rewritten
// between the calls, so each answer has to follow what the file holds at that moment.
TEST(ProjectFileLineEnds, FollowsTheProjectFileOrIsCrLfWithoutOne) {
    CTempFolder folder;
    EXPECT_EQ(ProjectFileLineEnds(folder.File("App.hhp")), LineEnds::kCrLf) << "no file";
    EXPECT_EQ(ProjectFileLineEnds(""), LineEnds::kCrLf);
    folder.Write("App.hhp", "[OPTIONS]\n");
    EXPECT_EQ(ProjectFileLineEnds(folder.File("App.hhp")), LineEnds::kLf);
    folder.Write("App.hhp", "[OPTIONS]\r\n");
    EXPECT_EQ(ProjectFileLineEnds(folder.File("App.hhp")), LineEnds::kCrLf);
    folder.Write("App.hhp", "");
    EXPECT_EQ(ProjectFileLineEnds(folder.File("App.hhp")), LineEnds::kCrLf);
}

}  // namespace
