#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

#include "resources/messages.h"
#include "support/file_error.h"
#include "support/file_io.h"
#include "support/file_io_faults.h"
#include "support/path.h"

namespace {

/// Closes a descriptor when the scope ends.
class ScopedDescriptor {
public:
    explicit ScopedDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~ScopedDescriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    ScopedDescriptor(const ScopedDescriptor&) = delete;
    ScopedDescriptor& operator=(const ScopedDescriptor&) = delete;

    int Get() const { return descriptor_; }
    /// Closes now; false when the system reports a failure (errno tells which).
    bool Close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }

private:
    int descriptor_;
};

bool Fail(const std::string& path, std::string& error) {
    error = DescribeFileError(path, errno);
    return false;
}

/// The file a path finally names, following symbolic links (also dangling ones, so that the
/// write creates the link's target rather than replacing the link).
std::string ResolveLinks(std::string path) {
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        std::vector<char> target(static_cast<std::size_t>(info.st_size) + PATH_MAX);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return path;
        }
        std::string next(target.data(), static_cast<std::size_t>(length));
        if (next.empty() || next.front() != kPathSeparator) {
            next = SplitPath(path).directory + next;
        }
        path = next;
    }
    return path;
}

/// The fault a test asked for: once `writesLetThrough` writes got through, writes fail at
/// `step`, for the data step after this many bytes of a file.
struct WriteFault {
    bool active = false;
    WriteFaultStep step = WriteFaultStep::kData;
    std::size_t bytesBeforeFailure = 0;
    int errorNumber = 0;
    int writesLetThrough = 0;
    int writesFailed = 0;
};

WriteFault& InjectedFault() {
    static WriteFault fault;
    return fault;
}

bool FaultArmed(WriteFaultStep step) {
    const WriteFault& fault = InjectedFault();
    return fault.active && fault.step == step && fault.writesLetThrough == 0;
}

/// Whether the injected fault strikes the write at `step`; errno then tells its cause.
bool Faulted(WriteFaultStep step) {
    if (!FaultArmed(step)) {
        return false;
    }
    ++InjectedFault().writesFailed;
    errno = InjectedFault().errorNumber;
    return true;
}

/// Counts a write that got through towards those the fault lets through.
void WriteGotThrough() {
    WriteFault& fault = InjectedFault();
    if (fault.active && fault.writesLetThrough > 0) {
        --fault.writesLetThrough;
    }
}

bool WriteAll(int descriptor, const std::string& bytes) {
    const WriteFault& fault = InjectedFault();
    const bool armed = FaultArmed(WriteFaultStep::kData);
    std::size_t written = 0;
    while (written < bytes.size()) {
        std::size_t length = bytes.size() - written;
        if (armed) {
            if (written >= fault.bytesBeforeFailure) {
                return !Faulted(WriteFaultStep::kData);
            }
            length = std::min(length, fault.bytesBeforeFailure - written);
        }
        const ssize_t step = ::write(descriptor, bytes.data() + written, length);
        if (step < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(step);
    }
    return true;
}

/// Permission bits for the new file: those of the old one, or the usual ones for a new file.
mode_t PermissionsFor(const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        return info.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

/// The most a read may take: the machine's memory. A file that claims more (a sparse file, a
/// damaged file system) is refused before any allocation is tried.
std::uint64_t ReadLimit() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

/// Opens `path` for reading, `flags` added, and makes sure that it holds a regular file, whose
/// status goes to `info`. The open never waits: a FIFO without a writer, or a device, would hold
/// it for good. Returns the descriptor; -1 with the file-error text in `error`.
int OpenRegularFile(const std::string& path, int flags, struct stat& info, std::string& error) {
    const int descriptor =
        ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags);
    if (descriptor < 0) {
        Fail(path, error);
        return -1;
    }
    if (::fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int cause = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(descriptor);
        errno = cause;
        Fail(path, error);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(descriptor);
        error = DescribeFileProblem(path, kNotARegularFile);
        return -1;
    }
    return descriptor;
}

/// Reads the open regular file `descriptor` of status `info` into `bytes` with one allocation of
/// the size it had when opened: what is appended meanwhile is left for the next read. False,
/// with the file-error text in `error` and `bytes` unchanged, when it cannot be read or held.
bool ReadOpenFile(int descriptor, const struct stat& info, const std::string& path,
                  std::string& bytes, std::string& error) {
    const auto size = static_cast<std::uint64_t>(info.st_size);
    std::string content;
    if (size > ReadLimit() || size > content.max_size()) {
        errno = EFBIG;
        return Fail(path, error);
    }
    try {
        content.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        errno = EFBIG;
        return Fail(path, error);
    }
    std::size_t length = 0;
    while (length < content.size()) {
        const ssize_t step = ::read(descriptor, content.data() + length, content.size() - length);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step < 0) {
            return Fail(path, error);
        }
        if (step == 0) {
            break;
        }
        length += static_cast<std::size_t>(step);
    }
    content.resize(length);
    bytes = std::move(content);
    return true;
}

}  // namespace

void InjectWriteFault(std::size_t bytesBeforeFailure, int errorNumber) {
    const int failed = InjectedFault().writesFailed;
    InjectedFault() = {true, WriteFaultStep::kData, bytesBeforeFailure, errorNumber, 0, failed};
}

void InjectWriteFault(WriteFaultStep step, int errorNumber, int writesLetThrough) {
    const int failed = InjectedFault().writesFailed;
    InjectedFault() = {true, step, 0, errorNumber, writesLetThrough, failed};
}

void ClearWriteFault() {
    const int failed = InjectedFault().writesFailed;
    InjectedFault() = {};
    InjectedFault().writesFailed = failed;
}

int WritesFailedByFaults() {
    return InjectedFault().writesFailed;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    if (!IsWholeSystemPath(path)) {
        errno = EINVAL;
        return Fail(path, error);
    }
    struct stat info {};
    ScopedDescriptor file(OpenRegularFile(path, 0, info, error));
    return file.Get() >= 0 && ReadOpenFile(file.Get(), info, path, bytes, error);
}

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    if (!IsWholeSystemPath(path)) {
        errno = EINVAL;
        return Fail(path, error);
    }
    const std::string target = ResolveLinks(path);
    // The rename would replace a file that its owner made read-only; refuse as creating it
    // in place would.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) {
        return Fail(target, error);
    }
    std::string temporary = target + ".quillory-XXXXXX";
    if (Faulted(WriteFaultStep::kCreate)) {
        return Fail(target, error);
    }
    ScopedDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.Get() < 0) {
        return Fail(target, error);
    }
    const bool written = !Faulted(WriteFaultStep::kPermissions) &&
                         ::fchmod(file.Get(), PermissionsFor(target)) == 0 &&
                         WriteAll(file.Get(), bytes) && !Faulted(WriteFaultStep::kSync) &&
                         ::fsync(file.Get()) == 0 && file.Close() &&
                         !Faulted(WriteFaultStep::kClose) && !Faulted(WriteFaultStep::kRename) &&
                         ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) {
        const int cause = errno;
        ::unlink(temporary.c_str());
        errno = cause;
        return Fail(target, error);
    }
    WriteGotThrough();
    return true;
}
