/*
 * Gives the errno values of the provoked file errors and builds the list of causes once, at the
 * first call.
 */
#include <cerrno>

#include "support/file_error.h"
#include "testkit/system_error_codes.h"

int MissingFileError() {
    return ENOENT;
}

int FolderAsFileError() {
    return EISDIR;
}

int ExistingFileError() {
    return EEXIST;
}

const std::vector<std::string>& SystemErrorCauses() {
    // Linux's errno values run from 1 to 133.
    static const std::vector<std::string> causes = [] {
        std::vector<std::string> texts;
        for (int error = 1; error < 134; ++error) {
            // Error 2 (ENOENT), for example, gives ": " and then the words that MissingFileError's
            // number stands for.
            texts.push_back(": " + SystemErrorText(error));
        }
        return texts;
    }();
    return causes;
}
