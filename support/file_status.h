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
    std::uint64_t links = 0;  ///< the file's hard links (names); 0 where the system does not tell

    bool operator==(const FileStatus&) const = default;
};

/// Asks for the status of the file or folder at `path`, following symbolic links.
/// Returns false, leaving `status` alone, when there is nothing there (or it cannot be reached).
bool QueryFileStatus(const std::string& path, FileStatus& status);

/// Whether a file or folder exists at `path`.
bool FileExists(const std::string& path);

/// One folder held open, in which entries are looked up by their names: asking for the status
/// of thousands of pages of one folder then spares the system a walk of the folder's own path
/// for each. The handle names the folder that was there when it was made, so it is made again
/// for each round of look-ups rather than kept.
class CFolderHandle {
public:
    /// `folder` ends with a separator; the empty text stands for the current folder.
    explicit CFolderHandle(std::string folder);
    ~CFolderHandle();
    CFolderHandle(const CFolderHandle&) = delete;
    CFolderHandle& operator=(const CFolderHandle&) = delete;

    /// What QueryFileStatus(folder + name, status) does, with the same result.
    bool QueryStatus(const std::string& name, FileStatus& status) const;
    /// What ReadWholeFile(JoinWithSeparator(folder, name), bytes, error) does, with the same
    /// result and the same file-error text (defined beside ReadWholeFile).
    bool ReadFile(const std::string& name, std::string& bytes, std::string& error) const;
    /// What ReadFile does when it succeeds; false, with no text made (so that threads may call
    /// it side by side), when it fails or cannot be done in the folder held open.
    bool TryReadFile(const std::string& name, std::string& bytes) const;
    /// Whether the entry `name` of the folder may be a symbolic link: it is one, or it cannot
    /// be looked at without following it. False when there is no such entry.
    bool MayBeLink(const std::string& name) const;

private:
    std::string folder_;
    int handle_ = -1;  ///< the open folder, or -1: the look-ups then go by the whole path
};
