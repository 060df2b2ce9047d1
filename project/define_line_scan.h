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

/// Where the last blanks of `text` start: text.size() when it does not end with one.
inline std::size_t TrailingBlanksStart(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1])) {
        --end;
    }
    return end;
}
