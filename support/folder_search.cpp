// The folder search that both platforms share: the wildcard, the choice and the order of the
// names; folder_search_*.cpp lists the folder.

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include "support/file_status.h"
#include "support/folder_listing.h"
#include "support/folder_search.h"
#include "support/path.h"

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

/// The folders that a search of sub-folders has entered, by device and file number.
using EnteredFolders = std::set<std::pair<std::uint64_t, std::uint64_t>>;

/// Whether the folder at `path` was not entered before, which it then is; false for one that is
/// gone. A system that tells no file numbers tells no folder from another: each is new.
bool EnterFolder(const std::string& path, EnteredFolders& entered) {
    FileStatus status;
    if (!QueryFileStatus(path, status)) {
        return false;
    }
    return status.inode == 0 || entered.emplace(status.device, status.inode).second;
}

/// What an entry of a folder is to a search of sub-folders.
enum class TreeEntry { kFolder, kFile, kNone };

/// What the entry `name` of `folder`, of the kind `kind` that its listing tells, is to a search of
/// sub-folders; the entry is looked at only where the listing does not tell.
TreeEntry TreeEntryOf(const std::string& folder, std::string_view name, ListedKind kind) {
    switch (kind) {
        case ListedKind::kFolder:
            return TreeEntry::kFolder;
        case ListedKind::kOther:
            return TreeEntry::kFile;
        case ListedKind::kLink:
        case ListedKind::kUnknown:
            break;
    }
    FileStatus status;
    const std::string entry(name);
    if (!QueryFileStatus(folder + entry, status)) {
        return TreeEntry::kNone;
    }
    if (!status.isDirectory) {
        return TreeEntry::kFile;
    }
    // A link to a folder is not entered; what the listing did not tell the kind of may be a
    // folder that is none.
    return kind == ListedKind::kUnknown && !CFolderHandle(folder).MayBeLink(entry)
               ? TreeEntry::kFolder
               : TreeEntry::kNone;
}

/// Adds to `files` those files of `folder` (a path ending with a separator) that match
/// `wildcard`, named as `relative` (empty, or ending with '/') followed by their names, unless
/// `relative` is empty (the top folder's own files are not wanted); then those of its
/// sub-folders.
void SearchTree(const std::string& folder, const std::string& relative, std::string_view wildcard,
                EnteredFolders& entered, std::vector<std::string>& files) {
    std::vector<std::string> found;
    std::vector<std::string> subFolders;
    ListFolder(folder, [&](std::string_view name, ListedKind kind) {
        const bool wanted = !relative.empty() && MatchesWildcard(name, wildcard);
        // Only an entry that may be a folder, or is wanted if it is a file, is looked at.
        if (!wanted && kind != ListedKind::kFolder && kind != ListedKind::kUnknown) {
            return;
        }
        switch (TreeEntryOf(folder, name, kind)) {
            case TreeEntry::kFolder:
                subFolders.emplace_back(name);
                break;
            case TreeEntry::kFile:
                if (wanted) {
                    found.emplace_back(name);
                }
                break;
            case TreeEntry::kNone:
                break;
        }
    });
    SortAsListed(found);
    for (const std::string& name : found) {
        files.push_back(relative + name);
    }
    SortAsListed(subFolders);
    for (const std::string& name : subFolders) {
        const std::string path = folder + name;
        if (EnterFolder(path, entered)) {
            SearchTree(path + kPathSeparator, relative + name + '/', wildcard, entered, files);
        }
    }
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
    ListFolder(folder, [&](std::string_view name, ListedKind kind) {
        const bool maybeLink = kind == ListedKind::kLink || kind == ListedKind::kUnknown;
        if (MatchesWildcard(name, wildcard) && keep(name, maybeLink)) {
            names.emplace_back(name);
        }
    });
    SortAsListed(names);
    return names;
}

std::vector<std::string> SearchSubFolderFiles(const std::string& folder,
                                              std::string_view wildcard) {
    std::vector<std::string> files;
    EnteredFolders entered;
    // The empty text names no folder here, as for SearchFolder.
    if (!folder.empty() && EnterFolder(folder, entered)) {
        SearchTree(folder, {}, wildcard, entered, files);
    }
    return files;
}
