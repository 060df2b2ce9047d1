/*
 * Gives the system's words for fixed Windows error codes through SystemErrorText, and checks a
 * message's end against a list of causes that is built at the first check and kept for the later
 * ones.
 */
#include <windows.h>

#include <vector>

#include "support/file_error.h"
#include "testkit/system_texts.h"

std::string MissingFileText() {
    return SystemErrorText(ERROR_FILE_NOT_FOUND);
}

std::string FolderAsFileText() {
    return SystemErrorText(ERROR_ACCESS_DENIED);
}

std::string ExistingFileText() {
    return SystemErrorText(ERROR_FILE_EXISTS);
}

std::string BadNameText() {
    return SystemErrorText(ERROR_INVALID_NAME);
}

bool EndsWithSystemErrorCause(const std::string& message) {
    // The system's error codes of files and folders lie below 16000; the texts are asked for
    // once.
    static const std::vector<std::string> causes = [] {
        std::vector<std::string> texts;
        for (int error = 1; error < 16000; ++error) {
            // A result of 0 means that the system has no message for this code, which is then
            // skipped. The text fetched here serves only as that test and is freed at once; the
            // one listed is SystemErrorText's.
            if (char* text = nullptr;
                FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                   FORMAT_MESSAGE_IGNORE_INSERTS,
                               nullptr, static_cast<DWORD>(error), LANG_USER_DEFAULT,
                               reinterpret_cast<char*>(&text), 0, nullptr) != 0) {
                LocalFree(text);
                texts.push_back(": " + SystemErrorText(error));
            }
        }
        return texts;
    }();
    for (const std::string& cause : causes) {
        // The size test guards the subtraction: with a message of 3 characters and a cause of 20
        // it would wrap round.
        if (message.size() >= cause.size() &&
            message.compare(message.size() - cause.size(), cause.size(), cause) == 0) {
            return true;
        }
    }
    return false;
}
