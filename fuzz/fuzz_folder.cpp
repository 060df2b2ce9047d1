#include "fuzz/fuzz_folder.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string BaseFolder() {
    struct stat info {};
    if (::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) &&
        ::access("/dev/shm", W_OK) == 0) {
        return "/dev/shm";
    }
    const char* temp = std::getenv("TMPDIR");
    return temp != nullptr && *temp != '\0' ? temp : "/tmp";
}

}  // namespace

CFuzzFolder::CFuzzFolder() {
    std::string pattern = BaseFolder() + "/quillory-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        // Without its folder a target could only report false findings.
        std::perror("quillory fuzz: cannot make a temporary folder");
        std::abort();
    }
    path_ = pattern + "/";
}

CFuzzFolder::~CFuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

bool CFuzzFolder::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    return !out.fail();
}

bool CFuzzFolder::Read(const std::string& name, std::string& bytes) const {
    std::ifstream in(File(name), std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

void CFuzzFolder::Remove(const std::string& name) const {
    ::unlink(File(name).c_str());
}

std::uint64_t CFuzzFolder::Inode(const std::string& name) const {
    struct stat info {};
    return ::stat(File(name).c_str(), &info) == 0 ? info.st_ino : 0;
}
