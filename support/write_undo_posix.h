#pragma once

#include <cstddef>
#include <string>

// For the POSIX file writer (file_io_posix.cpp), which writes one file at a time; the signal
// handlers that UndoWritesOnSignals (write_undo.h) sets up undo what these name.

/// While it lives, one of those signals first removes the file at `path` (a new file that is
/// not complete yet). `path` must outlive it.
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

/// While it lives, one of those signals first puts `oldBytes` back into the open file
/// `descriptor`, which is being rewritten in place. Both must outlive it.
class CRestoreOnSignal {
public:
    CRestoreOnSignal(int descriptor, const std::string& oldBytes);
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

/// Writes the `size` bytes at `bytes` into the open file `descriptor` from its start, leaving
/// its file offset alone; false, with errno telling why (EIO for a write that took no byte),
/// when the system refused. Safe to call in a signal handler.
bool WriteAt(int descriptor, const char* bytes, std::size_t size);

/// Cuts the open file `descriptor` to its first `size` bytes; false, with errno telling why,
/// when the system refused. Safe to call in a signal handler.
bool CutTo(int descriptor, std::size_t size);

/// Writes the `size` bytes at `bytes` into the open file `descriptor` from its start and cuts
/// the file to them; false when the system refused. Safe to call in a signal handler.
bool PutBytesBack(int descriptor, const char* bytes, std::size_t size);
