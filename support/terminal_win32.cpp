#include "support/terminal.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "support/display_text.h"
#include "support/wide_text_win32.h"

namespace {

HANDLE StandardHandle(StandardStream stream) {
    return ::GetStdHandle(stream == StandardStream::kInput    ? STD_INPUT_HANDLE
                          : stream == StandardStream::kOutput ? STD_OUTPUT_HANDLE
                                                              : STD_ERROR_HANDLE);
}

}  // namespace

bool IsTerminal(StandardStream stream) {
    // Only a console has a console mode; _isatty would take the NUL device for a terminal too.
    DWORD mode = 0;
    return ::GetConsoleMode(StandardHandle(stream), &mode) != 0;
}

bool WriteToConsole(StandardStream stream, std::string_view utf8, bool& written) {
    const HANDLE console = StandardHandle(stream);
    DWORD mode = 0;
    if (::GetConsoleMode(console, &mode) == 0) {
        return false;
    }
    // The C runtime's buffer goes first, so that the console shows everything in order.
    std::fflush(stream == StandardStream::kOutput ? stdout : stderr);
    const std::wstring wide = WideFromUtf8(DisplayUtf8(utf8));
    written = true;
    // A console takes a limited amount at once, so the text goes in pieces.
    constexpr std::size_t kPiece = 8192;
    for (std::size_t at = 0; at < wide.size(); at += kPiece) {
        const auto size = static_cast<DWORD>(std::min(kPiece, wide.size() - at));
        DWORD done = 0;
        if (::WriteConsoleW(console, wide.data() + at, size, &done, nullptr) == 0 || done != size) {
            written = false;
            break;
        }
    }
    return true;
}
