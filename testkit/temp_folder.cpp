/*
 * Reads and writes files by name in the test's folder and removes the folder at the end; errors of
 * the removal are dropped, since a destructor must not throw.
 */
#include "testkit/temp_folder.h"

#include <filesystem>
#include <fstream>

#include "support/path.h"
#include "testkit/file_access.h"

CTempFolder::~CTempFolder() {
    if (!path_.empty()) {
        // A test may have taken the write permission away to make a write fail.
        std::error_code ignored;
        std::filesystem::permissions(FileSystemPath(path_), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(FileSystemPath(path_), ignored);
    }
}

std::string CTempFolder::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = File(name);
    std::ofstream out(FileSystemPath(path), std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closed before the check, because buffered bytes may fail to reach the disk only at this
    // point.
    out.close();
    return out.fail() ? std::string() : path;
}

std::string CTempFolder::Read(const std::string& name) const {
    return ReadBytes(File(name));
}
