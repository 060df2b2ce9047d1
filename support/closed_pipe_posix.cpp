#include "support/closed_pipe.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "support/write_undo.h"

void IgnoreClosedPipeSignal() {
    ::signal(SIGPIPE, SIG_IGN);
}

bool IsClosedPipe(int error) {
    return error == EPIPE;
}

void EndForClosedPipe(int statusWithoutSignal) {
    UndoWriteUnderWay();
    ::signal(SIGPIPE, SIG_DFL);
    sigset_t set;
    ::sigemptyset(&set);
    ::sigaddset(&set, SIGPIPE);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(SIGPIPE);
    // Only a process that was started with SIGPIPE blocked in a way raise cannot undo gets here.
    ::_exit(statusWithoutSignal);
}
