/*
 * Takes the expected words straight from strerror and compares a message's end with the text of
 * each errno value from 1 to 133.
 */
#include <cerrno>
#include <cstring>

#include "testkit/system_texts.h"

std::string MissingFileText() {
    return std::strerror(ENOENT);
}

std::string FolderAsFileText() {
    return std::strerror(EISDIR);
}

std::string ExistingFileText() {
    return std::strerror(EEXIST);
}

std::string BadNameText() {
    return std::strerror(EINVAL);
}

bool EndsWithSystemErrorCause(const std::string& message) {
    for (int error = 1; error < 134; ++error) {
        // The words are copied into a string at once, as a later strerror call may overwrite them.
        const std::string cause = std::string(": ") + std::strerror(error);
        if (message.size() >= cause.size() &&
            message.compare(message.size() - cause.size(), cause.size(), cause) == 0) {
            return true;
        }
    }
    return false;
}
