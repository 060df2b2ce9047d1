/*
 * Mounts the tmpfs when run as root, and unmounts on destruction only if that mount succeeded, so
 * another mount on the folder is left alone.
 */
#include "testkit/tiny_file_system.h"

#include <sys/mount.h>
#include <unistd.h>

CTinyFileSystem::CTinyFileSystem(const std::string& folder) : folder_(folder) {
    mounted_ = ::geteuid() == 0 &&
               ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
}

CTinyFileSystem::~CTinyFileSystem() {
    if (mounted_) {
        ::umount2(folder_.c_str(), MNT_DETACH);
    }
}
