#include <windows.h>

#include "support/file_error.h"
#include "support/wide_text_win32.h"

std::string SystemErrorText(int errorNumber) {
    // In UTF-8, as the paths that the text follows in a message: the ANSI code page's bytes would
    // read as another code page's.
    wchar_t* message = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(errorNumber), LANG_USER_DEFAULT,
        reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    if (length == 0 || message == nullptr) {
        return "Error " + std::to_string(errorNumber);
    }
    std::string text = Utf8FromWide(std::wstring_view(message, length));
    LocalFree(message);
    // The system's texts are sentences that end with a full stop and a line end; after the
    // file's name and a colon they read as the causes of Linux's texts do.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                             text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

int LastSystemError() {
    return static_cast<int>(GetLastError());
}

void SetLastSystemError(int errorNumber) {
    SetLastError(static_cast<DWORD>(errorNumber));
}

int InvalidNameError() {
    return ERROR_INVALID_NAME;
}
