#pragma once

#include <windows.h>

#include <string>

#include "support/file_status.h"
#include "support/native_file.h"

// For the Windows sources of support/ only.

/// The most one ReadFile or WriteFile call is given.
inline constexpr DWORD kLargestStep = 1u << 30;

/// Whether the system error `cause` says that nothing is at a path (neither the file nor a folder
/// on its way).
inline bool IsMissing(DWORD cause) {
    return cause == ERROR_FILE_NOT_FOUND || cause == ERROR_PATH_NOT_FOUND;
}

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
