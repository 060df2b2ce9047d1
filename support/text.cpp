/*
 * Text helpers that fold ASCII letters only, independent of the locale.
 */
#include "support/text.h"

#include <algorithm>

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Empty text is found at every position, so the loop below would never end.
    if (from.empty()) {
        return;
    }
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string FoldedText(std::string text) {
    for (char& c : text) {
        c = FoldedLetter(c);
    }
    return text;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldedLetter(x) == FoldedLetter(y);
           });
}
