#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// What the readers of resource.h and of the help-ID header share: both go through every line
// of a file of tens of thousands of "#define" lines, whose names are padded with runs of
// blanks, so the scans look at eight bytes at a time where they can (a search for one of a set
// of characters costs a call a character).

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

/// Whether `c` may stand in a C name: a letter, a digit or '_'.
constexpr bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

namespace define_line_scan {

constexpr std::size_t kWordSize = sizeof(std::uint64_t);
constexpr std::uint64_t kLowBits = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

/// The eight bytes of `text` from `at`.
inline std::uint64_t WordAt(std::string_view text, std::size_t at) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, kWordSize);
    return word;
}

/// A word of eight bytes `c`.
constexpr std::uint64_t Repeated(char c) {
    return kLowBits * static_cast<unsigned char>(c);
}

/// The high bit of each zero byte of `word`: exact up to the first one in memory order, which
/// is all that FirstMarked reads.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
    return (word - kLowBits) & ~word & kHighBits;
}

/// The high bit of each byte of `word` from `low` to `high`, for a word of bytes below 0x80:
/// each byte plus (0x80 - c) reaches 0x80 exactly when it is at least c, and stays below 0x100,
/// so no byte carries into the next.
constexpr std::uint64_t BytesWithin(std::uint64_t word, char low, char high) {
    const std::uint64_t atLeastLow = (word + Repeated(static_cast<char>(0x80 - low))) & kHighBits;
    const std::uint64_t aboveHigh =
        (word + Repeated(static_cast<char>(0x80 - high - 1))) & kHighBits;
    return atLeastLow & ~aboveHigh;
}

/// The high bit of each byte of `word` that may stand in a C name.
constexpr std::uint64_t NameBytes(std::uint64_t word) {
    const std::uint64_t ascii = ~word & kHighBits;
    const std::uint64_t low = word & ~kHighBits;
    return ascii & (BytesWithin(low, 'A', 'Z') | BytesWithin(low, 'a', 'z') |
                    BytesWithin(low, '0', '9') | BytesWithin(low, '_', '_'));
}

/// The index, in memory order, of the first byte of `word` that has a bit set; `word` is not 0.
inline std::size_t FirstMarked(std::uint64_t word) {
    const int bits = std::endian::native == std::endian::little ? std::countr_zero(word)
                                                                : std::countl_zero(word);
    return static_cast<std::size_t>(bits) / 8;
}

}  // namespace define_line_scan

/// Where the first character of `text` at or after `from` that is no blank (space or tab)
/// stands; text.size() when there is none.
inline std::size_t SkipBlanks(std::string_view text, std::size_t from) {
    using namespace define_line_scan;
    while (from < text.size()) {
        if (from + kWordSize <= text.size()) {
            const std::uint64_t noSpaces = WordAt(text, from) ^ Repeated(' ');
            if (noSpaces == 0) {
                from += kWordSize;
                continue;
            }
            from += FirstMarked(noSpaces);
        }
        if (!IsBlank(text[from])) {
            return from;
        }
        ++from;
    }
    return from;
}

/// Where the first blank of `text` at or after `from` stands; text.size() when there is none.
inline std::size_t FindBlank(std::string_view text, std::size_t from) {
    using namespace define_line_scan;
    for (; from + kWordSize <= text.size(); from += kWordSize) {
        const std::uint64_t word = WordAt(text, from);
        const std::uint64_t blanks =
            ZeroBytes(word ^ Repeated(' ')) | ZeroBytes(word ^ Repeated('\t'));
        if (blanks != 0) {
            return from + FirstMarked(blanks);
        }
    }
    while (from < text.size() && !IsBlank(text[from])) {
        ++from;
    }
    return from;
}

/// Where the run of name characters (IsNameCharacter) of `text` from `from` ends.
inline std::size_t NameEnd(std::string_view text, std::size_t from) {
    using namespace define_line_scan;
    for (; from + kWordSize <= text.size(); from += kWordSize) {
        const std::uint64_t others = ~NameBytes(WordAt(text, from)) & kHighBits;
        if (others != 0) {
            return from + FirstMarked(others);
        }
    }
    while (from < text.size() && IsNameCharacter(text[from])) {
        ++from;
    }
    return from;
}

/// Where the last blanks of `text` start: text.size() when it does not end with one.
inline std::size_t TrailingBlanksStart(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1])) {
        --end;
    }
    return end;
}
