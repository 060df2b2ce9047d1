#pragma once

// A write ended by a signal in a forked child. POSIX's fork and signals: included only by the
// tests that tests/CMakeLists.txt marks LINUX_ONLY.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "support/file_io_faults.h"
#include "support/write_undo.h"

/// Runs `write` in a child process whose handlers were put in place as the fronts do, with
/// `signalNumber` raised when the write of a file whose path ends in `pathEnd` comes to `step`
/// (the `skipped` first times it does not); the child's wait status, -1 when it could not be
/// waited for. The child may have been started `ignoring` the signal.
inline int StatusOfWriteInterrupted(const std::function<void()>& write, WriteFaultStep step,
                                    int signalNumber, bool ignoring = false,
                                    const std::string& pathEnd = "", int skipped = 0) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (ignoring) {
            ::signal(signalNumber, SIG_IGN);
        }
        // As the fronts do, first thing.
        UndoWritesOnSignals();
        ObserveWriteSteps([=](WriteFaultStep now, const std::string& path) mutable {
            if (now == step && path.ends_with(pathEnd) && skipped-- == 0) {
                ::raise(signalNumber);
            }
        });
        write();
        ::_exit(0);
    }
    int status = -1;
    if (::waitpid(child, &status, 0) != child) {
        return -1;
    }
    return status;
}
