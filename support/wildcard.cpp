#include "support/folder_search.h"

namespace {

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool MatchesWildcard(std::string_view name, std::string_view wildcard) {
    // Greedy matching with one backtracking point: the last '*' seen is widened by one
    // character whenever the rest fails, which is linear for the patterns used here.
    std::size_t n = 0;
    std::size_t w = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (w < wildcard.size() && wildcard[w] == '*') {
            starAt = w++;
            resumeAt = n;
        } else if (w < wildcard.size() &&
                   (wildcard[w] == '?' || FoldCase(wildcard[w]) == FoldCase(name[n]))) {
            ++w;
            ++n;
        } else if (starAt != std::string_view::npos) {
            w = starAt + 1;
            n = ++resumeAt;
            // The star widens until the name reaches the letter that follows it, which a folder
            // search of "*.ht*" over thousands of names would otherwise try at every character.
            if (w < wildcard.size() && wildcard[w] != '?' && wildcard[w] != '*') {
                const char next = FoldCase(wildcard[w]);
                while (n < name.size() && FoldCase(name[n]) != next) {
                    ++n;
                }
                resumeAt = n;
            }
        } else {
            return false;
        }
    }
    while (w < wildcard.size() && wildcard[w] == '*') {
        ++w;
    }
    return w == wildcard.size();
}
