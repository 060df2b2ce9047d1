#pragma once

#include <string>

/// A 64 KiB tmpfs mounted on a folder for as long as the object lives, then unmounted however
/// the test ended (detached, should something still hold it). Mounting needs root; elsewhere
/// nothing is mounted.
class CTinyFileSystem {
public:
    explicit CTinyFileSystem(const std::string& folder);
    ~CTinyFileSystem();
    CTinyFileSystem(const CTinyFileSystem&) = delete;
    CTinyFileSystem& operator=(const CTinyFileSystem&) = delete;

    bool Mounted() const { return mounted_; }

private:
    std::string folder_;
    bool mounted_ = false;
};

/// Writes blocks to `path` until the file system has no room left; true when it ran full.
bool FillUp(const std::string& path);
