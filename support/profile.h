#pragma once

#include <string>

/// The application profile: a small INI file with named sections holding named entries, kept
/// in the user's configuration folder (read and written with SimpleIni on POSIX systems, with
/// the system's profile functions on Windows). Every read goes to the file afresh, because another
/// instance of the tool (the dialog or quillory-cli) may have written it meanwhile. Section and
/// entry names match without regard to letter case, as the framework's profile does; values
/// are bytes as they stand (no escaping, no re-encoding), with blanks around them dropped.
/// Nothing here throws.
class CProfile {
public:
    /// `Quillory.ini` in `$XDG_CONFIG_HOME`, or in `$HOME/.config` when that is unset, empty or
    /// not an absolute path. On Windows, `Quillory.ini` in `%APPDATA%` (the user's roaming
    /// application data), or in the Windows folder, where the profile functions keep a profile
    /// named without a folder, when that is unset, empty or not an absolute path.
    static std::string DefaultPath();

    /// A profile kept in the file at `path`; the file need not exist yet.
    explicit CProfile(std::string path);

    const std::string& Path() const { return path_; }

    /// The value of `entry` in `section`; `defaultValue` when the file, the section or the
    /// entry is missing or the file cannot be read.
    std::string GetString(const std::string& section, const std::string& entry,
                          const std::string& defaultValue) const;

    /// The value of `entry` in `section` read as a decimal integer (an optional sign and
    /// digits; what follows the digits is ignored); `defaultValue` when the value is missing,
    /// holds no number or lies outside the range of int.
    int GetInt(const std::string& section, const std::string& entry, int defaultValue) const;

    /// Sets `entry` in `section` to `value` in the file as it is now, keeping every other
    /// section and entry, and writes the whole file back so that a failed write leaves the old
    /// one as it was; the folder is made when it is missing. Returns false when nothing was
    /// written: the file exists but cannot be read, a name or the value holds a line break
    /// (it would end the entry and start another), or the file cannot be written.
    bool WriteString(const std::string& section, const std::string& entry,
                     const std::string& value);

private:
    /// Sets `entry` in `section` to `value` as WriteString promises, in the platform's way; the
    /// names and the value hold no line break.
    bool WriteValue(const std::string& section, const std::string& entry, const std::string& value);

    std::string path_;
};
