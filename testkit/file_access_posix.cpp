#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "testkit/file_access.h"

bool SetFileTimes(const std::string& path, std::int64_t seconds) {
    const timespec times[2] = {{static_cast<time_t>(seconds), 0},
                               {static_cast<time_t>(seconds), 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool MakeFolder(const std::string& path) {
    return ::mkdir(path.c_str(), 0755) == 0;
}

bool MakeSymbolicLink(const std::string& target, const std::string& path) {
    return ::symlink(target.c_str(), path.c_str()) == 0;
}

CUnreadableFile::CUnreadableFile(const std::string& path) : path_(path) {
    holds_ = ::geteuid() != 0 && ::chmod(path_.c_str(), 0) == 0;
}

CUnreadableFile::~CUnreadableFile() {
    ::chmod(path_.c_str(), 0644);
}
