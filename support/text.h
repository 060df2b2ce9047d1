#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

/// Replaces every `from` in `text` by `to`, left to right. Scanning goes on after each inserted
/// text, so a replacement is never replaced again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

/// `c` with an ASCII small letter made a capital, as Windows folds names and help IDs.
inline char FoldedLetter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// `text` with its ASCII small letters made capitals.
std::string FoldedText(std::string text);

/// Whether `a` and `b` are the same when ASCII letter case is ignored.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

/// Hashes std::string and std::string_view alike, so that a hashed container of texts is
/// searched for a view without making a copy of it.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>()(text);
    }
};
