#include "support/file_status.h"

#include "support/file_io.h"
#include "support/handle_win32.h"
#include "support/path.h"
#include "support/wide_text_win32.h"

namespace {

/// 100-nanosecond steps from 1601-01-01 (Windows' epoch) to 1970-01-01.
constexpr std::int64_t kEpochDifference = 116444736000000000;
constexpr std::int64_t kStepsPerSecond = 10000000;

void SplitTime(std::int64_t steps, std::int64_t& seconds, std::int64_t& nanoseconds) {
    const std::int64_t since1970 = steps - kEpochDifference;
    seconds = since1970 / kStepsPerSecond;
    nanoseconds = since1970 % kStepsPerSecond * 100;
    if (nanoseconds < 0) {
        --seconds;
        nanoseconds += 1000000000;
    }
}

std::int64_t Steps(const FILETIME& time) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                     time.dwLowDateTime);
}

}  // namespace

HANDLE OpenExisting(const std::string& path, DWORD access, DWORD share) {
    if (!IsWholeSystemPath(path) || path.empty()) {
        SetLastError(path.empty() ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_NAME);
        return INVALID_HANDLE_VALUE;
    }
    return CreateFileW(WideFromUtf8(path).c_str(), access, share, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool StatusOfHandle(HANDLE file, FileStatus& status) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) {
        return false;
    }
    FileStatus found;
    found.isDirectory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    found.size =
        found.isDirectory
            ? 0
            : static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) |
                                        info.nFileSizeLow);
    SplitTime(Steps(info.ftLastWriteTime), found.modifiedSeconds, found.modifiedNanoseconds);
    // The change time (content, attributes, rename) is only told through the basic information.
    FILE_BASIC_INFO basic{};
    const std::int64_t changed =
        GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic)
            ? basic.ChangeTime.QuadPart
            : Steps(info.ftLastWriteTime);
    SplitTime(changed, found.changedSeconds, found.changedNanoseconds);
    found.device = info.dwVolumeSerialNumber;
    found.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    found.links = info.nNumberOfLinks;
    status = found;
    return true;
}

bool QueryFileStatus(const std::string& path, FileStatus& status) {
    // Asking for the attributes only is never refused by another program's sharing rules, so
    // a file that is open elsewhere is still seen.
    const CScopedFile file(OpenExisting(path, FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE));
    return file.Valid() && StatusOfHandle(file.Get(), status);
}

// Windows has no look-up relative to an open folder that the calls here would make: the
// handle goes by the whole path.
CFolderHandle::CFolderHandle(std::string folder) : folder_(std::move(folder)) {}

CFolderHandle::~CFolderHandle() = default;

bool CFolderHandle::QueryStatus(const std::string& name, FileStatus& status) const {
    return QueryFileStatus(folder_ + name, status);
}

bool CFolderHandle::ReadFile(const std::string& name, std::string& bytes,
                             std::string& error) const {
    return ReadWholeFile(JoinWithSeparator(folder_, name), bytes, error);
}

bool CFolderHandle::TryReadFile(const std::string& name, std::string& bytes) const {
    std::string unused;
    return ReadFile(name, bytes, unused);
}

bool CFolderHandle::MayBeLink(const std::string& name) const {
    if (!IsWholeSystemPath(name)) {
        return false;
    }
    // A symbolic link, a junction or a mount point is a reparse point.
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(folder_ + name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return !IsMissing(GetLastError());
    }
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}
