#pragma once

// A reader that stops reading early (`quillory-cli check ... | head -1`) closes the pipe of a
// standard stream. The run then ends as a program in a pipeline is expected to end, quietly,
// but only after its file writes are undone, as for any failed write.

/// Makes a write to a pipe whose reader has gone fail with an error rather than end the
/// process at once (SIGPIPE is ignored on POSIX; Windows has no such signal). The command-line
/// front calls it once, first thing.
void IgnoreClosedPipeSignal();

/// Whether the write to a standard stream that has just failed with `error` (errno) failed as
/// the reader of its pipe has gone (EPIPE; on Windows also the pipe's ERROR_NO_DATA, which the
/// C runtime reports as EINVAL).
bool IsClosedPipe(int error);

/// Undoes the file write under way (UndoWriteUnderWay), then ends the process without a word
/// as a closed pipe ends it: by SIGPIPE on POSIX (status 141 in a shell), with
/// `statusWithoutSignal` on Windows.
[[noreturn]] void EndForClosedPipe(int statusWithoutSignal);
