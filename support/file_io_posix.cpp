#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <vector>

#include "resources/messages.h"
#include "support/file_attributes_posix.h"
#include "support/file_error.h"
#include "support/file_io.h"
#include "support/file_rewrite.h"
#include "support/file_status_posix.h"
#include "support/path.h"
#include "support/write_undo_native.h"

namespace {

/// The new file of a rewrite, in the folder of the file it replaces: short, so that it fits
/// wherever the file's own name fits, hidden, and never matching a page pattern ("*.ht*").
constexpr const char* kTemporaryName = ".quillory-XXXXXX";

/// The file `path` finally names, following symbolic links (also dangling ones) into `target`;
/// false for links that lead on and on (a loop).
bool ResolveLinks(std::string path, std::string& target) {
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            target = std::move(path);
            return true;
        }
        std::vector<char> link(static_cast<std::size_t>(info.st_size) + PATH_MAX);
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0) {
            target = std::move(path);
            return true;
        }
        std::string next(link.data(), static_cast<std::size_t>(length));
        if (next.empty() || next.front() != kPathSeparator) {
            next = SplitPath(path).directory + next;
        }
        path = next;
    }
    return false;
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

/// Opens `path` (relative to the open folder `folder`) for reading, `flags` added, and makes
/// sure that it holds a regular file, whose status goes to `info`. The open never waits: a FIFO
/// without a writer, or a device, would hold it for good. Returns the descriptor; -1 with the
/// file-error text, which names `shown`, in `error`, and errno telling the cause of a failed open
/// (0 for a file that is not regular).
int OpenRegularFile(const std::string& path, const std::string& shown, int flags, struct stat& info,
                    std::string& error, int folder = AT_FDCWD) {
    const int descriptor =
        ::openat(folder, path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags);
    if (descriptor < 0) {
        Fail(shown, error);
        return -1;
    }
    if (::fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int cause = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(descriptor);
        errno = cause;
        Fail(shown, error);
        errno = 0;
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(descriptor);
        error = DescribeFileProblem(shown, kNotARegularFile);
        errno = 0;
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
    // The machine's memory is asked for once: a refresh reads thousands of pages.
    static const std::uint64_t limit = ReadLimit();
    if (size > limit || size > content.max_size()) {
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

/// Writes `bytes` into `descriptor` from its start, as far as an injected fault lets it.
bool WriteAll(int descriptor, const std::string& bytes, const std::string& path) {
    const std::size_t allowed = StartDataStep(bytes.size(), path);
    return WriteAt(descriptor, bytes.data(), allowed) &&
           (allowed == bytes.size() || !DataFaultStrikes());
}

/// Whether what lstat found at the file's place (`exists`, `now`) is the file as it was read.
bool StillAsRead(const FileAsRead& file, bool exists, const struct stat& now) {
    if (!exists || !file.exists) {
        return exists == file.exists;
    }
    return S_ISREG(now.st_mode) && StatusOf(now) == file.status;
}

/// Permission bits for the new file: those of the old one, or the usual ones for a new file.
mode_t PermissionsFor(const struct stat* old) {
    if (old != nullptr) {
        return old->st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

/// Rewrites the file in place, for a file whose owner, links or attributes a new file could not
/// keep. Its old bytes, which the rewrite read, go back in should the write fail part-way or a
/// signal end the process meanwhile.
RewriteStep RewriteInPlace(const FileAsRead& file, const std::string& bytes, std::string& error) {
    const std::string& target = file.target;
    if (FaultStrikes(WriteFaultStep::kCreate, target)) {
        return Failed(target, error);
    }
    CScopedFile descriptor(
        ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!descriptor.Valid()) {
        // A link in the file's place is another file.
        return errno == ELOOP ? RewriteStep::kChanged : Failed(target, error);
    }
    if (FaultStrikes(WriteFaultStep::kCheck, target)) {
        return Failed(target, error);
    }
    // The file opened must be the one read, and still be the one at its place.
    struct stat opened {};
    struct stat named {};
    if (::fstat(descriptor.Get(), &opened) != 0 || ::lstat(target.c_str(), &named) != 0 ||
        !StillAsRead(file, true, opened) || named.st_dev != opened.st_dev ||
        named.st_ino != opened.st_ino) {
        return RewriteStep::kChanged;
    }
    {
        const CRestoreOnSignal restore(descriptor.Get(), file.bytes);
        const bool written =
            WriteAll(descriptor.Get(), bytes, target) &&
            !FaultStrikes(WriteFaultStep::kResize, target) &&
            CutTo(descriptor.Get(), bytes.size()) && !FaultStrikes(WriteFaultStep::kSync, target) &&
            ::fsync(descriptor.Get()) == 0 && !FaultStrikes(WriteFaultStep::kClose, target);
        if (!written) {
            const int cause = errno;
            if (PutBytesBack(descriptor.Get(), file.bytes.data(), file.bytes.size())) {
                ::fsync(descriptor.Get());
            }
            errno = cause;
            return Failed(target, error);
        }
    }
    // The bytes are on the disk: a signal from here on has nothing to put back.
    if (!descriptor.Close()) {
        return Failed(target, error);
    }
    WriteGotThrough();
    return RewriteStep::kDone;
}

/// Writes `bytes` to a new file beside the one that was read and renames it over that one; `old`
/// is the status of the file in place, null when there is none.
RewriteStep ReplaceByRename(const FileAsRead& file, const struct stat* old,
                            const std::string& bytes, std::string& error) {
    const std::string& target = file.target;
    if (FaultStrikes(WriteFaultStep::kCreate, target)) {
        return Failed(target, error);
    }
    std::string temporary = SplitPath(target).directory + kTemporaryName;
    std::optional<CRemoveOnSignal> removeOnSignal;
    int made = -1;
    {
        const CSignalsHeldBack heldBack;
        made = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (made >= 0) {
            removeOnSignal.emplace(temporary);
        }
    }
    CScopedFile descriptor(made);
    if (!descriptor.Valid()) {
        return Failed(target, error);
    }
    const auto removeTemporary = [&](int cause) {
        ::unlink(temporary.c_str());
        removeOnSignal.reset();
        errno = cause;
    };
    if (old != nullptr && !CopyOwnerAndAttributes(target, *old, descriptor.Get())) {
        descriptor.Close();
        removeTemporary(0);
        return RewriteInPlace(file, bytes, error);
    }
    const bool written = !FaultStrikes(WriteFaultStep::kPermissions, target) &&
                         ::fchmod(descriptor.Get(), PermissionsFor(old)) == 0 &&
                         WriteAll(descriptor.Get(), bytes, target) &&
                         !FaultStrikes(WriteFaultStep::kSync, target) &&
                         ::fsync(descriptor.Get()) == 0 && descriptor.Close() &&
                         !FaultStrikes(WriteFaultStep::kClose, target);
    if (!written || FaultStrikes(WriteFaultStep::kCheck, target)) {
        removeTemporary(errno);
        return Failed(target, error);
    }
    // Just before the rename: the file in place must still be the one that was read.
    struct stat now {};
    const bool exists = ::lstat(target.c_str(), &now) == 0;
    if ((!exists && errno != ENOENT) || !StillAsRead(file, exists, now)) {
        const int cause = errno;
        removeTemporary(cause);
        return exists || cause == ENOENT ? RewriteStep::kChanged : Failed(target, error);
    }
    if (FaultStrikes(WriteFaultStep::kRename, target) ||
        ::rename(temporary.c_str(), target.c_str()) != 0) {
        removeTemporary(errno);
        return Failed(target, error);
    }
    // The name is free again: a signal from here on must not remove what may take it.
    removeOnSignal.reset();
    WriteGotThrough();
    return RewriteStep::kDone;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    if (!IsWholeSystemPath(path)) {
        SetLastSystemError(InvalidNameError());
        return Fail(path, error);
    }
    struct stat info {};
    CScopedFile file(OpenRegularFile(path, path, 0, info, error));
    return file.Valid() && ReadOpenFile(file.Get(), info, path, bytes, error);
}

bool CFolderHandle::TryReadFile(const std::string& name, std::string& bytes) const {
    // Opened in the folder held open, a page of thousands spares the system a walk of the
    // folder's own path.
    if (handle_ < 0 || name.empty() || name.front() == kPathSeparator || !IsWholeSystemPath(name)) {
        return false;
    }
    struct stat info {};
    std::string unused;
    CScopedFile file(OpenRegularFile(name, name, 0, info, unused, handle_));
    return file.Valid() && ReadOpenFile(file.Get(), info, name, bytes, unused);
}

bool CFolderHandle::ReadFile(const std::string& name, std::string& bytes,
                             std::string& error) const {
    // What cannot be read so is read by its whole path, whose failure names the file as the
    // user knows it.
    return TryReadFile(name, bytes) ||
           ReadWholeFile(JoinWithSeparator(folder_, name), bytes, error);
}

RewriteStep ReadForRewrite(const std::string& path, FileAsRead& file, std::string& error) {
    if (!IsWholeSystemPath(path)) {
        SetLastSystemError(InvalidNameError());
        return Failed(path, error);
    }
    if (!ResolveLinks(path, file.target)) {
        errno = ELOOP;
        return Failed(path, error);
    }
    struct stat info {};
    CScopedFile descriptor(OpenRegularFile(file.target, path, O_NOFOLLOW, info, error));
    if (!descriptor.Valid()) {
        if (errno == ENOENT) {
            error.clear();
            file.exists = false;
            return RewriteStep::kDone;
        }
        // The target may have become a link since its links were followed.
        struct stat now {};
        const bool becameLink =
            errno == ELOOP && ::lstat(file.target.c_str(), &now) == 0 && S_ISLNK(now.st_mode);
        return becameLink ? RewriteStep::kChanged : RewriteStep::kFailed;
    }
    if (!ReadOpenFile(descriptor.Get(), info, path, file.bytes, error)) {
        return RewriteStep::kFailed;
    }
    file.exists = true;
    file.status = StatusOf(info);
    return RewriteStep::kDone;
}

RewriteStep ReplaceIfUnchanged(const FileAsRead& file, const std::string& bytes,
                               std::string& error) {
    const std::string& target = file.target;
    struct stat now {};
    const bool exists = ::lstat(target.c_str(), &now) == 0;
    if (!exists && errno != ENOENT) {
        return Failed(target, error);
    }
    if (!StillAsRead(file, exists, now)) {
        return RewriteStep::kChanged;
    }
    // The rename would replace a file that its owner made read-only; refuse as writing it in
    // place would.
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        return Failed(target, error);
    }
    // A new file would leave the other links with the old bytes.
    if (exists && now.st_nlink > 1) {
        return RewriteInPlace(file, bytes, error);
    }
    return ReplaceByRename(file, exists ? &now : nullptr, bytes, error);
}

bool CreateNewFile(const std::string& path, const std::string& bytes, NewFileFlush flush,
                   std::string& error) {
    if (!IsWholeSystemPath(path)) {
        SetLastSystemError(InvalidNameError());
        return Fail(path, error);
    }
    if (FaultStrikes(WriteFaultStep::kCreate, path)) {
        return Fail(path, error);
    }
    std::optional<CRemoveOnSignal> removeOnSignal;
    int made = -1;
    {
        const CSignalsHeldBack heldBack;
        // O_EXCL also refuses a link of that name, wherever it leads.
        made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (made >= 0) {
            removeOnSignal.emplace(path);
        }
    }
    CScopedFile descriptor(made);
    if (!descriptor.Valid()) {
        return Fail(path, error);
    }
    const bool written =
        WriteAll(descriptor.Get(), bytes, path) &&
        (flush == NewFileFlush::kLater ||
         (!FaultStrikes(WriteFaultStep::kSync, path) && ::fsync(descriptor.Get()) == 0)) &&
        descriptor.Close() && !FaultStrikes(WriteFaultStep::kClose, path);
    if (!written) {
        const int cause = errno;
        ::unlink(path.c_str());
        errno = cause;
        return Fail(path, error);
    }
    removeOnSignal->Complete();
    WriteGotThrough();
    return true;
}

bool FlushFolder(const std::string& folder, std::string& error) {
    if (FaultStrikes(WriteFaultStep::kSync, folder)) {
        return Fail(folder, error);
    }
    CScopedFile handle(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // One flush of the file system costs what one file's flush does, whatever it holds: the
    // journal is written once for all the new files.
    if (!handle.Valid() || ::syncfs(handle.Get()) != 0 || !handle.Close()) {
        return Fail(folder, error);
    }
    WriteGotThrough();
    return true;
}

NativeFile NoNativeFile() {
    return -1;
}

bool IsOpenNativeFile(NativeFile file) {
    return file >= 0;
}

bool CloseNativeFile(NativeFile file) {
    return ::close(file) == 0;
}
