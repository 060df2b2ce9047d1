#include "support/file_status.h"

#include <sys/stat.h>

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

bool FileExists(const std::string& path) {
    FileStatus ignored;
    return QueryFileStatus(path, ignored);
}
