/*
 * Mounts a small tmpfs for the object's lifetime when run as root, and fills a file system by
 * writing one file until the room runs out.
 */
#include "testkit/tiny_file_system.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>

CTinyFileSystem::CTinyFileSystem(const std::string& folder) : folder_(folder) {
    mounted_ = ::geteuid() == 0 &&
               ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
}

CTinyFileSystem::~CTinyFileSystem() {
    if (mounted_) {
        ::umount2(folder_.c_str(), MNT_DETACH);
    }
}

bool FillUp(const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        return false;
    }
    const std::string block(4096, 'x');
    bool full = false;
    for (;;) {
        const ssize_t step = ::write(file, block.data(), block.size());
        // A short write is no error: the loop goes on, and the next write reports ENOSPC. Any
        // other error ends the loop as well, but gives false.
        if (step < 0) {
            full = errno == ENOSPC;
            break;
        }
    }
    ::close(file);
    return full;
}
