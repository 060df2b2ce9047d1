#include "win32ui/open_file_dialog.h"

#include <commdlg.h>

#include "support/wide_text_win32.h"

namespace {

/// The longest path the wide calls take; the name buffer is made that large once.
constexpr std::size_t kLongestPath = 32768;

/// `filter` in the open dialog's form: the shown name, then the pattern between its
/// parentheses, each ended by a NUL, and a NUL to end the list.
std::wstring SystemFilter(const std::string& filter) {
    const std::wstring shown = WideFromUtf8(filter);
    const std::size_t open = shown.rfind(L'(');
    const std::size_t close = shown.rfind(L')');
    const std::wstring pattern = open != std::wstring::npos && close > open
                                     ? shown.substr(open + 1, close - open - 1)
                                     : std::wstring(L"*.*");
    std::wstring result = shown;
    result.push_back(L'\0');
    result.append(pattern);
    result.push_back(L'\0');
    result.push_back(L'\0');
    return result;
}

}  // namespace

std::optional<std::string> RunOpenFileDialog(HWND owner, const std::string& startFolder,
                                             const std::string& filter,
                                             const std::string& defaultExtension) {
    const std::wstring systemFilter = SystemFilter(filter);
    const std::wstring folder = WideFromUtf8(startFolder);
    const std::wstring extension = WideFromUtf8(defaultExtension);
    std::wstring name(kLongestPath, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = systemFilter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrDefExt = extension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) {
        return std::nullopt;
    }
    return Utf8FromWide(name.c_str());
}
