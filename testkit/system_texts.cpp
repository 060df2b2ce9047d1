/*
 * Turns the platform's error numbers into words through SystemErrorText, and looks for those words
 * at the end of a message.
 */
#include "testkit/system_texts.h"

#include "support/file_error.h"
#include "testkit/system_error_codes.h"

std::string MissingFileText() {
    return SystemErrorText(MissingFileError());
}

std::string FolderAsFileText() {
    return SystemErrorText(FolderAsFileError());
}

std::string ExistingFileText() {
    return SystemErrorText(ExistingFileError());
}

std::string BadNameText() {
    return SystemErrorText(InvalidNameError());
}

bool EndsWithSystemErrorCause(const std::string& message) {
    for (const std::string& cause : SystemErrorCauses()) {
        // The sizes are compared first: for a message shorter than the cause the subtraction would
        // wrap round and compare would throw.
        if (message.size() >= cause.size() &&
            message.compare(message.size() - cause.size(), cause.size(), cause) == 0) {
            return true;
        }
    }
    return false;
}
