#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

// For the Windows file writer (file_io_win32.cpp), which writes one file at a time; the console
// control handler that UndoWritesOnSignals (write_undo.h) sets up undoes what these name.

/// While it lives, Ctrl-C, Ctrl-Break or the closing of the console first removes the file at
/// `path` (a new file that is not complete yet, open with FILE_SHARE_DELETE).
class CRemoveOnSignal {
public:
    explicit CRemoveOnSignal(const std::string& path);
    ~CRemoveOnSignal();
    CRemoveOnSignal(const CRemoveOnSignal&) = delete;
    CRemoveOnSignal& operator=(const CRemoveOnSignal&) = delete;

    /// The file is complete: those events from here on leave it, unless a CRemoveAllOnSignal
    /// lives, which takes the file over.
    void Complete();
};

/// While it lives, those events first put `oldBytes` back into the open file `file`, which is
/// being rewritten in place. Both must outlive it.
class CRestoreOnSignal {
public:
    CRestoreOnSignal(HANDLE file, const std::string& oldBytes);
    ~CRestoreOnSignal();
    CRestoreOnSignal(const CRestoreOnSignal&) = delete;
    CRestoreOnSignal& operator=(const CRestoreOnSignal&) = delete;
};

/// Holds those events back while it lives, so that a file made in its scope is handed to a
/// CRemoveOnSignal before one can strike; one that arrives meanwhile strikes at its end.
class CSignalsHeldBack {
public:
    CSignalsHeldBack();
    ~CSignalsHeldBack();
    CSignalsHeldBack(const CSignalsHeldBack&) = delete;
    CSignalsHeldBack& operator=(const CSignalsHeldBack&) = delete;
};

/// Writes the `size` bytes at `bytes` into the open file `file` from its start, leaving the file
/// position alone; false, with GetLastError telling why (ERROR_WRITE_FAULT for a write that took
/// no byte), when the system refused. Safe to call in the console handler.
bool WriteAt(HANDLE file, const char* bytes, std::size_t size);

/// Cuts the open file `file` to its first `size` bytes; false, with GetLastError telling why,
/// when the system refused. Safe to call in the console handler.
bool CutTo(HANDLE file, std::size_t size);

/// Writes the `size` bytes at `bytes` into the open file `file` from its start and cuts the file
/// to them; false when the system refused. Leaves the file position alone, so the console
/// handler may call it while the writer stands still.
bool PutBytesBack(HANDLE file, const char* bytes, std::size_t size);
