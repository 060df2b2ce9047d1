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
        EXPECT_TRUE(IsValidUtf8(DisplayUtf8(c.bytes))) << c.label;
    }
}

}  // namespace
