// Windows locks byte ranges of files, not folders (LockFileEx refuses a folder's handle), and a
// lock file beside the pages would be left behind by a writer that dies. The lock is therefore
// a named mutex, named after the folder's identity (its volume's serial number and its file
// index), so that every path to the folder, in any letter case, names the same lock. The
// system releases it when its holder ends, however it ends; it holds among the programs of one
// machine, as the POSIX lock does on a local file system.

#include "support/folder_lock.h"

#include <string>

#include "support/file_status.h"
#include "support/handle_win32.h"
#include "support/path.h"

namespace {

/// How long a writer waits for another one. A write takes milliseconds; a writer that holds the
/// lock longer is stuck, and waiting for it would stick this one too.
constexpr DWORD kLongestWaitMilliseconds = 5000;

/// The low 32 bits of `value` as eight lower-case hexadecimal digits.
std::wstring HexDigits(unsigned long long value) {
    std::wstring digits(8, L'0');
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, value >>= 4) {
        *digit = L"0123456789abcdef"[value & 0xF];
    }
    return digits;
}

}  // namespace

CFolderLock::CFolderLock(const std::string& folder) {
    // On Windows a status's device is the volume's serial number, its inode the file index.
    FileStatus identity;
    if (!QueryFileStatus(folder.empty() ? std::string(".") : folder, identity)) {
        return;
    }
    // "Global\" reaches the writers of every session of the machine.
    const std::wstring name = L"Global\\Quillory-folder-" + HexDigits(identity.device) + L"-" +
                              HexDigits(identity.inode >> 32) + HexDigits(identity.inode);
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) {
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(mutex);
    // An abandoned mutex was held by a writer that ended: it is this one's now.
    const DWORD waited = WaitForSingleObject(mutex, kLongestWaitMilliseconds);
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    busy_ = waited == WAIT_TIMEOUT;
}

CFolderLock::~CFolderLock() {
    if (handle_ == -1) {
        return;
    }
    const HANDLE mutex = reinterpret_cast<HANDLE>(handle_);
    if (held_) {
        ReleaseMutex(mutex);
    }
    CloseHandle(mutex);
}
