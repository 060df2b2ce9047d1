#pragma once

#include <cstdint>
#include <string>

// Plain file access for the checks: the standard library's and the system's own calls, never
// the tool's file code, so that a check of that code does not take its word for what a file holds.

/// The bytes of the file at `path` into `bytes`; false when there is no such file or it cannot
/// be read.
bool ReadBytes(const std::string& path, std::string& bytes);

/// The bytes of the file at `path`; empty when it cannot be read.
std::string ReadBytes(const std::string& path);

/// Sets the access and modification times of the file at `path` to `seconds` since 1970;
/// false when that failed.
bool SetFileTimes(const std::string& path, std::int64_t seconds);

/// Makes the folder `path`, its parent being there; false when that failed (it exists already).
bool MakeFolder(const std::string& path);

/// Whether this system makes symbolic links that its file calls follow: Linux does; Windows does
/// where the user may make them (Wine's links are never seen).
bool SystemMakesSymbolicLinks();

/// Makes `path` a symbolic link to `target` (relative to the link's folder); false when that
/// failed.
bool MakeSymbolicLink(const std::string& target, const std::string& path);

/// Renames the file `from` to `to`, replacing what is there, as another program would replace a
/// file by a new one; false when that failed.
bool RenameOver(const std::string& from, const std::string& to);

/// The last modification of the file at `path` in nanoseconds since 1970, as exact as the file
/// system keeps it; -1 when there is no such file.
std::int64_t ModificationTime(const std::string& path);

/// While it lives, the file at `path` cannot be opened for reading: its permissions are taken
/// away (Linux) or another handle holds it without sharing it (Windows). Root reads any file on
/// Linux, so Holds() tells whether it worked.
class CUnreadableFile {
public:
    explicit CUnreadableFile(const std::string& path);
    ~CUnreadableFile();
    CUnreadableFile(const CUnreadableFile&) = delete;
    CUnreadableFile& operator=(const CUnreadableFile&) = delete;

    bool Holds() const { return holds_; }

private:
    std::string path_;
    /// What gives the file back: its permission bits before (Linux), the holding handle
    /// (Windows).
    std::intptr_t held_ = -1;
    bool holds_ = false;
};

/// Whether this system has FIFOs (named pipes in the file system): Linux does, Windows does not.
bool SystemHasFifos();

/// Makes the FIFO `path`; false when that failed (or the system has none).
bool MakeFifo(const std::string& path);

/// Puts a socket at `path`, as a running program leaves one; false when that failed (the path
/// is too long for a socket's address, or the system is Windows, whose tests need none).
bool MakeSocket(const std::string& path);

/// While it lives, the folder `folder` takes no new files: its write permission is taken away.
/// Holds() tells whether that stops a writer: not root's on Linux, and never on Windows, whose
/// folders have no such permission bit.
class CReadOnlyFolder {
public:
    explicit CReadOnlyFolder(const std::string& folder);
    ~CReadOnlyFolder();
    CReadOnlyFolder(const CReadOnlyFolder&) = delete;
    CReadOnlyFolder& operator=(const CReadOnlyFolder&) = delete;

    bool Holds() const { return holds_; }

private:
    std::string folder_;
    bool holds_ = false;
};
