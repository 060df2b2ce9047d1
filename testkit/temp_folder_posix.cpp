/*
 * Makes the folder with mkdtemp and reads inode numbers with stat.
 */
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>

#include "testkit/temp_folder.h"

CTempFolder::CTempFolder(const std::string& prefix, const std::string& base) {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = base.empty() ? (temporary && *temporary ? temporary : "/tmp") : base;
    // mkdtemp overwrites the six X in place, so the pattern is a string of its own: "/tmp" and
    // "quillory-test" give "/tmp/quillory-test-XXXXXX".
    pattern += "/" + prefix + "-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern + "/";
    }
}

std::uint64_t CTempFolder::Inode(const std::string& name) const {
    struct stat info {};
    return ::stat(File(name).c_str(), &info) == 0 ? info.st_ino : 0;
}
