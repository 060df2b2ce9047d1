/*
 * Tests existence by whether a status query succeeds.
 */
#include "support/file_status.h"

bool FileExists(const std::string& path) {
    FileStatus ignored;
    // Links are followed, so a dangling one gives false.
    return QueryFileStatus(path, ignored);
}
