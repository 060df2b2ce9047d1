#include <dirent.h>

#include <cstring>

#include "support/folder_listing.h"
#include "support/folder_search.h"

namespace {

ListedKind KindOf(const dirent& entry) {
    switch (entry.d_type) {
        case DT_DIR:
            return ListedKind::kFolder;
        case DT_LNK:
            return ListedKind::kLink;
        case DT_UNKNOWN:
            return ListedKind::kUnknown;
        default:
            return ListedKind::kOther;
    }
}

}  // namespace

void ListFolder(const std::string& folder,
                const std::function<void(std::string_view name, ListedKind kind)>& visit) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) {
            visit(name, KindOf(*entry));
        }
    }
    ::closedir(listing);
}

bool FileSystemIgnoresCase() {
    return false;
}
