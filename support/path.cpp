#include "support/path.h"

namespace {

/// Where the drive of `path` ends: after a letter and a colon on Windows; 0 elsewhere.
std::size_t DriveLength(const std::string& path) {
    // Equal separators mean a system without drives, where a leading "C:" is part of an ordinary
    // name.
    if (kAlternatePathSeparator == kPathSeparator || path.size() < 2 || path[1] != ':') {
        return 0;
    }
    const char letter = path[0];
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') ? 2 : 0;
}

}  // namespace

std::string WithClosingSeparator(std::string folder) {
    // An empty folder becomes a lone separator, which names the root and not the current folder.
    if (folder.empty() || !IsPathSeparator(folder.back())) {
        folder += kPathSeparator;
    }
    return folder;
}

PathParts SplitPath(const std::string& path) {
    PathParts parts;
    const std::size_t driveEnd = DriveLength(path);
    parts.drive = path.substr(0, driveEnd);
    std::size_t nameStart = driveEnd;
    // On Windows "C:\Help\App.hhp" stops at i = 8, giving the directory "\Help\" and the rest
    // "App.hhp".
    for (std::size_t i = path.size(); i > driveEnd; --i) {
        if (IsPathSeparator(path[i - 1])) {
            nameStart = i;
            break;
        }
    }
    parts.directory = path.substr(driveEnd, nameStart - driveEnd);
    const std::string rest = path.substr(nameStart);
    // Only the part after the last separator is searched, so a dot in a folder's name starts no
    // extension; ".profile" gives an empty name.
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string::npos) {
        parts.name = rest;
    } else {
        parts.name = rest.substr(0, dot);
        parts.extension = rest.substr(dot);
    }
    return parts;
}

std::string JoinWithSeparator(const std::string& folder, const std::string& name) {
    return WithClosingSeparator(folder) + name;
}

std::string WithoutTrailingSeparators(std::string folder) {
    while (!folder.empty() && IsPathSeparator(folder.back())) {
        folder.pop_back();
    }
    return folder;
}

std::string FolderOfFile(const std::string& path) {
    const PathParts parts = SplitPath(path);
    const std::string& directory = parts.directory;
    if (!directory.empty() && IsPathSeparator(directory.front())) {
        return parts.drive + directory;
    }
    // A drive without a root ("C:App.hhp") is taken against the current folder, which is right
    // when that folder lies on the same drive.
    return CurrentFolder() + directory;
}
