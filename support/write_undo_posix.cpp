#include "support/write_undo.h"
#include "support/write_undo_native.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cassert>
#include <cerrno>
#include <deque>
#include <string>
#include <vector>

namespace {

// Every signal whose default action ends the process, but those that dump a core (which
// points at a fault of the tool's own, after which its state is not to be trusted), SIGKILL,
// which cannot be caught, and SIGPIPE and SIGXFSZ, which a run ignores so that the write fails.
constexpr int kUndoSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGALRM,
                                SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU};

// What the handler undoes. Lock-free atomics are what a signal handler may read.
std::atomic<const char*> removePath{nullptr};
std::atomic<int> restoreDescriptor{-1};
std::atomic<const char*> restoreBytes{nullptr};
std::atomic<std::size_t> restoreSize{0};
// The files of the CRemoveAllOnSignal that lives, as the handler reads them: a consistent
// array of their paths and its length, published after each file is added.
std::atomic<const char* const*> batchPaths{nullptr};
std::atomic<std::size_t> batchSize{0};
static_assert(std::atomic<const char*>::is_always_lock_free);
static_assert(std::atomic<const char* const*>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<std::size_t>::is_always_lock_free);

/// The signal mask that CSignalsHeldBack puts back.
sigset_t maskBeforeHoldingBack;

/// What batchPaths points into, changed only while the signals are held back. A deque never
/// moves its names, so the pointers to them stay good as more are added.
struct Batch {
    bool lives = false;
    /// Whether the next file put in its place names the files (ReleaseWithNextFileInPlace).
    bool releaseWithNextFile = false;
    std::deque<std::string> names;
    std::vector<const char*> paths;
};

Batch& LivingBatch() {
    static Batch batch;
    return batch;
}

/// Lets a signal leave the files of the CRemoveAllOnSignal; called with the signals held back.
void ReleaseBatch() {
    batchSize.store(0);
    batchPaths.store(nullptr);
    Batch& batch = LivingBatch();
    batch.names.clear();
    batch.paths.clear();
    batch.lives = false;
    batch.releaseWithNextFile = false;
}

sigset_t UndoSignalSet() {
    sigset_t set;
    ::sigemptyset(&set);
    for (const int signalNumber : kUndoSignals) {
        ::sigaddset(&set, signalNumber);
    }
    return set;
}

/// What the handler undoes, done; only calls that a signal handler may make.
void UndoPending() {
    const char* const* paths = batchPaths.load();
    const std::size_t size = batchSize.load();
    for (std::size_t i = 0; i < size; ++i) {
        ::unlink(paths[i]);
    }
    if (const char* path = removePath.load()) {
        ::unlink(path);
    }
    if (const int descriptor = restoreDescriptor.load(); descriptor >= 0) {
        PutBytesBack(descriptor, restoreBytes.load(), restoreSize.load());
    }
}

extern "C" void UndoAndEnd(int signalNumber) {
    UndoPending();
    // The signal is blocked while its handler runs: once the handler returns, it ends the
    // process as it would have without one.
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

}  // namespace

void UndoWritesOnSignals() {
    struct sigaction action {};
    action.sa_handler = UndoAndEnd;
    action.sa_mask = UndoSignalSet();
    for (const int signalNumber : kUndoSignals) {
        struct sigaction old {};
        if (::sigaction(signalNumber, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) {
            ::sigaction(signalNumber, &action, nullptr);
        }
    }
    ::signal(SIGXFSZ, SIG_IGN);
}

void UndoWriteUnderWay() {
    // A signal from here on finds nothing left to undo, rather than undoing it a second time
    // while this does.
    const sigset_t set = UndoSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
    UndoPending();
    removePath.store(nullptr);
    restoreDescriptor.store(-1);
    batchSize.store(0);
}

CRemoveOnSignal::CRemoveOnSignal(const std::string& path) {
    assert(removePath.load() == nullptr);
    removePath.store(path.c_str());
}

CRemoveOnSignal::~CRemoveOnSignal() {
    removePath.store(nullptr);
}

void CRemoveOnSignal::Complete() {
    const CSignalsHeldBack heldBack;
    if (Batch& batch = LivingBatch(); batch.lives) {
        batch.names.emplace_back(removePath.load());
        batch.paths.push_back(batch.names.back().c_str());
        batchPaths.store(batch.paths.data());
        batchSize.store(batch.paths.size());
    }
    removePath.store(nullptr);
}

CRemoveAllOnSignal::CRemoveAllOnSignal(std::size_t expected) {
    const CSignalsHeldBack heldBack;
    Batch& batch = LivingBatch();
    assert(!batch.lives);
    batch.paths.reserve(expected);
    batch.lives = true;
}

CRemoveAllOnSignal::~CRemoveAllOnSignal() {
    Release();
}

void CRemoveAllOnSignal::Release() {
    const CSignalsHeldBack heldBack;
    ReleaseBatch();
}

void CRemoveAllOnSignal::ReleaseWithNextFileInPlace() {
    const CSignalsHeldBack heldBack;
    LivingBatch().releaseWithNextFile = true;
}

void FileTookItsPlace() {
    if (LivingBatch().releaseWithNextFile) {
        ReleaseBatch();
    }
}

CRestoreOnSignal::CRestoreOnSignal(NativeFile descriptor, const std::string& oldBytes) {
    assert(restoreDescriptor.load() < 0);
    restoreBytes.store(oldBytes.data());
    restoreSize.store(oldBytes.size());
    restoreDescriptor.store(descriptor);
}

CRestoreOnSignal::~CRestoreOnSignal() {
    restoreDescriptor.store(-1);
}

CSignalsHeldBack::CSignalsHeldBack() {
    const sigset_t set = UndoSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &set, &maskBeforeHoldingBack);
}

CSignalsHeldBack::~CSignalsHeldBack() {
    ::pthread_sigmask(SIG_SETMASK, &maskBeforeHoldingBack, nullptr);
}

bool WriteAt(NativeFile descriptor, const char* bytes, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t step =
            ::pwrite(descriptor, bytes + written, size - written, static_cast<off_t>(written));
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step < 0) {
            return false;
        }
        // A regular file takes bytes or fails; a step that takes none would repeat for good.
        if (step == 0) {
            errno = EIO;
            return false;
        }
        written += static_cast<std::size_t>(step);
    }
    return true;
}

bool CutTo(NativeFile descriptor, std::size_t size) {
    return ::ftruncate(descriptor, static_cast<off_t>(size)) == 0;
}

bool PutBytesBack(NativeFile descriptor, const char* bytes, std::size_t size) {
    return WriteAt(descriptor, bytes, size) && CutTo(descriptor, size);
}
