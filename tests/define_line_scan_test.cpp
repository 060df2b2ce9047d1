#include "project/define_line_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// The scans look at eight bytes at a time; each is held against the plain reading of its
// contract, from every place in texts whose runs end before, at and after a word's end.

std::size_t PlainSkipBlanks(std::string_view text, std::size_t from) {
    while (from < text.size() && (text[from] == ' ' || text[from] == '\t')) {
        ++from;
    }
    return from;
}

std::size_t PlainFindBlank(std::string_view text, std::size_t from) {
    while (from < text.size() && text[from] != ' ' && text[from] != '\t') {
        ++from;
    }
    return from;
}

std::size_t PlainNameEnd(std::string_view text, std::size_t from) {
    while (from < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[from]);
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_')) {
            break;
        }
        ++from;
    }
    return from;
}

TEST(DefineLineScan, EachScanEndsWhereTheCharacterByCharacterReadingEnds) {
    const std::string texts[] = {
        "",
        " ",
        "\t",
        "#define IDD_GADGET_PICK                 101\r\n",
        "#define HIDD_GADGET_PICK                        0x20065",
        "#define HID_" + std::string(37, 'C') + "\t0x10003\n",
        "        \t        x",
        "       \t",
        "IDD_A(x) 5",
        "ID_GADGET_SPIN//x",
        // Each neighbour of a name character's range, and bytes above 0x7F, whose low seven
        // bits are name characters, end a name.
        "az_AZ09@[`{/:\x7F\xC1\xE1\xB0\xDF\x80\xFF",
        "_______________________________Z",
        std::string("\0\0 \0a", 5),
    };
    for (const std::string& text : texts) {
        for (std::size_t from = 0; from <= text.size(); ++from) {
            SCOPED_TRACE(testing::Message() << '"' << text << "\" from " << from);
            EXPECT_EQ(SkipBlanks(text, from), PlainSkipBlanks(text, from));
            EXPECT_EQ(FindBlank(text, from), PlainFindBlank(text, from));
            EXPECT_EQ(NameEnd(text, from), PlainNameEnd(text, from));
        }
    }
}

TEST(DefineLineScan, EveryByteIsANameCharacterOrNotAsAloneAsInAWord) {
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        const std::string alone(1, static_cast<char>(c));
        std::string word = "ABCDEFGHIJKLMNOP";
        word[5] = static_cast<char>(c);
        EXPECT_EQ(NameEnd(alone, 0), PlainNameEnd(alone, 0));
        EXPECT_EQ(NameEnd(word, 0), PlainNameEnd(word, 0));
        EXPECT_EQ(SkipBlanks(word, 5), PlainSkipBlanks(word, 5));
        EXPECT_EQ(FindBlank(word, 0), PlainFindBlank(word, 0));
    }
}

TEST(DefineLineScan, TrailingBlanksStartAfterTheLastOtherCharacter) {
    EXPECT_EQ(TrailingBlanksStart(""), 0u);
    EXPECT_EQ(TrailingBlanksStart("0x20065"), 7u);
    EXPECT_EQ(TrailingBlanksStart("0x20065 \t "), 7u);
    EXPECT_EQ(TrailingBlanksStart(" \t"), 0u);
}

}  // namespace
