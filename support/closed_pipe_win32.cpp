#include "support/closed_pipe.h"

#include <windows.h>

#include <cerrno>

#include "support/write_undo.h"

void IgnoreClosedPipeSignal() {}

bool IsClosedPipe(int error) {
    const DWORD cause = ::GetLastError();
    return error == EPIPE ||
           (error == EINVAL && (cause == ERROR_NO_DATA || cause == ERROR_BROKEN_PIPE));
}

void EndForClosedPipe(int statusWithoutSignal) {
    UndoWriteUnderWay();
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(statusWithoutSignal));
    ::ExitProcess(static_cast<UINT>(statusWithoutSignal));
}
