#include "support/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

/// How long a writer waits for another one. A write takes milliseconds; a writer that holds the
/// lock longer is stuck, and waiting for it would stick this one too.
constexpr auto kLongestWait = std::chrono::seconds(5);
constexpr auto kPollInterval = std::chrono::milliseconds(2);

}  // namespace

CFolderLock::CFolderLock(const std::string& folder) {
    const int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return;
    }
    handle_ = descriptor;
    // flock() has no time limit of its own: ask without waiting until the time is up.
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        // Another error says that this file system has no locks (ENOLCK, EOPNOTSUPP on some
        // network mounts): the writer goes on without one.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            busy_ = true;
            return;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

CFolderLock::~CFolderLock() {
    if (handle_ >= 0) {
        // Closing the only descriptor of the open folder releases the lock.
        ::close(static_cast<int>(handle_));
    }
}
