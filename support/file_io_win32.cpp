#include <windows.h>

#include <cstdint>
#include <limits>
#include <new>
#include <string_view>
#include <type_traits>

#include "resources/messages.h"
#include "support/file_error.h"
#include "support/file_io.h"
#include "support/file_rewrite.h"
#include "support/handle_win32.h"
#include "support/path.h"
#include "support/wide_text_win32.h"

namespace {

/// The name of a rewrite's new file (MakeTemporary), to which six digits are added to make it
/// unique.
constexpr const char* kTemporaryName = ".quillory-";

/// Other programs may read a file while it is read, but not write it; nobody may open a file
/// while it is written (the sharing rules of the tool's text files). A new file may be removed
/// while it is open, so that Ctrl-C can take away one that is not complete.
constexpr DWORD kShareWhileReading = FILE_SHARE_READ;
constexpr DWORD kShareWhileWriting = 0;
constexpr DWORD kShareNewFile = FILE_SHARE_DELETE;

/// The file that `path` finally names: the path itself, unless it is a symbolic link, whose
/// target the system resolves (a link that leads nowhere stays itself: nothing is written
/// through it, as its place is taken). False for a link that the system cannot resolve.
bool ResolveLinks(const std::string& path, std::string& target) {
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        target = path;
        return true;
    }
    std::wstring final = FinalPathOf(path);
    if (final.empty()) {
        target = path;
        return IsMissing(GetLastError());
    }
    // "\\?\C:\..." and "\\?\UNC\server\..." as a user types them.
    constexpr std::wstring_view kUnc = L"\\\\?\\UNC\\";
    constexpr std::wstring_view kLocal = L"\\\\?\\";
    if (final.starts_with(kUnc)) {
        final = L"\\\\" + final.substr(kUnc.size());
    } else if (final.starts_with(kLocal)) {
        final = final.substr(kLocal.size());
    }
    target = Utf8FromWide(final);
    return true;
}

/// The most a read may take: the machine's memory. A file that claims more (a sparse file, a
/// damaged file system) is refused before any allocation is tried.
std::uint64_t ReadLimit() {
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    return GlobalMemoryStatusEx(&memory) ? memory.ullTotalPhys
                                         : std::numeric_limits<std::uint64_t>::max();
}

/// Opens `path` for reading and makes sure that it holds a regular file (no folder, device,
/// console or pipe, which a read could wait on for good), whose status goes to `status`.
/// Returns the handle; INVALID_HANDLE_VALUE with the file-error text, which names `shown`, in
/// `error`, and GetLastError telling the cause of a failed open (0 for a file that is not
/// regular).
HANDLE OpenRegularFile(const std::string& path, const std::string& shown, FileStatus& status,
                       std::string& error) {
    if (!IsWholeSystemPath(path)) {
        SetLastSystemError(InvalidNameError());
        Fail(shown, error);
        return INVALID_HANDLE_VALUE;
    }
    CScopedFile file(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, kShareWhileReading,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        Fail(shown, error);
        return INVALID_HANDLE_VALUE;
    }
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
        error = DescribeFileProblem(shown, kNotARegularFile);
        SetLastError(0);
        return INVALID_HANDLE_VALUE;
    }
    if (!StatusOfHandle(file.Get(), status)) {
        Fail(shown, error);
        return INVALID_HANDLE_VALUE;
    }
    return file.Release();
}

/// Reads the open regular file `file` of status `status` into `bytes` with one allocation of
/// the size it had when opened: what is appended meanwhile is left for the next read. False,
/// with the file-error text in `error` and `bytes` unchanged, when it cannot be read or held.
bool ReadOpenFile(HANDLE file, const FileStatus& status, const std::string& path,
                  std::string& bytes, std::string& error) {
    const auto size = static_cast<std::uint64_t>(status.size);
    std::string content;
    // The machine's memory is asked for once: a refresh reads thousands of pages.
    static const std::uint64_t limit = ReadLimit();
    if (size > limit || size > content.max_size()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return Fail(path, error);
    }
    try {
        content.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return Fail(path, error);
    }
    std::size_t length = 0;
    while (length < content.size()) {
        const std::size_t left = content.size() - length;
        DWORD step = 0;
        if (!ReadFile(file, content.data() + length,
                      left > kLargestStep ? kLargestStep : static_cast<DWORD>(left), &step,
                      nullptr)) {
            return Fail(path, error);
        }
        if (step == 0) {
            break;
        }
        length += step;
    }
    content.resize(length);
    bytes = std::move(content);
    return true;
}

/// Gives the open new file `made` the attributes of the file at `original` that a file's
/// contents do not decide (hidden, system, archive, not indexed); false when the system refused.
bool CopyAttributes(const std::string& original, HANDLE made) {
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(original).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    // Times of zero are left as they are.
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = (attributes & kKept) != 0 ? attributes & kKept : FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(made, FileBasicInfo, &basic, sizeof basic) != 0;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    FileStatus status;
    const CScopedFile file(OpenRegularFile(path, path, status, error));
    return file.Valid() && ReadOpenFile(file.Get(), status, path, bytes, error);
}

