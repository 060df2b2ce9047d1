#pragma once

#include <cstdint>
#include <string>

/// An advisory lock that the tool's writers of one folder take in turn, held for the object's
/// life, so that two of them (the window and quillory-cli, two quillory-cli runs) never rewrite
/// the folder's files at the same time. It is the folder's own, which renaming files over others
/// in it never replaces, and it leaves nothing behind. Programs that ignore it are not held
/// back, and neither is a writer that found no lock on this file system: the writers' check that
/// a file is unchanged since they read it keeps most of their changes then. A writer that waited
/// a few seconds for it in vain writes nothing (Busy): two writers without it lose updates.
class CFolderLock {
public:
    /// `folder` is the folder's path, with or without a separator at its end; empty is the
    /// current folder.
    explicit CFolderLock(const std::string& folder);
    ~CFolderLock();
    CFolderLock(const CFolderLock&) = delete;
    CFolderLock& operator=(const CFolderLock&) = delete;

    /// Whether the lock is held (for tests).
    bool Held() const { return held_; }
    /// Whether another holds the lock and did not let it go within the wait, so that the writer
    /// must not write; false where there is no lock to take (Held() false too).
    bool Busy() const { return busy_; }

private:
    /// What holds the lock: the open folder's descriptor (Linux), a named mutex (Windows); -1
    /// for none.
    std::intptr_t handle_ = -1;
    bool held_ = false;
    bool busy_ = false;
};
