#pragma once

#include <sys/types.h>

#include <string>

// For the POSIX sources of support/ only.

/// Gives the new file open as `descriptor` the owner `owner` and group `group` (those of the
/// file `original`), and copies the extended attributes of `original` onto it, its ACLs among
/// them. False when the system allows one of them to no one but the file's owner or an
/// administrator: a new file renamed over `original` would then lose it.
bool CopyOwnerAndAttributes(const std::string& original, uid_t owner, gid_t group, int descriptor);
