/*
 * Does file operations for checks by direct Win32 calls, widening each path first. CUnreadableFile
 * keeps a handle open from constructor to destructor, whereas SetFileTimes closes its own before
 * returning. Requests for FIFOs and sockets simply report failure.
 */
#include <windows.h>

#include "support/wide_text_win32.h"

#include "testkit/file_access.h"
#include "testkit/temp_folder.h"

bool SetFileTimes(const std::string& path, std::int64_t seconds) {
    // Backup semantics lets a folder be opened too; attribute access is enough to set times.
    const HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    // 100-nanosecond steps since 1601.
    const std::uint64_t steps =
        static_cast<std::uint64_t>(seconds) * 10000000u + 116444736000000000u;
    // For `seconds` 1, steps is 116444736010000000; the unsigned sum wraps, so a negative
    // `seconds` still lands before 1970.
    FILETIME time{};
    time.dwLowDateTime = static_cast<DWORD>(steps);
    time.dwHighDateTime = static_cast<DWORD>(steps >> 32);
    // The null argument leaves the creation time as it was.
    const bool set = SetFileTime(file, nullptr, &time, &time) != 0;
    CloseHandle(file);
    return set;
}

bool MakeFolder(const std::string& path) {
    return CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr) != 0;
}

bool MakeSymbolicLink(const std::string& target, const std::string& path) {
    // Without developer mode, only an administrator may make links; Wine says it made one and
    // leaves nothing there.
    return CreateSymbolicLinkW(WideFromUtf8(path).c_str(), WideFromUtf8(target).c_str(),
                               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0 &&
           GetFileAttributesW(WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool SystemMakesSymbolicLinks() {
    // Tried once per process, with a link in a temporary folder; later calls reuse the result.
    static const bool makes = [] {
        CTempFolder folder("quillory-links");
        return !folder.Write("target", "").empty() &&
               MakeSymbolicLink("target", folder.File("link"));
    }();
    return makes;
}

CUnreadableFile::CUnreadableFile(const std::string& path) : path_(path) {
    // Share mode 0 makes other opens for reading fail until this handle closes; this open itself
    // fails if the file is already open for reading elsewhere.
    const HANDLE held = CreateFileW(WideFromUtf8(path_).c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    holds_ = held != INVALID_HANDLE_VALUE;
    held_ = reinterpret_cast<std::intptr_t>(held);
}

CUnreadableFile::~CUnreadableFile() {
    if (holds_) {
        CloseHandle(reinterpret_cast<HANDLE>(held_));
    }
}

bool RenameOver(const std::string& from, const std::string& to) {
    // Copying is not allowed for, so a move to another volume fails.
    return MoveFileExW(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING) != 0;
}

std::int64_t ModificationTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(WideFromUtf8(path).c_str(), GetFileExInfoStandard, &data)) {
        return -1;
    }
    // 100-nanosecond steps since 1601.
    const std::int64_t steps = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
        data.ftLastWriteTime.dwLowDateTime);
    // A step is 100 ns, so the result is a multiple of 100 and never the -1 of a failure.
    return (steps - 116444736000000000) * 100;
}

bool SystemHasFifos() {
    return false;
}

bool MakeFifo(const std::string&) {
    return false;
}

bool MakeSocket(const std::string&) {
    return false;
}

// holds_ stays false and the folder is left untouched.
CReadOnlyFolder::CReadOnlyFolder(const std::string& folder) : folder_(folder) {}

CReadOnlyFolder::~CReadOnlyFolder() = default;
