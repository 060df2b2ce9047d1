#pragma once

#include <string>

/// A fresh folder under the system's temporary folder, removed with everything in it when the
/// object goes. Path() ends with a separator, as a project folder does.
class CTempFolder {
public:
    CTempFolder();
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::string& Path() const { return path_; }
    /// Full path of `name` inside the folder.
    std::string File(const std::string& name) const { return path_ + name; }
    /// Writes `bytes` to `name` inside the folder, as they are; returns the full path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    /// The bytes of `name` inside the folder; empty when it cannot be read.
    std::string Read(const std::string& name) const;

private:
    std::string path_;
};
