#pragma once

#include <cstddef>
#include <string>

#include "support/native_file.h"

// For the file writer (file_rewrite.cpp), which writes one file at a time; what the handlers
// that UndoWritesOnSignals (write_undo.h) sets up undo first is named here. "Those signals" are
// those of UndoWritesOnSignals on POSIX (SIGINT, SIGTERM and the others), and on Windows Ctrl-C,
// Ctrl-Break and the closing of the console, whose handler runs on a thread of its own
// (write_undo_*.cpp).

/// While it lives, one of those signals first removes the file at `path` (a new file that is
/// not complete yet; on Windows open with FILE_SHARE_DELETE). `path` must outlive it.
class CRemoveOnSignal {
public:
    explicit CRemoveOnSignal(const std::string& path);
    ~CRemoveOnSignal();
    CRemoveOnSignal(const CRemoveOnSignal&) = delete;
    CRemoveOnSignal& operator=(const CRemoveOnSignal&) = delete;

    /// The file is complete: a signal from here on leaves it, unless a CRemoveAllOnSignal
    /// lives, which takes the file over.
    void Complete();
};

/// While it lives, one of those signals first puts `oldBytes` back into the open file `file`,
/// which is being rewritten in place. Both must outlive it.
class CRestoreOnSignal {
public:
    CRestoreOnSignal(NativeFile file, const std::string& oldBytes);
    ~CRestoreOnSignal();
    CRestoreOnSignal(const CRestoreOnSignal&) = delete;
    CRestoreOnSignal& operator=(const CRestoreOnSignal&) = delete;
};

/// Holds those signals back while it lives, so that a file made in its scope is handed to a
/// CRemoveOnSignal before a signal can strike; one that arrives meanwhile strikes at its end.
class CSignalsHeldBack {
public:
    CSignalsHeldBack();
    ~CSignalsHeldBack();
    CSignalsHeldBack(const CSignalsHeldBack&) = delete;
    CSignalsHeldBack& operator=(const CSignalsHeldBack&) = delete;
};

/// The file being written has just taken its place whole: the CRemoveAllOnSignal that waits for
/// it (ReleaseWithNextFileInPlace) is released. Called with the signals held back
/// (CSignalsHeldBack), so that no signal strikes between the two.
void FileTookItsPlace();

/// Writes the `size` bytes at `bytes` into the open file `file` from its start, leaving its
/// file offset alone; false, with LastSystemError telling why (EIO, on Windows
/// ERROR_WRITE_FAULT, for a write that took no byte), when the system refused. Safe to call in
/// the handler.
bool WriteAt(NativeFile file, const char* bytes, std::size_t size);

/// Cuts the open file `file` to its first `size` bytes; false, with LastSystemError telling why,
/// when the system refused. Safe to call in the handler.
bool CutTo(NativeFile file, std::size_t size);

/// Writes the `size` bytes at `bytes` into the open file `file` from its start and cuts the file
/// to them; false when the system refused. Leaves the file offset alone, so that Windows'
/// handler may call it while the writer stands still. Safe to call in the handler.
bool PutBytesBack(NativeFile file, const char* bytes, std::size_t size);
