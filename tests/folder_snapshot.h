#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <map>
#include <string>
#include <vector>

#include "support/file_io.h"

/// What a folder holds, entry by entry, without following links: a file's bytes, a link's
/// target, a sub-folder's own snapshot. Two snapshots are equal when nothing in the folder
/// changed, so a test can tell that nothing was lost, and that no stray file was left.
using FolderSnapshot = std::map<std::string, std::string>;

/// The snapshot of `folder` (ending with a separator); sub-folders are taken in as far as
/// `depth` levels below it. Names are bytes as the system gives them.
inline FolderSnapshot TakeSnapshot(const std::string& folder, int depth = 2) {
    FolderSnapshot entries;
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return entries;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(listing);
    for (const std::string& name : names) {
        const std::string path = folder + name;
        struct stat info {};
        std::string& described = entries[name];
        if (::lstat(path.c_str(), &info) != 0) {
            described = "<gone>";
        } else if (S_ISLNK(info.st_mode)) {
            std::vector<char> target(static_cast<std::size_t>(info.st_size) + 1);
            const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
            described = "<link> " + std::string(target.data(), length > 0 ? length : 0);
        } else if (S_ISDIR(info.st_mode)) {
            described = "<folder>";
            if (depth > 0) {
                for (const auto& [inner, what] : TakeSnapshot(path + "/", depth - 1)) {
                    entries[name + "/" + inner] = what;
                }
            }
        } else {
            std::string error;
            if (!ReadWholeFile(path, described, error)) {
                described = "<unreadable> " + error;
            }
        }
    }
    return entries;
}
