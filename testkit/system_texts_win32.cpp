#include <windows.h>

#include "support/file_error.h"
#include "testkit/system_texts.h"

std::string MissingFileText() {
    return SystemErrorText(ERROR_FILE_NOT_FOUND);
}

std::string FolderAsFileText() {
    return SystemErrorText(ERROR_ACCESS_DENIED);
}

std::string BadNameText() {
    return SystemErrorText(ERROR_INVALID_NAME);
}
