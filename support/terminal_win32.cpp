#include "support/terminal.h"

#include <windows.h>

bool IsTerminal(StandardStream stream) {
    const DWORD handle = stream == StandardStream::kInput    ? STD_INPUT_HANDLE
                         : stream == StandardStream::kOutput ? STD_OUTPUT_HANDLE
                                                             : STD_ERROR_HANDLE;
    // Only a console has a console mode; _isatty would take the NUL device for a terminal too.
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(handle), &mode) != 0;
}
