#include <windows.h>

#include "support/folder_listing.h"
#include "support/folder_search.h"
#include "support/path.h"
#include "support/wide_text_win32.h"

void ListFolder(const std::string& folder,
                const std::function<void(std::string_view name, ListedKind kind)>& visit) {
    // The empty text is no folder here, as on Linux (the search would list the current one).
    if (folder.empty() || !IsWholeSystemPath(folder)) {
        return;
    }
    const std::wstring pattern = WideFromUtf8(WithClosingSeparator(folder)) + L"*";
    WIN32_FIND_DATAW entry{};
    const HANDLE search =
        FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr,
                         FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::wstring_view name = entry.cFileName;
        if (name != L"." && name != L"..") {
            // A symbolic link, a junction or a mount point is a reparse point.
            const DWORD attributes = entry.dwFileAttributes;
            visit(Utf8FromWide(name),
                  (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? ListedKind::kLink
                  : (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0   ? ListedKind::kFolder
                                                                   : ListedKind::kOther);
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

bool FileSystemIgnoresCase() {
    return true;
}
