#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <system_error>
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
    std::error_code error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    for (const std::string& name : names) {
        const std::string path = folder + name;
        std::string& described = entries[name];
        const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
        if (error || !std::filesystem::exists(status)) {
            described = "<gone>";
        } else if (std::filesystem::is_symlink(status)) {
            described = "<link> " + std::filesystem::read_symlink(path, error).string();
        } else if (std::filesystem::is_directory(status)) {
            described = "<folder>";
            if (depth > 0) {
                for (const auto& [inner, what] : TakeSnapshot(path + "/", depth - 1)) {
                    entries[name + "/" + inner] = what;
                }
            }
        } else {
            std::string unread;
            if (!ReadWholeFile(path, described, unread)) {
                described = "<unreadable> " + unread;
            }
        }
    }
    return entries;
}