RewriteStep ReadForRewrite(const std::string& path, FileAsRead& file, std::string& error) {
    if (!ResolveLinks(path, file.target)) {
        return Failed(path, error);
    }
    const CScopedFile handle(OpenRegularFile(file.target, path, file.status, error));
    if (!handle.Valid()) {
        if (IsMissing(GetLastError())) {
            error.clear();
            file.exists = false;
            return RewriteStep::kDone;
        }
        return RewriteStep::kFailed;
    }
    if (!ReadOpenFile(handle.Get(), file.status, path, file.bytes, error)) {
        return RewriteStep::kFailed;
    }
    file.exists = true;
    return RewriteStep::kDone;
}

static_assert(std::is_same_v<NativeFile, HANDLE>);

NativeFile NoNativeFile() {
    return INVALID_HANDLE_VALUE;
}

bool IsOpenNativeFile(NativeFile file) {
    return file != INVALID_HANDLE_VALUE && file != nullptr;
}

bool CloseNativeFile(NativeFile file) {
    return CloseHandle(file) != 0;
}

bool LookAtPlace(const std::string& path, FilePlace& place) {
    // QueryFileStatus's open, kept here: what opens is there even when its status cannot be
    // asked for, which QueryFileStatus does not tell apart from nothing there.
    const CScopedFile file(OpenExisting(path, FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE));
    place.exists = file.Valid() || !IsMissing(GetLastError());
    const bool known = file.Valid() && StatusOfHandle(file.Get(), place.status);
    place.regular = !place.status.isDirectory;
    return known || !place.exists;
}

bool MayWrite(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    return true;
}

NativeFile OpenInPlace(const std::string& path) {
    return CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE, kShareWhileWriting,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool IsAnotherFileThere(int cause) {
    return IsMissing(static_cast<DWORD>(cause));
}

bool LookAtOpenFile(NativeFile file, const std::string&, FilePlace& opened) {
    // Open without sharing, the file can be neither renamed nor removed, so no other file can
    // take its place meanwhile.
    opened.exists = true;
    if (!StatusOfHandle(file, opened.status)) {
        return false;
    }
    opened.regular = !opened.status.isDirectory;
    return true;
}

std::string FileTarget(const std::string& path) {
    std::string target;
    return ResolveLinks(path, target) ? target : std::string();
}

NativeFile MakeTemporary(const std::string& target, std::string& temporary) {
    const std::string folder = SplitPath(target).drive + SplitPath(target).directory;
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned unique =
            (GetCurrentProcessId() * 7919u + GetTickCount() + ++counter) % 999983u;
        temporary = folder + kTemporaryName + std::to_string(100000 + unique % 900000);
        const HANDLE made = MakeNewFile(temporary);
        if (made != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return made;
        }
    }
    return INVALID_HANDLE_VALUE;
}

NativeFile MakeNewFile(const std::string& path) {
    // CREATE_NEW also refuses a link of that name, wherever it leads.
    return CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE | DELETE, kShareNewFile, nullptr,
                       CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool KeepOwnerAndAttributes(const std::string&, const FilePlace&, NativeFile) {
    // The old file's security comes with ReplaceFileW (PutInPlace), which nobody refuses.
    return true;
}

bool GivePermissions(const std::string& original, const FilePlace& place, NativeFile made) {
    // Given here, as not every file system's ReplaceFileW carries the attributes over.
    return !place.exists || CopyAttributes(original, made);
}

bool SyncFile(NativeFile file) {
    return FlushFileBuffers(file) != 0;
}

// A user's program cannot flush a whole volume on Windows (that takes an administrator's handle
// of it), so every new file is flushed as it is made, kLater or not, and a folder has nothing
// left to flush.
bool FlushesEachNewFile() {
    return true;
}

bool SyncFolder(const std::string&) {
    return true;
}

// ReplaceFileW keeps the old file's attributes, security and creation time; where nothing was
// there, the new file is moved in only if the place is still free.
bool PutInPlace(const std::string& temporary, const FileAsRead& file) {
    const std::wstring from = WideFromUtf8(temporary);
    const std::wstring to = WideFromUtf8(file.target);
    if (!file.exists) {
        return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    }
    if (ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr)) {
        return true;
    }
    // A file system without ReplaceFileW's means takes the plain replace; the new file has the
    // old one's attributes already.
    const DWORD cause = GetLastError();
    if (cause != ERROR_INVALID_FUNCTION && cause != ERROR_NOT_SUPPORTED) {
        return false;
    }
    return MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool PlaceWasTaken(const FileAsRead& file, int cause) {
    return !file.exists && (static_cast<DWORD>(cause) == ERROR_ALREADY_EXISTS ||
                            static_cast<DWORD>(cause) == ERROR_FILE_EXISTS);
}

void RemoveMadeFile(const std::string& path) {
    DeleteFileW(WideFromUtf8(path).c_str());
}
