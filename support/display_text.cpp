#include "support/display_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; its five unassigned bytes there are
// shown as the C1 controls of the same value, as Windows' own conversion does.
constexpr std::array<std::uint16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

/// What a terminal shows in place of a control character.
constexpr std::uint32_t kReplacement = 0xFFFD;

/// Ranges of code points, first and last.
struct CodeRange {
    std::uint32_t first;
    std::uint32_t last;
};

/// Characters that take two columns: the wide and full-width ranges of Unicode's East Asian
/// widths that terminals draw so (Hangul, CJK, Kana, full-width forms, emoji).
constexpr std::array<CodeRange, 17> kWide = {{{0x1100, 0x115F},
                                              {0x231A, 0x231B},
                                              {0x2329, 0x232A},
                                              {0x2E80, 0x303E},
                                              {0x3041, 0x33FF},
                                              {0x3400, 0x4DBF},
                                              {0x4E00, 0x9FFF},
                                              {0xA000, 0xA4CF},
                                              {0xAC00, 0xD7A3},
                                              {0xF900, 0xFAFF},
                                              {0xFE30, 0xFE4F},
                                              {0xFF00, 0xFF60},
                                              {0xFFE0, 0xFFE6},
                                              {0x1F300, 0x1F64F},
                                              {0x1F900, 0x1F9FF},
                                              {0x20000, 0x2FFFD},
                                              {0x30000, 0x3FFFD}}};

/// Characters that take no column: combining marks and zero-width characters.
constexpr std::array<CodeRange, 8> kZeroWidth = {{{0x0300, 0x036F},
                                                  {0x0483, 0x0489},
                                                  {0x0591, 0x05BD},
                                                  {0x061C, 0x061C},
                                                  {0x200B, 0x200F},
                                                  {0x20D0, 0x20FF},
                                                  {0xFE00, 0xFE0F},
                                                  {0xFE20, 0xFE2F}}};

template <std::size_t N>
bool InRanges(std::uint32_t codePoint, const std::array<CodeRange, N>& ranges) {
    for (const CodeRange& range : ranges) {
        if (codePoint >= range.first && codePoint <= range.last) {
            return true;
        }
    }
    return false;
}

/// How many bytes the UTF-8 character that starts with `lead` takes.
std::size_t Utf8Length(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

/// Calls `visit(codePoint)` for each character of the valid UTF-8 text `text`.
template <typename Visit>
void ForEachCodePoint(std::string_view text, Visit&& visit) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = Utf8Length(lead);
        std::uint32_t codePoint = length == 1   ? lead
                                  : length == 2 ? lead & 0x1Fu
                                  : length == 3 ? lead & 0x0Fu
                                                : lead & 0x07u;
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        visit(codePoint);
        i += length;
    }
}

// The reverse of the decoding above: U+00E9 becomes C3 A9. Surrogates and values past U+10FFFF are
// not checked for, so callers must not pass them.
void AppendUtf8(std::string& text, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        // C0 and C1 are left out because they could only start overlong forms of ASCII, which is
        // why the overlong test below needs no case for two bytes. Leads above F4 would pass
        // U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // A character cut off by the end of the bytes makes them invalid, and the loop below may
        // then read `length` bytes without a further check.
        if (i + length > bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // These faults show only in the finished value: E0 80 AF decodes to 0x2F, which fits one
        // byte, ED A0 80 to the surrogate 0xD800, and F4 90 80 80 to 0x110000.
        const bool overlong =
            (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
        if (overlong || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string DisplayUtf8(std::string_view bytes, CodePage codePage) {
    std::string text;
    // A double-byte code page's text is often valid UTF-8 by chance; a single-byte one's
    // hardly ever is, so there valid UTF-8 was written as UTF-8.
    const bool doubleByte = IsDoubleByteCodePage(codePage);
    if (doubleByte && DecodeCodePage(bytes, codePage, text)) {
        return text;
    }
    if (IsValidUtf8(bytes)) {
        return std::string(bytes);
    }
    if (!doubleByte && codePage != kNoCodePage && codePage != 1252 &&
        DecodeCodePage(bytes, codePage, text)) {
        return text;
    }
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        AppendUtf8(text, byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : byte);
    }
    return text;
}

bool IsTerminalControl(std::uint32_t codePoint) {
    // Besides the C0 and C1 controls: the embeddings, overrides and isolates, which reorder
    // what follows them on the line, and the line and paragraph separators, which some
    // terminals take for a new line. The joiners and the directional marks carry no reach.
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) ||
           (codePoint >= 0x202A && codePoint <= 0x202E) ||
           (codePoint >= 0x2066 && codePoint <= 0x2069) || codePoint == 0x2028 ||
           codePoint == 0x2029;
}

std::string ReplacedTerminalControls(std::string_view utf8,
                                     const std::function<std::string(std::uint32_t)>& shown) {
    std::string text;
    text.reserve(utf8.size());
    std::size_t copied = 0;
    std::size_t at = 0;
    ForEachCodePoint(utf8, [&](std::uint32_t codePoint) {
        const std::size_t length = Utf8Length(static_cast<unsigned char>(utf8[at]));
        if (IsTerminalControl(codePoint)) {
            text.append(utf8.substr(copied, at - copied));
            text += shown(codePoint);
            copied = std::min(at + length, utf8.size());
        }
        at += length;
    });
    text.append(utf8.substr(std::min(copied, utf8.size())));
    return text;
}

std::string TerminalText(std::string_view bytes, CodePage codePage) {
    std::string replacement;
    AppendUtf8(replacement, kReplacement);
    return ReplacedTerminalControls(DisplayUtf8(bytes, codePage),
                                    [&replacement](std::uint32_t) { return replacement; });
}

std::size_t TerminalColumns(std::string_view text) {
    std::size_t columns = 0;
    ForEachCodePoint(text, [&columns](std::uint32_t codePoint) {
        // "e", U+0301 and U+65E5 take 1 + 0 + 2 = 3 columns. A control character counts as one,
        // the same as the U+FFFD that TerminalText puts in its place.
        columns += InRanges(codePoint, kZeroWidth) ? 0 : InRanges(codePoint, kWide) ? 2 : 1;
    });
    return columns;
}
