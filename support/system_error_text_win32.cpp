#include "support/system_error_text.h"

#include <windows.h>

#include "support/wide_text_win32.h"

std::string SystemErrorText(int errorCode) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(errorCode), LANG_USER_DEFAULT,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // In the ANSI code page, as FormatMessageA gives it: the text goes into messages beside
    // file names, which are bytes of that code page.
    std::string ansi = length > 0 ? AnsiFromWide({text, length}) : std::string();
    ::LocalFree(text);
    return ansi.empty() ? "Unknown error " + std::to_string(errorCode) : ansi;
}
