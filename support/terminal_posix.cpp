#include "support/terminal.h"

#include <unistd.h>

bool IsTerminal(StandardStream stream) {
    const int descriptor = stream == StandardStream::kInput    ? STDIN_FILENO
                           : stream == StandardStream::kOutput ? STDOUT_FILENO
                                                               : STDERR_FILENO;
    return ::isatty(descriptor) != 0;
}

bool WriteToConsole(StandardStream /*stream*/, std::string_view /*utf8*/, bool& /*written*/) {
    return false;
}
