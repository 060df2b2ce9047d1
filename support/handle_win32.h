#pragma once

#include <windows.h>

#include <string>

#include "support/file_status.h"

// For the Windows sources of support/ only.

/// The most one ReadFile or WriteFile call is given.
inline constexpr DWORD kLargestStep = 1u << 30;

/// Whether the system error `cause` says that nothing is at a path (neither the file nor a folder
/// on its way).
inline bool IsMissing(DWORD cause) {
    return cause == ERROR_FILE_NOT_FOUND || cause == ERROR_PATH_NOT_FOUND;
}

/// Closes a handle of the system when the scope ends.
class CScopedHandle {
public:
    explicit CScopedHandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~CScopedHandle() {
        if (Valid()) {
            CloseHandle(handle_);
        }
    }
    CScopedHandle(const CScopedHandle&) = delete;
    CScopedHandle& operator=(const CScopedHandle&) = delete;

    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    /// Gives the handle up to the caller, who closes it.
    HANDLE Release() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }
    /// Closes now; false when the system reports a failure (GetLastError tells which).
    bool Close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_;
};

/// Opens the file or folder at `path` (ANSI) with `access`, sharing it as `share` allows and
/// following links; INVALID_HANDLE_VALUE, with GetLastError telling why, when it cannot be.
/// A folder is opened too (FILE_FLAG_BACKUP_SEMANTICS).
HANDLE OpenExisting(const std::string& path, DWORD access, DWORD share);

/// The path of what `path` names once links and ".." are resolved, as the system spells it
/// ("\\?\C:\Help\App.hhp"); empty when it cannot be resolved (nothing is there, a link
/// leads nowhere).
std::wstring FinalPathOf(const std::string& path);

/// The status of the open file `file`; false when the system cannot tell it.
bool StatusOfHandle(HANDLE file, FileStatus& status);
