#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "support/path.h"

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
    // Whole components are compared, so "/a/bc" is not inside "/a/b". The folder itself gives
    // false, as nothing of `file` is left over.
    const auto [baseEnd, fileRest] =
        std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    return baseEnd == base.end() && fileRest != file.end();
}

std::string CurrentFolder() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error) {
        return {};
    }
    return WithClosingSeparator(current.string());
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::filesystem::path FileSystemPath(const std::string& path) {
    return path;
}
