#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

#include "resources/messages.h"
#include "support/file_attributes_posix.h"
#include "support/file_error.h"
#include "support/file_io.h"
#include "support/file_rewrite.h"
#include "support/file_status_posix.h"
#include "support/path.h"

namespace {

/// The name of a rewrite's new file (MakeTemporary): hidden, its X's made unique by mkostemp.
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

static_assert(sizeof(uid_t) <= sizeof(std::uint32_t) && sizeof(gid_t) <= sizeof(std::uint32_t),
              "a file's place holds its owner and group");

/// What lstat or fstat found at a file's place (`info`).
FilePlace PlaceOf(const struct stat& info) {
    FilePlace place;
    place.exists = true;
    place.regular = S_ISREG(info.st_mode);
    place.status = StatusOf(info);
    place.owner = info.st_uid;
    place.group = info.st_gid;
    place.permissions = info.st_mode & 07777;
    return place;
}

/// Permission bits for the new file: those of the old one at `place`, or the usual ones for a
/// new file.
mode_t PermissionsFor(const FilePlace& place) {
    if (place.exists) {
        return static_cast<mode_t>(place.permissions);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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

NativeFile NoNativeFile() {
    return -1;
}

bool IsOpenNativeFile(NativeFile file) {
    return file >= 0;
}

bool CloseNativeFile(NativeFile file) {
    return ::close(file) == 0;
}

bool LookAtPlace(const std::string& path, FilePlace& place) {
    struct stat info {};
    place.exists = ::lstat(path.c_str(), &info) == 0;
    if (!place.exists) {
        return errno == ENOENT;
    }
    place = PlaceOf(info);
    return true;
}

bool MayWrite(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

NativeFile OpenInPlace(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool IsAnotherFileThere(int cause) {
    // A link in the file's place is another file.
    return cause == ELOOP;
}

bool LookAtOpenFile(NativeFile file, const std::string& path, FilePlace& opened) {
    struct stat info {};
    struct stat named {};
    if (::fstat(file, &info) != 0 || ::lstat(path.c_str(), &named) != 0) {
        return false;
    }
    opened = PlaceOf(info);
    // The file opened must still be the one at its place.
    return named.st_dev == info.st_dev && named.st_ino == info.st_ino;
}

std::string FileTarget(const std::string& path) {
    std::string target;
    return ResolveLinks(path, target) ? target : std::string();
}

NativeFile MakeTemporary(const std::string& target, std::string& temporary) {
    temporary = SplitPath(target).directory + kTemporaryName;
    return ::mkostemp(temporary.data(), O_CLOEXEC);
}

NativeFile MakeNewFile(const std::string& path) {
    // O_EXCL also refuses a link of that name, wherever it leads.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
}

bool KeepOwnerAndAttributes(const std::string& original, const FilePlace& place, NativeFile made) {
    return CopyOwnerAndAttributes(original, place.owner, place.group, made);
}

bool GivePermissions(const std::string&, const FilePlace& place, NativeFile made) {
    return ::fchmod(made, PermissionsFor(place)) == 0;
}

bool SyncFile(NativeFile file) {
    return ::fsync(file) == 0;
}

bool FlushesEachNewFile() {
    return false;
}

bool SyncFolder(const std::string& folder) {
    CScopedFile handle(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // One flush of the file system costs what one file's flush does, whatever it holds: the
    // journal is written once for all the new files.
    return handle.Valid() && ::syncfs(handle.Get()) == 0 && handle.Close();
}

bool PutInPlace(const std::string& temporary, const FileAsRead& file) {
    return ::rename(temporary.c_str(), file.target.c_str()) == 0;
}

bool PlaceWasTaken(const FileAsRead&, int) {
    // A rename takes the place whatever holds it, so nothing can take it first.
    return false;
}

void RemoveMadeFile(const std::string& path) {
    ::unlink(path.c_str());
}
