#include "support/file_status.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "support/file_status_posix.h"
#include "support/path.h"

FileStatus StatusOf(const struct stat& info) {
    FileStatus status;
    status.isDirectory = S_ISDIR(info.st_mode);
    status.size = info.st_size;
    status.modifiedSeconds = info.st_mtim.tv_sec;
    status.modifiedNanoseconds = info.st_mtim.tv_nsec;
    status.changedSeconds = info.st_ctim.tv_sec;
    status.changedNanoseconds = info.st_ctim.tv_nsec;
    status.device = info.st_dev;
    status.inode = info.st_ino;
    status.links = info.st_nlink;
    return status;
}

bool QueryFileStatus(const std::string& path, FileStatus& status) {
    if (!IsWholeSystemPath(path)) {
        return false;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    status = StatusOf(info);
    return true;
}

CFolderHandle::CFolderHandle(std::string folder) : folder_(std::move(folder)) {
    // O_PATH asks for no right to read the folder, only to search it, as a look-up by the whole
    // path does.
    if (!folder_.empty() && IsWholeSystemPath(folder_)) {
        handle_ = ::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
}

CFolderHandle::~CFolderHandle() {
    if (handle_ >= 0) {
        ::close(handle_);
    }
}

bool CFolderHandle::QueryStatus(const std::string& name, FileStatus& status) const {
    if (handle_ < 0) {
        return QueryFileStatus(folder_ + name, status);
    }
    if (!IsWholeSystemPath(name)) {
        return false;
    }
    // Appended to the folder, a leading separator only doubles the one the folder ends with;
    // taken on its own it would lead to the root. A name of separators only is the folder.
    const std::size_t start = name.find_first_not_of('/');
    const char* relative = start == std::string::npos ? "." : name.c_str() + start;
    struct stat info {};
    if (::fstatat(handle_, relative, &info, 0) != 0) {
        return false;
    }
    status = StatusOf(info);
    return true;
}

bool CFolderHandle::MayBeLink(const std::string& name) const {
    if (!IsWholeSystemPath(name)) {
        return false;
    }
    struct stat info {};
    const int found = handle_ >= 0 ? ::fstatat(handle_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW)
                                   : ::lstat((folder_ + name).c_str(), &info);
    if (found != 0) {
        return errno != ENOENT;
    }
    return S_ISLNK(info.st_mode);
}
