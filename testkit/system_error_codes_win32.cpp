/*
 * Gives the Windows codes of the provoked file errors, and a list of causes built at the first
 * call from the codes that the system has a message for.
 */
#include <windows.h>

#include "support/file_error.h"
#include "testkit/system_error_codes.h"

int MissingFileError() {
    return ERROR_FILE_NOT_FOUND;
}

int FolderAsFileError() {
    return ERROR_ACCESS_DENIED;
}

int ExistingFileError() {
    return ERROR_FILE_EXISTS;
}

const std::vector<std::string>& SystemErrorCauses() {
    // The system's error codes of files and folders lie below 16000; the texts are asked for
    // once.
    static const std::vector<std::string> causes = [] {
        std::vector<std::string> texts;
        for (int error = 1; error < 16000; ++error) {
            // This call only probes: a result of 0 means that there is no message, and the code is
            // left out. No arguments are passed, so inserts such as %1 have to be ignored.
            if (char* text = nullptr;
                FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                   FORMAT_MESSAGE_IGNORE_INSERTS,
                               nullptr, static_cast<DWORD>(error), LANG_USER_DEFAULT,
                               reinterpret_cast<char*>(&text), 0, nullptr) != 0) {
                // FormatMessageA allocated this buffer, so it is freed here; the listed words come
                // from SystemErrorText.
                LocalFree(text);
                texts.push_back(": " + SystemErrorText(error));
            }
        }
        return texts;
    }();
    return causes;
}
