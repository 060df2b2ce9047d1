#include "support/path.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

bool IsSeparator(char c) {
    return c == kPathSeparator;
}

std::string WithClosingSeparator(std::string folder) {
    if (folder.empty() || !IsSeparator(folder.back())) {
        folder += kPathSeparator;
    }
    return folder;
}

}  // namespace

PathParts SplitPath(const std::string& path) {
    PathParts parts;
    std::size_t nameStart = 0;
    for (std::size_t i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1])) {
            nameStart = i;
            break;
        }
    }
    parts.directory = path.substr(0, nameStart);
    const std::string rest = path.substr(nameStart);
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string::npos) {
        parts.name = rest;
    } else {
        parts.name = rest.substr(0, dot);
        parts.extension = rest.substr(dot);
    }
    return parts;
}

bool LiesInsideFolder(const std::string& path, const std::string& folder) {
    if (!IsWholeSystemPath(path) || !IsWholeSystemPath(folder)) {
        return false;
    }
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(path, error);
    if (error) {
        return false;
    }
    const std::filesystem::path base = std::filesystem::canonical(folder, error);
    if (error) {
        return false;
    }
    const auto [baseEnd, fileRest] =
        std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    return baseEnd == base.end() && fileRest != file.end();
}

std::string JoinWithSeparator(const std::string& folder, const std::string& name) {
    return folder + kPathSeparator + name;
}

std::string WithoutTrailingSeparators(std::string folder) {
    while (!folder.empty() && IsSeparator(folder.back())) {
        folder.pop_back();
    }
    return folder;
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string CurrentFolder() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error) {
        return {};
    }
    return WithClosingSeparator(current.string());
}

std::string FolderOfFile(const std::string& path) {
    const PathParts parts = SplitPath(path);
    const std::string& directory = parts.directory;
    if (!directory.empty() && IsSeparator(directory.front())) {
        return parts.drive + directory;
    }
    return CurrentFolder() + directory;
}
