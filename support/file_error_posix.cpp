/*
 * Backs the portable system-error functions with errno and its strerror texts.
 */
#include <cerrno>
#include <cstring>

#include "support/file_error.h"

std::string SystemErrorText(int errorNumber) {
    // The returned string is a copy, as a later strerror call may overwrite the buffer.
    return std::strerror(errorNumber);
}

int LastSystemError() {
    return errno;
}

void SetLastSystemError(int errorNumber) {
    errno = errorNumber;
}

int InvalidNameError() {
    return EINVAL;
}
