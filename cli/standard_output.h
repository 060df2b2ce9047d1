#pragma once

#include <string_view>

// Standard output as the commands write it: a script that reads the rows or the findings must
// learn that they were lost (a full disk, a closed pipe), so every write is watched.

// A write that fails as the reader of the stream's pipe has gone ends the run at once, without
// a word, once its file writes are undone (EndForClosedPipe: SIGPIPE on Linux, kExitFileTrouble
// on Windows).

/// Writes `text` to standard output: as it is into a pipe or a file; on a terminal or a
/// console decoded, each control but the line feed shown as U+FFFD (TerminalText).
void PrintOut(std::string_view text);

/// Writes `text` to standard error as PrintOut writes to standard output; another failure
/// there has nowhere to be told.
void PrintError(std::string_view text);

/// Writes the tool's own control sequence `sequence` (drawing a progress line) to standard
/// error as it is; never a text that holds anything read from a file.
void PrintErrorControls(std::string_view sequence);

/// Flushes standard output. Returns `status`, or kExitFileTrouble after saying why on standard
/// error when something written to it could not be written.
int FinishOutput(int status);
