// The folder search that both platforms share: the wildcard, the choice and the order of the
// names; folder_search_*.cpp lists the folder.

#include <algorithm>
#include <cstdint>

#include "support/folder_listing.h"
#include "support/folder_search.h"

namespace {

int CompareFolded(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z')
            x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

/// The first eight bytes of `name`, folded, as a number that orders as CompareFolded orders
/// the names (a shorter name is padded with zero bytes, which sort first).
std::uint64_t FoldedPrefix(const std::string& name) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < sizeof prefix; ++i) {
        unsigned char c = i < name.size() ? static_cast<unsigned char>(name[i]) : 0;
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 'a' + 'A');
        prefix = (prefix << 8) | c;
    }
    return prefix;
}

}  // namespace

void SortAsListed(std::vector<std::string>& names) {
    // A folder of thousands of pages is sorted on every refresh. Most names differ in their
    // first bytes, so small keys holding those are sorted, and only names whose keys tie are
    // compared in full; moving the keys is also cheaper than moving the names.
    struct Key {
        std::uint64_t prefix;
        std::size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        keys.push_back({FoldedPrefix(names[i]), i});
    }
    std::sort(keys.begin(), keys.end(), [&names](const Key& a, const Key& b) {
        if (a.prefix != b.prefix) {
            return a.prefix < b.prefix;
        }
        const int folded = CompareFolded(names[a.index], names[b.index]);
        return folded != 0 ? folded < 0 : names[a.index] < names[b.index];
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const Key& key : keys) {
        sorted.push_back(std::move(names[key.index]));
    }
    names = std::move(sorted);
}

std::vector<std::string> SearchFolder(const std::string& folder, std::string_view wildcard) {
    return SearchFolder(folder, wildcard, [](std::string_view, bool) { return true; });
}

std::vector<std::string> SearchFolder(const std::string& folder, std::string_view wildcard,
                                      const FolderEntryFilter& keep) {
    std::vector<std::string> names;
    ListFolder(folder, [&](std::string_view name, bool maybeLink) {
        if (MatchesWildcard(name, wildcard) && keep(name, maybeLink)) {
            names.emplace_back(name);
        }
    });
    SortAsListed(names);
    return names;
}
