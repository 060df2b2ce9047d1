/*
 * Checks how CodePageOfLanguageOption maps the LCID at the start of a language value to a code
 * page, and which code pages IsDoubleByteCodePage accepts. Both are run over tables of independent
 * cases.
 */
#include "support/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodePageOfLanguageOption, TakesTheAnsiCodePageOfTheLcidThatStartsTheValue) {
    struct Case {
        const char* value;
        CodePage codePage;
    };
    // The whole LCID decides, not the language alone: 0x804 gives 936 but 0x404 gives 950, and
    // 0x41A gives 1250 but 0xC1A gives 1251. A number too long for an LCID, 0x100000804, gives
    // kNoCodePage and is not cut down to 0x804.
    const Case cases[] = {
        {"0x804 Chinese (PRC)", 936},
        {"0x404 Chinese (Taiwan)", 950},
        {"0xC04", 950},
        {"0x411 Japanese", 932},
        {"0x412 Korean", 949},
        {"0x419 Russian", 1251},
        {"0x422 Ukrainian", 1251},
        {"0x405 Czech", 1250},
        {"0x415 Polish", 1250},
        {"0x41A Croatian", 1250},
        {"0xC1A Serbian (Cyrillic)", 1251},
        {"0x408 Greek", 1253},
        {"0x41F Turkish", 1254},
        {"0x40D Hebrew", 1255},
        {"0x401 Arabic (Saudi Arabia)", 1256},
        {"0x41E Thai", 874},
        {"0x409 English (United States)", 1252},
        {"0x407 German (Germany)", 1252},
        {"0x0809", 1252},
        {"  0X804", 936},
        {"0x00000804", 936},
        {"", kNoCodePage},
        {"English (United States)", kNoCodePage},
        {"0x", kNoCodePage},
        {"804", kNoCodePage},
        {"0x7F", kNoCodePage},
        {"0x100000804", kNoCodePage},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePageOfLanguageOption(c.value), c.codePage) << c.value;
    }
}

TEST(IsDoubleByteCodePage, HoldsForTheFourEastAsianCodePagesAlone) {
    for (const CodePage codePage : {932u, 936u, 949u, 950u}) {
        EXPECT_TRUE(IsDoubleByteCodePage(codePage)) << codePage;
    }
    // 65001 is UTF-8, which is multi-byte but not double-byte.
    for (const CodePage codePage : {kNoCodePage, 874u, 1250u, 1251u, 1252u, 65001u}) {
        EXPECT_FALSE(IsDoubleByteCodePage(codePage)) << codePage;
    }
}

}  // namespace
