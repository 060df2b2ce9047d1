/*
 * Checks how raw bytes become text that can be shown, with tables of labelled cases run through
 * DisplayUtf8 and TerminalText. The first two tests fix the decoding: when bytes are kept as UTF-8
 * and when they are converted, with and without a code page. The last test covers what
 * TerminalText adds, the replacement of control and reordering characters, and hands its result to
 * TerminalColumns to check the width. Expected texts are spelled as UTF-8 bytes in escapes.
 */
#include "support/display_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DisplayUtf8, KeepsUtf8AndReadsEverythingElseAsWindows1252) {
    struct Case {
        const char* label;
        std::string bytes;
        std::string shown;
    };
    // Bytes that do not form valid UTF-8 are read one by one as Windows-1252. The surrogate ED A0
    // 80 therefore comes out as three characters: U+00ED, U+00A0 and the euro sign. The unassigned
    // byte 81 is not dropped but becomes U+0081, which is C2 81 in UTF-8.
    const std::vector<Case> cases = {
        {"ASCII", "About", "About"},
        {"UTF-8", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
         "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"1252 letter", "caf\xE9", "caf\xC3\xA9"},
        {"1252 dash and euro", "a \x96 \x80", "a \xE2\x80\x93 \xE2\x82\xAC"},
        {"1252 unassigned byte", "\x81", "\xC2\x81"},
        {"overlong UTF-8 is not UTF-8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"surrogate is not UTF-8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"cut UTF-8 is not UTF-8", "\xC3", "\xC3\x83"},
        {"NUL bytes stay", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayUtf8(c.bytes), c.shown) << c.label;
        // The result has to be valid UTF-8 even where the input is not.
        EXPECT_TRUE(IsValidUtf8(DisplayUtf8(c.bytes))) << c.label;
    }
}

TEST(DisplayUtf8, ReadsTheBytesInTheCodePageOfTheProjectsLanguage) {
    struct Case {
        const char* label;
        std::string bytes;
        CodePage codePage;
        std::string shown;
    };
    const std::string replacement = "\xEF\xBF\xBD";
    // Under a double-byte code page the code page wins over UTF-8: C3 A9 is also a valid UTF-8
    // letter, but under 936 it becomes one Chinese character. Under a single-byte code page valid
    // UTF-8 wins, so D0 9C under 1251 stays as it is.
    const std::vector<Case> cases = {
        {"GBK", "\xB8\xC5\xCA\xF6", 936, "\xE6\xA6\x82\xE8\xBF\xB0"},
        {"GBK that is valid UTF-8 too", "\xC3\xA9", 936, "\xE8\x8C\x85"},
        {"Big5", "\xA4\xA4\xA4\xE5", 950, "\xE4\xB8\xAD\xE6\x96\x87"},
        {"Shift JIS", "\x93\xFA\x96\x7B", 932, "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"Korean", "\xC7\xD1\xB1\xB9", 949, "\xED\x95\x9C\xEA\xB5\xAD"},
        {"ASCII in a double-byte code page", "About", 936, "About"},
        {"Cyrillic", "\xCC\xE5\xED\xFE", 1251, "\xD0\x9C\xD0\xB5\xD0\xBD\xD1\x8E"},
        {"Central European", "\xB9\xE6", 1250, "\xC4\x85\xC4\x87"},
        {"UTF-8 in a single-byte code page stays UTF-8", "\xD0\x9C", 1251, "\xD0\x9C"},
        {"Western", "caf\xE9 \x80", 1252, "caf\xC3\xA9 \xE2\x82\xAC"},
        {"no code page", "caf\xE9", kNoCodePage, "caf\xC3\xA9"},
        {"a lead byte cut off at the end", "A\xB8", 936, "A" + replacement},
        {"a code page the system cannot convert reads as Windows-1252", "caf\xE9", 777,
         "caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayUtf8(c.bytes, c.codePage), c.shown) << c.label;
    }
    // A terminal gets the same decoding.
    EXPECT_EQ(TerminalText("\xB8\xC5\xCA\xF6", 936), "\xE6\xA6\x82\xE8\xBF\xB0");
}

TEST(TerminalText, DecodesAsTheWindowAndShowsNoControlCharacter) {
    struct Case {
        const char* label;
        std::string bytes;
        std::string shown;
        // Counts terminal cells, not bytes or characters: the nine bytes of the "UTF-8 letter and
        // euro" case take 6, a wide character takes 2 and a combining accent 0.
        std::size_t columns;
    };
    const std::string replacement = "\xEF\xBF\xBD";
    // Characters are judged after decoding, so the single byte 81 is replaced because it decodes
    // to the control U+0081. Each one replaced leaves one replacement character of one column: the
    // escape sequence gives 1 + 8 + 1 = 10.
    const std::vector<Case> cases = {
        {"ASCII", "About", "About", 5},
        {"UTF-8 letter and euro", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC", 6},
        {"1252 dash", "a \x96 b", "a \xE2\x80\x93 b", 5},
        {"an escape sequence", "\x1B]0;owned\x07", replacement + "]0;owned" + replacement, 10},
        {"tab, CR and NUL", std::string("a\tb\r\0", 5),
         "a" + replacement + "b" + replacement + replacement, 5},
        {"DEL", "a\x7F", "a" + replacement, 2},
        {"a C1 control in UTF-8",
         "\xC2\x9B"
         "2J",
         replacement + "2J", 3},
        {"a 1252 byte that reads as a C1 control", "\x81x", replacement + "x", 2},
        {"a 1252 byte that reads as DCS", "\x90q", replacement + "q", 2},
        {"embeddings and overrides",
         "\xE2\x80\xAA\xE2\x80\xAB"
         "a\xE2\x80\xAC\xE2\x80\xAD\xE2\x80\xAE",
         replacement + replacement + "a" + replacement + replacement + replacement, 6},
        {"isolates", "\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9",
         replacement + replacement + replacement + replacement, 4},
        {"line and paragraph separators",
         "a\xE2\x80\xA8"
         "b\xE2\x80\xA9",
         "a" + replacement + "b" + replacement, 4},
        {"joiners and marks that scripts need",
         "\xE0\xA4\x95\xE2\x80\x8D\xE2\x80\x8C\xE2\x80\x8E\xE2\x80\x8F\xD8\xB9\xD8\x9C",
         "\xE0\xA4\x95\xE2\x80\x8D\xE2\x80\x8C\xE2\x80\x8E\xE2\x80\x8F\xD8\xB9\xD8\x9C", 2},
        {"a character next to the reordering ones", "\xE2\x80\xA7\xE2\x81\xA5\xE2\x81\xAA",
         "\xE2\x80\xA7\xE2\x81\xA5\xE2\x81\xAA", 3},
        {"wide CJK and a full-width letter", "\xE6\xBC\xA2\xEF\xBC\xA1", "\xE6\xBC\xA2\xEF\xBC\xA1",
         4},
        {"an emoji", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", 2},
        {"a combining accent", "e\xCC\x81", "e\xCC\x81", 1},
        {"empty", "", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TerminalText(c.bytes), c.shown) << c.label;
        // The width is taken from the text as it will be printed, after the replacements.
        EXPECT_EQ(TerminalColumns(TerminalText(c.bytes)), c.columns) << c.label;
    }
}

}  // namespace
