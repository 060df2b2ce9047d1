#include "support/profile.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string_view>

#include "support/command_runner.h"
#include "support/file_io.h"
#include "support/path.h"
#include "support/text.h"
#include "support/wide_text_win32.h"

namespace {

/// Whether `path` starts the way an absolute Windows path does: a drive letter, a colon and a
/// separator, or two separators (a share).
bool IsAbsolute(const std::string& path) {
    if (path.size() >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1])) {
        return true;
    }
    const char letter = FoldedLetter(path.empty() ? '\0' : path[0]);
    return path.size() >= 3 && letter >= 'A' && letter <= 'Z' && path[1] == ':' &&
           IsPathSeparator(path[2]);
}

std::string_view WithoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// The lines "entry=value" of `section` in the profile at `path`, each ended by a NUL.
/// GetPrivateProfileStringW would take the quotes off a value in quotes, which the tool keeps:
/// a template such as `"C:\Program Files\Editor\edit.exe" "%1"` needs them. The profile's
/// text is the ANSI code page's on disk, the support layer's UTF-8 here.
std::string SectionLines(const std::string& path, const std::string& section) {
    const std::wstring widePath = WideFromUtf8(path);
    const std::wstring wideSection = WideFromUtf8(section);
    std::wstring lines(1024, L'\0');
    for (;;) {
        const DWORD length = ::GetPrivateProfileSectionW(
            wideSection.c_str(), lines.data(), static_cast<DWORD>(lines.size()), widePath.c_str());
        // A buffer too small is filled up to two characters short of its end.
        if (length + 2 < lines.size()) {
            lines.resize(length);
            return Utf8FromWide(lines);
        }
        lines.resize(lines.size() * 2);
    }
}

/// Makes the folders on the way to the file at `path` that are missing. The others refuse to
/// be made again; a real failure is left to the write that follows, which reports it.
void MakeMissingFolders(const std::string& path) {
    const std::wstring wide = WideFromUtf8(path);
    for (std::size_t separator = wide.find_first_of(L"\\/", 1); separator != std::wstring::npos;
         separator = wide.find_first_of(L"\\/", separator + 1)) {
        ::CreateDirectoryW(wide.substr(0, separator).c_str(), nullptr);
    }
}

bool WriteCopy(const std::string& path, const std::string& bytes) {
    std::FILE* file = ::_wfopen(WideFromUtf8(path).c_str(), L"wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

/// The profile `bytes` with `entry` of `section` set to `value` by WritePrivateProfileStringW,
/// in `newBytes`. That function rewrites its file in place, where a failure part-way would
/// leave the profile cut short, so it edits a copy in the temporary folder, and the copy's
/// bytes replace the profile as every rewrite of the tool does.
bool EditedByTheSystem(const std::string& bytes, const std::string& section,
                       const std::string& entry, const std::string& value, std::string& newBytes) {
    // GetTempFileNameW makes the file, and asks for a buffer of MAX_PATH characters.
    std::wstring wideCopy(MAX_PATH, L'\0');
    if (::GetTempFileNameW(WideFromUtf8(QueryCommandFolders().temporary).c_str(), L"qpf", 0,
                           wideCopy.data()) == 0) {
        return false;
    }
    wideCopy.resize(std::wcslen(wideCopy.c_str()));
    const std::string copy = Utf8FromWide(wideCopy);
    const bool edited =
        WriteCopy(copy, bytes) &&
        ::WritePrivateProfileStringW(WideFromUtf8(section).c_str(), WideFromUtf8(entry).c_str(),
                                     WideFromUtf8(value).c_str(), wideCopy.c_str());
    // The call without names writes out what the system may keep of the file in memory; it
    // says false whatever it did.
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, wideCopy.c_str());
    std::string error;
    const bool read = edited && ReadWholeFile(copy, newBytes, error);
    ::DeleteFileW(wideCopy.c_str());
    return read;
}

}  // namespace

std::string CProfile::DefaultPath() {
    std::string folder = EnvironmentValue("APPDATA");
    if (!IsAbsolute(folder)) {
        folder = QueryCommandFolders().windows;
    }
    return JoinWithSeparator(WithoutTrailingSeparators(folder), "Quillory.ini");
}

std::string CProfile::GetString(const std::string& section, const std::string& entry,
                                const std::string& defaultValue) const {
    // Only a regular file that can be read goes to the profile functions, which would as
    // soon read a device such as CON.
    std::string bytes;
    std::string error;
    if (!ReadWholeFile(path_, bytes, error)) {
        return defaultValue;
    }
    const std::string lines = SectionLines(path_, section);
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = std::min(lines.find('\0', start), lines.size());
        const std::string_view line = std::string_view(lines).substr(start, end - start);
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos &&
            EqualIgnoringCase(WithoutBlanks(line.substr(0, equals)), entry)) {
            return std::string(WithoutBlanks(line.substr(equals + 1)));
        }
        start = end + 1;
    }
    return defaultValue;
}

bool CProfile::WriteValue(const std::string& section, const std::string& entry,
                          const std::string& value) {
    MakeMissingFolders(path_);
    const FileEdit edit = [&](const std::string* bytes, std::string& newBytes) {
        return EditedByTheSystem(bytes != nullptr ? *bytes : std::string(), section, entry, value,
                                 newBytes);
    };
    std::string error;
    return EditWholeFile(path_, edit, error) == FileEditOutcome::kWritten;
}
