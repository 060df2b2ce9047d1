/*
 * Checks how CLineList turns file bytes into lines and lines back into bytes, and how it searches,
 * splits and edits what it holds. Tests that use the disk work in a temporary folder and pass a
 * recording user to the list, so a failed read or write shows up as one message. The others stay
 * in memory, with AppendFileLines and FileBytes standing in for reading and writing. Tables of
 * cases print a label or the input on a mismatch, so a new case needs one that tells it apart.
 */
#include "project/line_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/recording_user.h"
#include "testkit/system_texts.h"
#include "testkit/temp_folder.h"

namespace {

std::vector<std::string> LinesOf(const CLineList& list) {
    return list.Lines();
}

TEST(LineListRead, SplitsAtLineFeedsAndDropsTheCarriageReturnBeforeThem) {
    struct Case {
        const char* label;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // Only one carriage return goes with each line feed, so "a\r\r\n" still holds "a\r". The NUL
    // case gives its length, 5, because a string made from the bare literal would end at the NUL,
    // after "a".
    const std::vector<Case> cases = {
        {"CR LF ends", "a\r\nb\r\n", {"a", "b"}},
        {"last line without end", "a\r\nb", {"a", "b"}},
        {"empty file", "", {}},
        {"empty line inside", "a\n\nb\n", {"a", "", "b"}},
        {"only a line end", "\r\n", {""}},
        {"CR-only ends stay in one line", "a\rb\r", {"a\rb\r"}},
        {"CR not before LF stays", "a\r b\n", {"a\r b"}},
        {"two CRs before LF keep one", "a\r\r\n", {"a\r"}},
        {"NUL bytes kept", std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
        {"bytes are not decoded", "caf\xE9\n\xC3\xA9", {"caf\xE9", "\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        // Made anew for each case: ReadLines appends and messages pile up, so a shared list or
        // user would carry one case into the next.
        CTempFolder folder;
        CRecordingUser user;
        CLineList list;
        EXPECT_TRUE(list.ReadLines(folder.Write("f.txt", c.bytes), user)) << c.label;
        EXPECT_EQ(LinesOf(list), c.lines) << c.label;
        EXPECT_TRUE(user.messages.empty()) << c.label;
    }
}

TEST(LineListRead, AppendsToTheLinesAlreadyThere) {
    CTempFolder folder;
    CRecordingUser user;
    CLineList list;
    list.Append("one");
    list.Append("two");
    // Reading does not clear the list first; a caller that wants the file's lines alone must start
    // from an empty one.
    ASSERT_TRUE(list.ReadLines(folder.Write("f.txt", "three\r\n"), user));
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"one", "two", "three"}));
}

TEST(LineListRead, MissingFileIsReportedOnceAndLeavesTheListAlone) {
    CTempFolder folder;
    CRecordingUser user;
    CLineList list;
    list.Append("kept");
    EXPECT_FALSE(list.ReadLines(folder.File("missing.txt"), user));
    EXPECT_EQ(LinesOf(list), std::vector<std::string>{"kept"});
    // Stops the test here if there is no message, since the checks below index the first one.
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_NE(user.messages[0].find(folder.File("missing.txt")), std::string::npos);
    EXPECT_NE(user.messages[0].find(MissingFileText()), std::string::npos);
}

TEST(LineListRead, AFolderIsReportedAsUnreadable) {
    CTempFolder folder;
    CRecordingUser user;
    CLineList list;
    EXPECT_FALSE(list.ReadLines(folder.Path(), user));
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(LineListRead, ErrorTextIsCutTo254Bytes) {
    CTempFolder folder;
    CRecordingUser user;
    CLineList list;
    // The file name alone has 300 bytes, so a message that names the path passes the limit however
    // short the folder's path is.
    EXPECT_FALSE(list.ReadLines(folder.File(std::string(300, 'x')), user));
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].size(), 254u);
}

TEST(LineListRead, LongSingleLineAndManyLines) {
    CTempFolder folder;
    CRecordingUser user;
    const std::string longLine(10 * 1024 * 1024, 'q');
    CLineList one;
    ASSERT_TRUE(one.ReadLines(folder.Write("long.txt", longLine), user));
    ASSERT_EQ(one.Count(), 1);
    EXPECT_EQ(one.At(0).size(), longLine.size());

    std::string many;
    for (int i = 0; i < 100000; ++i) {
        many += "line " + std::to_string(i) + "\r\n";
    }
    CLineList list;
    ASSERT_TRUE(list.ReadLines(folder.Write("many.txt", many), user));
    EXPECT_EQ(list.Count(), 100000);
    // Indexes start at 0, so finding the last line at 99999 in a list of 100000 shows that the
    // search reaches the very end.
    EXPECT_EQ(list.FindLine("line 99999"), 99999);
}

TEST(LineListWrite, EndsEveryLineAndEveryInnerLineFeedWithCrLf) {
    CTempFolder folder;
    CRecordingUser user;
    CLineList list;
    list.Append("a");
    list.Append("");
    list.Append("b");
    // One item of the list, but three lines in the file: "c", "d" and an empty one, because the
    // item's own line end follows its last line feed. Read again, these four items would come back
    // as six.
    list.Append("c\nd\n");
    ASSERT_TRUE(list.WriteLines(folder.File("out.txt"), user));
    EXPECT_EQ(folder.Read("out.txt"), "a\r\n\r\nb\r\nc\r\nd\r\n\r\n");
    EXPECT_TRUE(user.messages.empty());
}

TEST(LineListWrite, KeepsTheLineEndsOfTheFileReadAndEveryLine) {
    struct Case {
        const char* label;
        std::string read;
        std::string written;
    };
    // A list read with line feeds alone is written that way, and one CR LF among them turns the
    // whole file to CR LF.
    const Case cases[] = {
        {"CR LF", "[FILES]\r\nA.htm\r\n", "[FILES]\r\nA.htm\r\nB.htm\r\n"},
        {"LF", "[FILES]\nA.htm\n", "[FILES]\nA.htm\nB.htm\n"},
        {"LF without one at the end", "[FILES]\nA.htm", "[FILES]\nA.htm\nB.htm\n"},
        {"mixed becomes CR LF", "[FILES]\nA.htm\r\n", "[FILES]\r\nA.htm\r\nB.htm\r\n"},
        // A line feed after it would take the carriage return away from the line.
        {"LF with a line that ends with a carriage return", "[FILES]\nA.htm\r",
         "[FILES]\r\nA.htm\r\r\nB.htm\r\n"},
    };
    for (const Case& c : cases) {
        CLineList list;
        list.AppendFileLines(c.read);
        list.Append("B.htm");
        EXPECT_EQ(list.FileBytes(), c.written) << c.label;
        CLineList again;
        // Whatever line ends were chosen, reading the written bytes again must give the same
        // lines.
        again.AppendFileLines(list.FileBytes());
        EXPECT_EQ(LinesOf(again), LinesOf(list)) << c.label;
    }
    CLineList made;
    made.SetLineEnds(LineEnds::kLf);
    made.Append("<UL>\n</UL>");
    EXPECT_EQ(made.FileBytes(), "<UL>\n</UL>\n") << "a block of lines takes the list's ends";
}

TEST(LineListWrite, EmptyListGivesEmptyFileAndReplacesTheOldOne) {
    CTempFolder folder;
    CRecordingUser user;
    folder.Write("out.txt", "old content");
    CLineList list;
    // Having nothing to write still counts as a write: the old content must go.
    ASSERT_TRUE(list.WriteLines(folder.File("out.txt"), user));
    EXPECT_EQ(folder.Read("out.txt"), "");
}

TEST(LineListWrite, FailureIsReportedAndNothingIsCreated) {
    CTempFolder folder;
    CRecordingUser user;
    CLineList list;
    list.Append("x");
    EXPECT_FALSE(list.WriteLines(folder.File("no/such/folder/out.txt"), user));
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_NE(user.messages[0].find("out.txt"), std::string::npos);
}

TEST(LineListWrite, ReadBackGivesTheSameLines) {
    CTempFolder folder;
    CRecordingUser user;
    CLineList list;
    // An empty line, a line of blanks and bytes that are not valid UTF-8 would each change if the
    // list trimmed, skipped or decoded anything.
    for (const char* line : {"[FILES]", "", "a b", "\xE9t\xE9", "  "}) {
        list.Append(line);
    }
    ASSERT_TRUE(list.WriteLines(folder.File("p.hhp"), user));
    CLineList again;
    ASSERT_TRUE(again.ReadLines(folder.File("p.hhp"), user));
    EXPECT_EQ(LinesOf(again), LinesOf(list));
}

// Puts each string in as one item, without cutting it at line feeds as AppendFileLines does.
CLineList ListOf(const std::vector<std::string>& lines) {
    CLineList list;
    for (const std::string& line : lines) {
        list.Append(line);
    }
    return list;
}

TEST(LineListFind, FindLineComparesWholeLinesCaseSensitively) {
    // Index 0 differs in case and index 1 by a trailing blank; of the two equal lines after them
    // the first one, 2, is the answer.
    const CLineList list = ListOf({"[files]", "[FILES] ", "[FILES]", "[FILES]"});
    EXPECT_EQ(list.FindLine("[FILES]"), 2);
    EXPECT_EQ(list.FindLine("[ALIAS]"), -1);
    EXPECT_EQ(CLineList().FindLine(""), -1);
    EXPECT_EQ(ListOf({"a", ""}).FindLine(""), 1);
}

TEST(LineListFind, FindSubstringFromAStartIndex) {
    const CLineList list = ListOf({"#define", "HIDD_X", "0x1F"});
    struct Case {
        const char* text;
        int start;
        int expected;
    };
    // The start index is itself searched: "HIDD_" is found from 1 but not from 2. Empty text
    // matches at the start index as long as a line is there, and a start at or past the count
    // gives -1.
    const std::vector<Case> cases = {
        {"0x", 0, 2}, {"HIDD_", 2, -1}, {"HIDD_", 1, 1}, {"def", 0, 0}, {"", 0, 0},
        {"", 2, 2},   {"", 3, -1},      {"x", 3, -1},    {"x", 99, -1}, {"hidd_", 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.FindSubstring(c.text, c.start), c.expected)
            << "'" << c.text << "' from " << c.start;
    }
    EXPECT_EQ(CLineList().FindSubstring("", 0), -1);
}

TEST(LineListSplit, CutsAtEachDelimiter) {
    struct Case {
        std::string text;
        std::string delimiters;
        std::vector<std::string> pieces;
    };
    // A delimiter ends a piece, so one at the end adds no empty piece, while "," alone gives one.
    // Runs are not merged: three blanks after HIDD_A leave two empty pieces. Each character of the
    // delimiters cuts by itself.
    const std::vector<Case> cases = {
        {"a,b,,c,", ",", {"a", "b", "", "c"}},
        {",a", ",", {"", "a"}},
        {"abc", ",", {"abc"}},
        {"", ",", {}},
        {",", ",", {""}},
        {"line 1\nline 2\n", "\n", {"line 1", "line 2"}},
        {"a;b,c", ",;", {"a", "b", "c"}},
        {"#define HIDD_A   0x1", " ", {"#define", "HIDD_A", "", "", "0x1"}},
        {"#define HIDD_A\t0x1", " ", {"#define", "HIDD_A\t0x1"}},
    };
    for (const Case& c : cases) {
        CLineList list;
        // Must be gone afterwards: Split replaces the lines, where ReadLines adds to them.
        list.Append("old");
        list.Split(c.text, c.delimiters);
        EXPECT_EQ(LinesOf(list), c.pieces) << "'" << c.text << "'";
    }
}

TEST(LineListArray, InsertReplaceAndRemove) {
    CLineList list = ListOf({"a", "c"});
    list.InsertAt(1, "b");
    // By now the list holds three lines, so index 3 equals the count and the insertion lands at
    // the end.
    list.InsertAt(3, "d");
    list.InsertAt(0, "_");
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"_", "a", "b", "c", "d"}));
    list.SetAt(0, "z");
    EXPECT_EQ(list.At(0), "z");
    list.RemoveAll();
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
