#include "cli/standard_output.h"

#include <cerrno>
#include <cstdio>

#include "cli/exit_status.h"
#include "cli/terminal_output.h"
#include "support/closed_pipe.h"
#include "support/file_error.h"
#include "support/terminal.h"

namespace {

/// The cause of the first write to standard output that failed; 0 while none has. The stream
/// drops its buffer when a write fails, so a later flush succeeds and the cause is only
/// known at the failing write.
int firstError = 0;

void RememberError(int error) {
    // A reader that has read enough is no failure to report: the run ends, its writes undone.
    if (IsClosedPipe(error)) {
        EndForClosedPipe(kExitFileTrouble);
    }
    if (firstError == 0) {
        firstError = error != 0 ? error : EIO;
    }
}

/// Whether `stream` is a terminal, asked once: it does not change while the tool runs.
bool IsTerminalOnce(StandardStream stream) {
    static const bool output = IsTerminal(StandardStream::kOutput);
    static const bool error = IsTerminal(StandardStream::kError);
    return stream == StandardStream::kOutput ? output : error;
}

/// `text` as a terminal may be given it: every text of a file's bytes that reaches one, a
/// message's name as much as a row, shows its controls as U+FFFD, whichever command wrote it.
std::string ForTerminal(std::string_view text) {
    return LinesForTerminal(text, kNoCodePage);
}

void WriteOut(std::string_view text) {
    // A console shows characters, not bytes: it gets the text in UTF-16.
    bool written = true;
    if (WriteToConsole(StandardStream::kOutput, text, written)) {
        if (!written) {
            RememberError(EIO);
        }
        return;
    }
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        RememberError(errno);
    }
}

void WriteError(std::string_view text) {
    bool written = true;
    if (WriteToConsole(StandardStream::kError, text, written)) {
        return;
    }
    // A failure here has nowhere to be told, but standard error's reader may have gone too.
    if (std::fwrite(text.data(), 1, text.size(), stderr) != text.size() && IsClosedPipe(errno)) {
        EndForClosedPipe(kExitFileTrouble);
    }
}

}  // namespace

void PrintOut(std::string_view text) {
    // Texts decoded for the terminal already are valid UTF-8 without a control: they stay as
    // they are. Into a pipe the text goes as it is, uncopied, however large.
    if (IsTerminalOnce(StandardStream::kOutput)) {
        WriteOut(ForTerminal(text));
    } else {
        WriteOut(text);
    }
}

void PrintError(std::string_view text) {
    WriteError(IsTerminalOnce(StandardStream::kError) ? ForTerminal(text) : std::string(text));
}

void PrintErrorControls(std::string_view sequence) {
    WriteError(sequence);
}

int FinishOutput(int status) {
    if (std::fflush(stdout) != 0) {
        RememberError(errno);
    }
    // Whatever reached the stream some other way and failed has left its mark there.
    if (std::ferror(stdout)) {
        RememberError(0);
    }
    if (firstError == 0) {
        return status;
    }
    std::fprintf(stderr, "quillory-cli: %s\n",
                 DescribeRuntimeError("standard output", firstError).c_str());
    return kExitFileTrouble;
}
