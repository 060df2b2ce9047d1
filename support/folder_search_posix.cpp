#include <dirent.h>

#include <cstring>

#include "support/folder_search.h"

std::vector<std::string> SearchFolder(const std::string& folder, std::string_view wildcard) {
    return SearchFolder(folder, wildcard, [](std::string_view, bool) { return true; });
}

std::vector<std::string> SearchFolder(const std::string& folder, std::string_view wildcard,
                                      const FolderEntryFilter& keep) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        const bool maybeLink = entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN;
        if (MatchesWildcard(name, wildcard) && keep(name, maybeLink)) {
            names.emplace_back(name);
        }
    }
    ::closedir(listing);
    SortAsListed(names);
    return names;
}
