#include <cerrno>
#include <cstring>

#include "testkit/system_texts.h"

std::string MissingFileText() {
    return std::strerror(ENOENT);
}

std::string FolderAsFileText() {
    return std::strerror(EISDIR);
}

std::string BadNameText() {
    return std::strerror(EINVAL);
}
