#pragma once

#include <cstdint>
#include <string>

/// A fresh folder that the object owns: made under `base` (the system's temporary folder,
/// $TMPDIR else /tmp, or GetTempPath's on Windows, when empty) with a name that starts with
/// `prefix`, and removed with everything in it when the object goes. Path() ends with a separator,
/// as a project folder does, and is empty when the folder could not be made.
class CTempFolder {
public:
    explicit CTempFolder(const std::string& prefix = "quillory-test", const std::string& base = {});
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::string& Path() const { return path_; }
    /// Full path of `name` inside the folder.
    std::string File(const std::string& name) const { return path_ + name; }
    /// Replaces `name` inside the folder by a file holding `bytes` as they are; returns the
    /// full path, or an empty text when the file could not be written.
    std::string Write(const std::string& name, const std::string& bytes) const;
    /// The bytes of `name` inside the folder; empty when it cannot be read.
    std::string Read(const std::string& name) const;
    /// The inode number (Windows: the file index) of `name`, which a rewrite by renaming
    /// changes; 0 when it is not there.
    std::uint64_t Inode(const std::string& name) const;

private:
    std::string path_;
};
