// Windows runs a console control handler on a thread of its own while the writer goes on. The
// handler therefore takes the lock that the writer takes to hand over what is to be undone,
// stops the writing thread, undoes its write and ends the process with the status that Ctrl-C
// gives (STATUS_CONTROL_C_EXIT); the writer never gets to write after the undo.

#include "support/write_undo.h"

#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

#include "support/handle_win32.h"
#include "support/wide_text_win32.h"
#include "support/write_undo_native.h"

namespace {

/// What the handler undoes, guarded by Guard().
struct Undo {
    /// Whether a CRemoveAllOnSignal lives, and the files it has taken over.
    bool batchLives = false;
    /// Whether the next file put in its place names them (ReleaseWithNextFileInPlace).
    bool releaseWithNextFile = false;
    std::vector<std::wstring> batch;
    std::wstring removePath;
    HANDLE restoreFile = INVALID_HANDLE_VALUE;
    const char* restoreBytes = nullptr;
    std::size_t restoreSize = 0;
    DWORD writerThread = 0;
};

/// Taken by the writer to hand over what is to be undone, and by the handler for good. A
/// critical section may be entered again by the thread that holds it, as the writer does.
CRITICAL_SECTION& Guard() {
    static CRITICAL_SECTION guard;
    // A critical section must stay where it was initialised: it is never copied.
    [[maybe_unused]] static const bool initialised = [] {
        InitializeCriticalSection(&guard);
        return true;
    }();
    return guard;
}

Undo& Pending() {
    static Undo undo;
    return undo;
}

/// Lets the handler leave the files of the CRemoveAllOnSignal; called with the guard held.
void ReleaseBatch() {
    Undo& undo = Pending();
    undo.batch.clear();
    undo.batchLives = false;
    undo.releaseWithNextFile = false;
}

/// Stops the thread that writes, so that it does not write after the undo.
void StopWriter(DWORD threadId) {
    if (threadId == 0 || threadId == GetCurrentThreadId()) {
        return;
    }
    const HANDLE writer = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, threadId);
    if (writer == nullptr) {
        return;
    }
    SuspendThread(writer);
    // The suspension takes effect once the thread's context can be read.
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    GetThreadContext(writer, &context);
    CloseHandle(writer);
}

/// Undoes what is pending, the guard held until the process ends: no write starts after this.
void UndoPending() {
    EnterCriticalSection(&Guard());
    const Undo& undo = Pending();
    StopWriter(undo.writerThread);
    for (const std::wstring& path : undo.batch) {
        DeleteFileW(path.c_str());
    }
    if (!undo.removePath.empty()) {
        DeleteFileW(undo.removePath.c_str());
    }
    if (undo.restoreFile != INVALID_HANDLE_VALUE) {
        PutBytesBack(undo.restoreFile, undo.restoreBytes, undo.restoreSize);
    }
}

BOOL WINAPI UndoAndEnd(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
        return FALSE;
    }
    UndoPending();
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
    return TRUE;
}

}  // namespace

void UndoWriteUnderWay() {
    UndoPending();
}

void UndoWritesOnSignals() {
    Guard();
    SetConsoleCtrlHandler(UndoAndEnd, TRUE);
}

CRemoveOnSignal::CRemoveOnSignal(const std::string& path) {
    const std::wstring wide = WideFromUtf8(path);
    EnterCriticalSection(&Guard());
    assert(Pending().removePath.empty());
    Pending().removePath = wide;
    Pending().writerThread = GetCurrentThreadId();
    LeaveCriticalSection(&Guard());
}

CRemoveOnSignal::~CRemoveOnSignal() {
    EnterCriticalSection(&Guard());
    Pending().removePath.clear();
    LeaveCriticalSection(&Guard());
}

void CRemoveOnSignal::Complete() {
    EnterCriticalSection(&Guard());
    Undo& undo = Pending();
    if (undo.batchLives) {
        undo.batch.push_back(undo.removePath);
    }
    undo.removePath.clear();
    LeaveCriticalSection(&Guard());
}

CRemoveAllOnSignal::CRemoveAllOnSignal(std::size_t expected) {
    EnterCriticalSection(&Guard());
    assert(!Pending().batchLives);
    Pending().batch.reserve(expected);
    Pending().batchLives = true;
    LeaveCriticalSection(&Guard());
}

CRemoveAllOnSignal::~CRemoveAllOnSignal() {
    Release();
}

void CRemoveAllOnSignal::Release() {
    EnterCriticalSection(&Guard());
    ReleaseBatch();
    LeaveCriticalSection(&Guard());
}

void CRemoveAllOnSignal::ReleaseWithNextFileInPlace() {
    EnterCriticalSection(&Guard());
    Pending().releaseWithNextFile = true;
    LeaveCriticalSection(&Guard());
}

void FileTookItsPlace() {
    // The writer holds the guard (CSignalsHeldBack), which it may enter again.
    if (Pending().releaseWithNextFile) {
        ReleaseBatch();
    }
}

CRestoreOnSignal::CRestoreOnSignal(NativeFile file, const std::string& oldBytes) {
    EnterCriticalSection(&Guard());
    assert(Pending().restoreFile == INVALID_HANDLE_VALUE);
    Pending().restoreFile = file;
    Pending().restoreBytes = oldBytes.data();
    Pending().restoreSize = oldBytes.size();
    Pending().writerThread = GetCurrentThreadId();
    LeaveCriticalSection(&Guard());
}

CRestoreOnSignal::~CRestoreOnSignal() {
    EnterCriticalSection(&Guard());
    Pending().restoreFile = INVALID_HANDLE_VALUE;
    LeaveCriticalSection(&Guard());
}

CSignalsHeldBack::CSignalsHeldBack() {
    EnterCriticalSection(&Guard());
}

CSignalsHeldBack::~CSignalsHeldBack() {
    LeaveCriticalSection(&Guard());
}

bool WriteAt(NativeFile file, const char* bytes, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(written);
        at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(written) >> 32);
        const std::size_t left = size - written;
        DWORD step = 0;
        if (!WriteFile(file, bytes + written,
                       left > kLargestStep ? kLargestStep : static_cast<DWORD>(left), &step, &at)) {
            return false;
        }
        // A disk file takes every byte or fails; a step that takes none would repeat for good.
        if (step == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        written += step;
    }
    return true;
}

bool CutTo(NativeFile file, std::size_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    return SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end) != 0;
}

bool PutBytesBack(NativeFile file, const char* bytes, std::size_t size) {
    return WriteAt(file, bytes, size) && CutTo(file, size);
}
