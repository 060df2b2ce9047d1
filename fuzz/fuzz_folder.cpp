#include "fuzz/fuzz_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

/// /dev/shm where it can be written to; else nothing, for the system's temporary folder.
std::string MemoryFolder() {
    struct stat info {};
    if (::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) &&
        ::access("/dev/shm", W_OK) == 0) {
        return "/dev/shm";
    }
    return {};
}

}  // namespace

std::unique_ptr<CTempFolder> MakeFuzzFolder() {
    auto folder = std::make_unique<CTempFolder>("quillory-fuzz", MemoryFolder());
    if (folder->Path().empty()) {
        // Without its folder a target could only report false findings.
        std::perror("quillory fuzz: cannot make a temporary folder");
        std::abort();
    }
    return folder;
}
