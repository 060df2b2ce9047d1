#include "project/indexed_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "project/line_list.h"

namespace {

/// Lines and texts over a few letters, so that the watched texts stand in many lines, inside
/// one another and as whole lines.
class CRandomLines {
public:
    explicit CRandomLines(std::uint32_t seed) : random_(seed) {}

    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

    std::string Text() {
        std::string text;
        for (int length = Below(5); length > 0; --length) {
            // Now and then a line feed, as a block of several lines put into one line has.
            text += Below(40) == 0 ? '\n' : "ab["[Below(3)];
        }
        return text;
    }

private:
    std::mt19937 random_;
};

CLineList LinesOf(const std::vector<std::string>& texts) {
    CLineList lines;
    for (const std::string& text : texts) {
        lines.Append(text);
    }
    return lines;
}

/// The lines of the file that `lines` are written as.
CLineList ReadBack(const CLineList& lines) {
    CLineList read;
    read.AppendFileLines(lines.FileBytes());
    return read;
}

/// The two lists hold the same lines, and every search asked of them answers alike.
void ExpectSameAnswers(const CIndexedLines& indexed, const CLineList& plain,
                       const std::vector<std::string>& asked, const std::string& where) {
    ASSERT_EQ(indexed.Count(), plain.Count()) << where;
    for (int index = 0; index < plain.Count(); ++index) {
        ASSERT_EQ(indexed.At(index), plain.At(index)) << where << ", line " << index;
    }
    for (const std::string& text : asked) {
        EXPECT_EQ(indexed.FindLine(text), plain.FindLine(text)) << where << ", '" << text << "'";
        for (const int start : {-1, 0, 1, plain.Count() / 2, plain.Count() - 1, plain.Count()}) {
            EXPECT_EQ(indexed.FindSubstring(text, start), plain.FindSubstring(text, start))
                << where << ", '" << text << "' from " << start;
        }
    }
}

TEST(IndexedLines, AnswersAsTheLineListDoesThroughInsertionsAndChanges) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        CRandomLines random(seed);
        std::vector<std::string> start;
        for (int count = random.Below(40); count > 0; --count) {
            start.push_back(random.Text());
        }
        // Watched texts, one given twice and the empty one among them; the asked ones add
        // texts that are not watched.
        const std::vector<std::string> watched = {"a", "[a", "ab", "", "b[b", "a"};
        std::vector<std::string> asked = watched;
        asked.insert(asked.end(), {"[", "ba", "aaaa"});

        CLineList plain = LinesOf(start);
        CLineList given = LinesOf(start);
        CIndexedLines indexed(given, watched);
        EXPECT_TRUE(given.IsEmpty());
        ExpectSameAnswers(indexed, plain, asked, "seed " + std::to_string(seed) + " at start");

        // Enough insertions at one place to cut its block more than once.
        for (int step = 0; step < 3000; ++step) {
            const std::string text = random.Text();
            const int choice = random.Below(10);
            if (choice < 6 || plain.Count() == 0) {
                const int at =
                    choice < 3 ? std::min(3, plain.Count()) : random.Below(plain.Count() + 1);
                plain.InsertAt(at, text);
                indexed.InsertAt(at, text);
            } else if (choice < 8) {
                const int at = random.Below(plain.Count());
                plain.SetAt(at, text);
                indexed.SetAt(at, text);
            } else {
                plain.Append(text);
                indexed.Append(text);
            }
            if (step % 400 == 0) {
                indexed.ReadBack();
                plain = ReadBack(plain);
            }
            if (step % 500 == 0) {
                ExpectSameAnswers(indexed, plain, asked,
                                  "seed " + std::to_string(seed) + " step " + std::to_string(step));
            }
        }
        ExpectSameAnswers(indexed, plain, asked, "seed " + std::to_string(seed) + " at end");
        CLineList back;
        back.Append("dropped");
        indexed.MoveInto(back);
        EXPECT_EQ(back.Lines(), plain.Lines()) << "seed " << seed;
    }
}

TEST(IndexedLines, ReadBackGivesTheLinesOfTheFileWrittenAndReadAgain) {
    std::string manyLines;
    for (int line = 0; line < 300; ++line) {
        // Appended piece by piece: GCC 12 warns falsely of an overlap in "text" + std::string.
        manyLines.append("a").append(std::to_string(line)).append("\n");
    }
    const std::vector<std::string> texts = {
        "a", "one\ntwo\n", "[\n", "\n", "", "x\r\ny\r", "b\rc", "a\n\nb", manyLines, "last\n"};
    CLineList plain;
    for (const std::string& text : texts) {
        plain.Append(text);
    }
    CLineList read = ReadBack(plain);

    CIndexedLines indexed(plain, {"a", "\n"});
    indexed.ReadBack();
    ExpectSameAnswers(indexed, read, {"a", "b", "\n", ""}, "read back");
    indexed.ReadBack();
    ExpectSameAnswers(indexed, read, {"a", "b", "\n", ""}, "read back twice");
}

TEST(IndexedLines, AnEmptyListTakesLinesAtItsEnd) {
    CLineList none;
    CIndexedLines indexed(none, {"[FILES]"});
    EXPECT_EQ(indexed.FindSubstring("[FILES]", 0), -1);
    indexed.Append("[FILES]");
    indexed.InsertAt(0, "x [FILES]");
    indexed.InsertAt(2, "[FILES]");
    EXPECT_EQ(indexed.FindSubstring("[FILES]", 0), 0);
    EXPECT_EQ(indexed.FindLine("[FILES]"), 1);
    EXPECT_EQ(indexed.FindSubstring("[FILES]", 2), 2);
    EXPECT_EQ(indexed.FindSubstring("[FILES]", 3), -1);
    indexed.SetAt(0, "none");
    EXPECT_EQ(indexed.FindSubstring("[FILES]", 0), 1);
}

}  // namespace
