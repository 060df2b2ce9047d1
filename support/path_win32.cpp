#include <windows.h>

#include <vector>

#include "support/handle_win32.h"
#include "support/path.h"
#include "support/wide_text_win32.h"

std::wstring FinalPathOf(const std::string& path) {
    const CScopedFile file(
        OpenExisting(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE));
    if (!file.Valid()) {
        return {};
    }
    std::vector<wchar_t> name(MAX_PATH);
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(
            file.Get(), name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
        if (length == 0) {
            return {};
        }
        if (length < name.size()) {
            return std::wstring(name.data(), length);
        }
        name.resize(length + 1);
    }
}

bool LiesInsideFolder(const std::string& path, const std::string& folder) {
    const std::wstring file = FinalPathOf(path);
    std::wstring base = FinalPathOf(folder);
    if (file.empty() || base.empty()) {
        return false;
    }
    // The closing separator keeps "C:\ab" out of "C:\a"; a drive's root already ends in one.
    if (base.back() != L'\\') {
        base += L'\\';
    }
    // Windows takes names in any letter case for the same.
    return file.size() > base.size() &&
           CompareStringOrdinal(file.data(), static_cast<int>(base.size()), base.data(),
                                static_cast<int>(base.size()), TRUE) == CSTR_EQUAL;
}

std::string CurrentFolder() {
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length == 0) {
        return {};
    }
    std::wstring current(length, L'\0');
    const DWORD written = GetCurrentDirectoryW(length, current.data());
    if (written == 0 || written >= length) {
        return {};
    }
    current.resize(written);
    return WithClosingSeparator(Utf8FromWide(current));
}

std::string EnvironmentValue(const char* name) {
    // The C runtime's copy of the environment is in the ANSI code page, which may not hold a
    // folder's name (APPDATA, TEMP): the system's own is asked for.
    const std::wstring wideName = WideFromUtf8(name);
    std::wstring value(64, L'\0');
    for (;;) {
        const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(),
                                                     static_cast<DWORD>(value.size()));
        if (length == 0) {
            return {};
        }
        if (length < value.size()) {
            value.resize(length);
            return Utf8FromWide(value);
        }
        value.resize(length);
    }
}

std::filesystem::path FileSystemPath(const std::string& path) {
    // A narrow path would be taken in the ANSI code page.
    return std::filesystem::path(WideFromUtf8(path));
}
