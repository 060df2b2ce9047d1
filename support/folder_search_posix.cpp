/*
 * Walks a folder with readdir and hands its entries, unsorted, to the caller's visitor; a folder
 * that cannot be opened yields none.
 */
#include <dirent.h>

#include <cstring>

#include "support/folder_listing.h"
#include "support/folder_search.h"

void ListFolder(const std::string& folder,
                const std::function<void(std::string_view name, bool maybeLink)>& visit) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) {
            // The name lies in readdir's buffer, so a visitor that keeps it must copy it.
            visit(name, entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN);
        }
    }
    ::closedir(listing);
}

bool FileSystemIgnoresCase() {
    return false;
}
