#include "support/profile.h"

#include <SimpleIni.h>

#include <filesystem>
#include <system_error>

#include "support/file_io.h"
#include "support/path.h"

namespace {

/// An INI store that keeps the file's bytes as they are: no UTF-8 assumption, no quote or
/// multi-line parsing, one value per entry, and "entry=value" as the framework writes it.
class CProfileIni : public CSimpleIniA {
public:
    CProfileIni() {
        SetUnicode(false);
        SetMultiKey(false);
        SetMultiLine(false);
        SetQuotes(false);
        SetSpaces(false);
    }
};

/// Loads the file at `path` into `ini`. A missing file is an empty profile; false when the
/// file exists but cannot be read or parsed.
bool Load(const std::string& path, CProfileIni& ini) {
    std::string bytes;
    std::string error;
    if (!ReadWholeFile(path, bytes, error)) {
        std::error_code ignored;
        return !std::filesystem::exists(path, ignored) && !ignored;
    }
    return ini.LoadData(bytes) >= 0;
}

/// Makes the folders of `folder` that are missing, readable by the user alone as configuration
/// folders are meant to be. Failures are left to the write that follows, which reports them.
void MakeMissingFolders(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error)) {
        return;
    }
    MakeMissingFolders(folder.parent_path());
    if (std::filesystem::create_directory(folder, error)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
    }
}

}  // namespace

std::string CProfile::DefaultPath() {
    std::string configHome = EnvironmentValue("XDG_CONFIG_HOME");
    // The base-directory rules ignore a relative path.
    if (configHome.empty() || configHome.front() != '/') {
        configHome = WithoutTrailingSeparators(EnvironmentValue("HOME")) + "/.config";
    }
    return WithoutTrailingSeparators(configHome) + "/Quillory.ini";
}

std::string CProfile::GetString(const std::string& section, const std::string& entry,
                                const std::string& defaultValue) const {
    CProfileIni ini;
    if (!Load(path_, ini)) {
        return defaultValue;
    }
    const char* value = ini.GetValue(section.c_str(), entry.c_str(), nullptr);
    return value != nullptr ? std::string(value) : defaultValue;
}

bool CProfile::WriteValue(const std::string& section, const std::string& entry,
                          const std::string& value) {
    CProfileIni ini;
    if (!Load(path_, ini) || ini.SetValue(section.c_str(), entry.c_str(), value.c_str()) < 0) {
        return false;
    }
    std::string bytes;
    // A file that began with a UTF-8 signature keeps it.
    if (ini.Save(bytes, ini.IsUnicode()) < 0) {
        return false;
    }
    MakeMissingFolders(std::filesystem::path(path_).parent_path());
    std::string error;
    return WriteWholeFile(path_, bytes, error);
}
