#pragma once

#include <cstdint>
#include <string>

/// A fresh folder for one fuzzing process, in memory where the system offers a RAM file system
/// (/dev/shm), so that the many small writes of a run never touch a disk. Removed with all in it
/// when the object goes; a process that crashes leaves it behind for a look at what it held.
class CFuzzFolder {
public:
    CFuzzFolder();
    ~CFuzzFolder();
    CFuzzFolder(const CFuzzFolder&) = delete;
    CFuzzFolder& operator=(const CFuzzFolder&) = delete;

    /// The folder, ending with a separator as a project folder does.
    const std::string& Path() const { return path_; }
    /// Full path of `name` inside the folder.
    std::string File(const std::string& name) const { return path_ + name; }
    /// Replaces `name` by a file holding `bytes` as they are; false when that failed.
    bool Write(const std::string& name, const std::string& bytes) const;
    /// The bytes of `name` into `bytes`; false when there is no such file or it cannot be read.
    bool Read(const std::string& name, std::string& bytes) const;
    /// Removes `name` when it is there.
    void Remove(const std::string& name) const;
    /// The inode number of `name`, which a rewrite by renaming changes; 0 when it is not there.
    std::uint64_t Inode(const std::string& name) const;

private:
    std::string path_;
};
