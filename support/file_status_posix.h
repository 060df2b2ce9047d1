#pragma once

#include <sys/stat.h>

#include "support/file_status.h"

// For the POSIX sources of support/ only.

/// The status that `info`, from stat, lstat or fstat, gives.
FileStatus StatusOf(const struct stat& info);
