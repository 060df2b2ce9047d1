#include "support/system_error_text.h"

#include <cstring>

std::string SystemErrorText(int errorCode) {
    // The C library words an unknown code itself.
    return std::strerror(errorCode);
}
