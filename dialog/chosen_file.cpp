#include "dialog/chosen_file.h"

#include "support/path.h"

ChosenFile ChosenFileOf(const std::string& path) {
    PathParts parts = SplitPath(path);
    // The folder is kept without its closing separator, except the root, which is only that.
    if (parts.directory.size() > 1) {
        parts.directory.pop_back();
    }
    return {.path = path,
            .folder = parts.drive + parts.directory,
            .baseName = parts.name,
            .extension = parts.extension};
}
