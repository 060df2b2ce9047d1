#pragma once

#include <cstdint>
#include <string>

/// What the file system tells of one file, enough to notice any change to it.
struct FileStatus {
    bool isDirectory = false;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;  ///< last modification, seconds since 1970 (UTC)
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;  ///< last status change (content, rename, rights)
    std::int64_t changedNanoseconds = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileStatus&) const = default;
};

/// Asks for the status of the file or folder at `path`, following symbolic links.
/// Returns false, leaving `status` alone, when there is nothing there (or it cannot be reached).
bool QueryFileStatus(const std::string& path, FileStatus& status);

/// Whether a file or folder exists at `path`.
bool FileExists(const std::string& path);
