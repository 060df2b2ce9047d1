/*
 * Does the checks' file work through direct POSIX calls, whose failures come back as false or -1.
 * The two guard classes change permission bits in their constructors, and holds_ records whether
 * that worked, so that their destructors undo only a change that was made.
 */
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

#include "testkit/file_access.h"

bool SetFileTimes(const std::string& path, std::int64_t seconds) {
    const timespec times[2] = {{static_cast<time_t>(seconds), 0},
                               {static_cast<time_t>(seconds), 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool MakeFolder(const std::string& path) {
    return ::mkdir(path.c_str(), 0755) == 0;
}

bool SystemMakesSymbolicLinks() {
    return true;
}

bool MakeSymbolicLink(const std::string& target, const std::string& path) {
    return ::symlink(target.c_str(), path.c_str()) == 0;
}

CUnreadableFile::CUnreadableFile(const std::string& path) : path_(path) {
    struct stat info {};
    if (::geteuid() != 0 && ::stat(path_.c_str(), &info) == 0) {
        // Masks off the file type that st_mode also carries, leaving the bits that chmod can put
        // back.
        held_ = info.st_mode & 07777;
        holds_ = ::chmod(path_.c_str(), 0) == 0;
    }
}

CUnreadableFile::~CUnreadableFile() {
    if (holds_) {
        ::chmod(path_.c_str(), static_cast<mode_t>(held_));
    }
}

bool RenameOver(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::int64_t ModificationTime(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return -1;
    }
    // Widened before the multiplication, so that a 32-bit time_t cannot overflow: 2 s and 5 ns
    // give 2000000005.
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

bool SystemHasFifos() {
    return true;
}

bool MakeFifo(const std::string& path) {
    return ::mkfifo(path.c_str(), 0600) == 0;
}

bool MakeSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that would fill sun_path is refused, since copy() writes no NUL: the zeroed byte
    // after the path ends it.
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    path.copy(address.sun_path, path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding creates the entry in the file system, and closing the socket does not remove it.
    const bool bound =
        ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return bound;
}

CReadOnlyFolder::CReadOnlyFolder(const std::string& folder) : folder_(folder) {
    holds_ = ::geteuid() != 0 && ::chmod(folder_.c_str(), 0555) == 0;
}

CReadOnlyFolder::~CReadOnlyFolder() {
    // Unlike CUnreadableFile, this keeps no earlier bits: the folder gets 0755, the mode
    // MakeFolder asks for.
    if (holds_) {
        ::chmod(folder_.c_str(), 0755);
    }
}
