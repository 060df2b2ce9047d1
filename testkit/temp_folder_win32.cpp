/*
 * Makes a test's folder on Windows and reads file indexes there. The constructor tries names built
 * of the process ID, the tick count and a counter, and sets path_ only once a folder was created,
 * so an empty path_ means failure.
 */
#include <windows.h>

#include "support/wide_text_win32.h"

#include "testkit/temp_folder.h"

CTempFolder::CTempFolder(const std::string& prefix, const std::string& base) {
    std::string folder = base;
    if (folder.empty()) {
        wchar_t temporary[MAX_PATH + 1];
        const DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
        // 0 is a failure; a length above MAX_PATH is the size that would have been needed, with
        // the buffer left unusable.
        if (length == 0 || length > MAX_PATH) {
            return;
        }
        folder = Utf8FromWide(std::wstring_view(temporary, length));
    }
    if (folder.back() != '\\' && folder.back() != '/') {
        folder += '\\';
    }
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = folder + prefix + "-" + std::to_string(GetCurrentProcessId()) +
                                 "-" + std::to_string(GetTickCount() % 100000) + "-" +
                                 std::to_string(++counter);
        if (CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr)) {
            path_ = path + "\\";
            return;
        }
        // Only a name already taken is worth another try.
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            return;
        }
    }
}

std::uint64_t CTempFolder::Inode(const std::string& name) const {
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder could not be opened here.
    const HANDLE file = CreateFileW(WideFromUtf8(File(name)).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 0;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    return known ? (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow : 0;
}
