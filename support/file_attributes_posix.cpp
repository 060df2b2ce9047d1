#include "support/file_attributes_posix.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

/// The names of the extended attributes of `path` (not following a link), each ended by a NUL;
/// false when they cannot be listed. A file system without attributes has none.
bool AttributeNames(const std::string& path, std::vector<char>& names) {
    // The list may grow between asking its length and reading it: ask again then.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t length = ::llistxattr(path.c_str(), nullptr, 0);
        if (length < 0) {
            names.clear();
            return errno == ENOTSUP;
        }
        names.resize(static_cast<std::size_t>(length));
        const ssize_t read = ::llistxattr(path.c_str(), names.data(), names.size());
        if (read >= 0) {
            names.resize(static_cast<std::size_t>(read));
            return true;
        }
        if (errno != ERANGE) {
            return false;
        }
    }
    return false;
}

/// Copies the attribute `name` of `path` onto the open file `descriptor`.
bool CopyAttribute(const std::string& path, const char* name, int descriptor) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t length = ::lgetxattr(path.c_str(), name, nullptr, 0);
        if (length < 0) {
            // Removed since it was listed: there is nothing to keep.
            return errno == ENODATA;
        }
        std::vector<char> value(static_cast<std::size_t>(length));
        const ssize_t read = ::lgetxattr(path.c_str(), name, value.data(), value.size());
        if (read >= 0) {
            return ::fsetxattr(descriptor, name, value.data(), static_cast<std::size_t>(read), 0) ==
                   0;
        }
        if (errno != ERANGE) {
            return false;
        }
    }
    return false;
}

}  // namespace

bool CopyOwnerAndAttributes(const std::string& original, uid_t owner, gid_t group, int descriptor) {
    struct stat made {};
    if (::fstat(descriptor, &made) != 0) {
        return false;
    }
    // Only an administrator may give a file away, and only to a group of the owner's.
    if ((made.st_uid != owner || made.st_gid != group) && ::fchown(descriptor, owner, group) != 0) {
        return false;
    }
    std::vector<char> names;
    if (!AttributeNames(original, names)) {
        return false;
    }
    for (std::size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        if (!CopyAttribute(original, names.data() + at, descriptor)) {
            return false;
        }
    }
    return true;
}
