#pragma once

#include "support/file_error.h"

// For the sources of support/ only.

// The one place where an open file differs between the systems: a descriptor on POSIX, a HANDLE
// on Windows. HANDLE is void*, so the sources that both systems share need no windows.h.
#ifdef _WIN32
using NativeFile = void*;
#else
using NativeFile = int;
#endif

// The platform's part (file_io_*.cpp).

/// What holds no open file: -1, INVALID_HANDLE_VALUE.
NativeFile NoNativeFile();
/// Whether `file` is an open file rather than what a failed open gives.
bool IsOpenNativeFile(NativeFile file);
/// Closes `file`; false when the system reports a failure (LastSystemError tells which).
bool CloseNativeFile(NativeFile file);

/// Closes an open file of the system when the scope ends.
class CScopedFile {
public:
    CScopedFile() : file_(NoNativeFile()) {}
    explicit CScopedFile(NativeFile file) : file_(file) {}
    ~CScopedFile() {
        if (Valid()) {
            // A failure that the scope reports past its end keeps its cause.
            const int cause = LastSystemError();
            CloseNativeFile(file_);
            SetLastSystemError(cause);
        }
    }
    CScopedFile(const CScopedFile&) = delete;
    CScopedFile& operator=(const CScopedFile&) = delete;

    NativeFile Get() const { return file_; }
    bool Valid() const { return IsOpenNativeFile(file_); }
    /// Gives the file up to the caller, who closes it.
    NativeFile Release() {
        const NativeFile file = file_;
        file_ = NoNativeFile();
        return file;
    }
    /// Closes now; false when the system reports a failure (LastSystemError tells which).
    bool Close() { return CloseNativeFile(Release()); }

private:
    NativeFile file_;
};
