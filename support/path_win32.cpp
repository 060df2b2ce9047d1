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
    return WithClosingSeparator(AnsiFromWide(current));
}
