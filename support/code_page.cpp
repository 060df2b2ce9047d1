#include "support/code_page.h"

#include <array>
#include <cstdint>

namespace {

struct LanguageCodePage {
    unsigned language;
    CodePage codePage;
};

/// Whole LCIDs whose code page is not that of their primary language: the sublanguages of
/// Chinese, and the Cyrillic or Latin forms of languages written both ways.
constexpr std::array<LanguageCodePage, 11> kByLcid = {{
    {0x0804, 936},   // Chinese (PRC)
    {0x1004, 936},   // Chinese (Singapore)
    {0x0404, 950},   // Chinese (Taiwan)
    {0x0C04, 950},   // Chinese (Hong Kong)
    {0x1404, 950},   // Chinese (Macao)
    {0x041A, 1250},  // Croatian
    {0x081A, 1250},  // Serbian (Latin)
    {0x0C1A, 1251},  // Serbian (Cyrillic)
    {0x082C, 1251},  // Azeri (Cyrillic)
    {0x0843, 1251},  // Uzbek (Cyrillic)
    {0x101A, 1250},  // Croatian (Bosnia)
}};

/// Primary language IDs (the low ten bits of an LCID) and their ANSI code page.
constexpr std::array<LanguageCodePage, 58> kByPrimaryLanguage = {{
    {0x01, 1256}, {0x02, 1251}, {0x03, 1252}, {0x04, 936},  {0x05, 1250}, {0x06, 1252},
    {0x07, 1252}, {0x08, 1253}, {0x09, 1252}, {0x0A, 1252}, {0x0B, 1252}, {0x0C, 1252},
    {0x0D, 1255}, {0x0E, 1250}, {0x0F, 1252}, {0x10, 1252}, {0x11, 932},  {0x12, 949},
    {0x13, 1252}, {0x14, 1252}, {0x15, 1250}, {0x16, 1252}, {0x18, 1250}, {0x19, 1251},
    {0x1A, 1250}, {0x1B, 1250}, {0x1C, 1250}, {0x1D, 1252}, {0x1E, 874},  {0x1F, 1254},
    {0x20, 1256}, {0x21, 1252}, {0x22, 1251}, {0x23, 1251}, {0x24, 1250}, {0x25, 1257},
    {0x26, 1257}, {0x27, 1257}, {0x29, 1256}, {0x2A, 1258}, {0x2C, 1254}, {0x2D, 1252},
    {0x2F, 1251}, {0x36, 1252}, {0x38, 1252}, {0x3E, 1252}, {0x3F, 1251}, {0x40, 1251},
    {0x41, 1252}, {0x43, 1254}, {0x44, 1251}, {0x50, 1251}, {0x56, 1252}, {0x3A, 1252},
    {0x37, 1252}, {0x52, 1252}, {0x62, 1252}, {0x6E, 1252},
}};

template <std::size_t N>
CodePage Find(const std::array<LanguageCodePage, N>& table, unsigned language) {
    for (const LanguageCodePage& row : table) {
        if (row.language == language) {
            return row.codePage;
        }
    }
    return kNoCodePage;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

CodePage AnsiCodePageOfLanguage(unsigned lcid) {
    const CodePage exact = Find(kByLcid, lcid);
    return exact != kNoCodePage ? exact : Find(kByPrimaryLanguage, lcid & 0x3FFu);
}

CodePage CodePageOfLanguageOption(std::string_view value) {
    std::size_t i = value.find_first_not_of(" \t");
    if (i == std::string_view::npos || value.size() - i < 3 || value[i] != '0' ||
        (value[i + 1] != 'x' && value[i + 1] != 'X')) {
        return kNoCodePage;
    }
    i += 2;
    std::uint32_t lcid = 0;
    std::size_t digits = 0;
    // An LCID has at most eight hex digits; more would be no LCID at all.
    for (; i < value.size() && HexDigit(value[i]) >= 0; ++i, ++digits) {
        if (digits == 8) {
            return kNoCodePage;
        }
        lcid = lcid * 16 + static_cast<std::uint32_t>(HexDigit(value[i]));
    }
    return digits == 0 ? kNoCodePage : AnsiCodePageOfLanguage(lcid);
}

bool IsDoubleByteCodePage(CodePage codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}
