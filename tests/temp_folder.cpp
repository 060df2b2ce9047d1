/*
 * Makes a uniquely named directory with mkdtemp and deletes the whole tree on destruction; an
 * empty path_ marks a creation that failed.
 */
#include "tests/temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

CTempFolder::CTempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/quillory-test-XXXXXX";
    // mkdtemp replaces the six X characters in the string's own buffer, so pattern holds the real
    // name afterwards.
    if (::mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern + "/";
    }
}

CTempFolder::~CTempFolder() {
    if (!path_.empty()) {
        std::error_code ignored;
        // Owner rights come back first, since a folder without them could not be emptied.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
}

std::string CTempFolder::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = File(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string CTempFolder::Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
