#pragma once

#include <cstddef>

/// Makes the signals that end a process without a core dump's need of its files (SIGHUP,
/// SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF and SIGXCPU; on
/// Windows: Ctrl-C, Ctrl-Break and the closing of the console) undo the file write under way
/// before they end the process as they would have: a new file that is not complete yet is
/// removed, and a file rewritten in place gets its old bytes back. SIGXFSZ is ignored, so that a
/// write past the file-size limit fails with EFBIG and is undone as any failed write. The fronts
/// call it once, first thing; a signal that the process was started ignoring stays ignored.
/// Only SIGKILL (TerminateProcess) or a power loss can still leave a write half done.
void UndoWritesOnSignals();

/// Undoes the file write under way as those signals do, on the thread that writes, for a run
/// that is to end at once for another reason; no write starts after it, so the process must
/// end right after.
void UndoWriteUnderWay();

/// While it lives, those signals first remove every new file that CreateNewFile (file_io.h)
/// completes, until Release(): a run that makes many files which are of use only once another
/// file names them, and names them all in one write of that file, leaves none of them behind
/// when it is ended before that write. One lives at a time, on the thread that writes.
class CRemoveAllOnSignal {
public:
    /// Makes room for the names of `expected` files at once, so that adding one seldom has to.
    explicit CRemoveAllOnSignal(std::size_t expected);
    ~CRemoveAllOnSignal();
    CRemoveAllOnSignal(const CRemoveAllOnSignal&) = delete;
    CRemoveAllOnSignal& operator=(const CRemoveAllOnSignal&) = delete;

    /// Another file names the files now: a signal from here on leaves them.
    void Release();

    /// The next file that the writer puts in its place (renamed there, or its new bytes all in
    /// it when it is rewritten in place) names the files: from that moment on a signal leaves
    /// them, with no moment between in which it would still remove them. A write that fails
    /// first leaves them to be removed.
    void ReleaseWithNextFileInPlace();
};
