#pragma once

#include <cstddef>
#include <string>

#include "support/file_io_faults.h"
#include "support/file_status.h"

// The steps of a rewrite that each platform's file_io_*.cpp provides; EditWholeFile
// (file_edit.cpp) puts them together. Not for use elsewhere.

/// A file as a rewrite read it.
struct FileAsRead {
    /// The file that the path finally names, its symbolic links followed (also a dangling one,
    /// so that a write makes the link's target rather than replacing the link).
    std::string target;
    bool exists = false;
    /// When it exists: its status when it was read, which the rewrite checks it against.
    FileStatus status;
    std::string bytes;
};

/// How a step of a rewrite went.
enum class RewriteStep {
    kDone,
    kChanged,  ///< the file changed meanwhile (another program wrote it): read it again
    kFailed,   ///< the file-error text is in `error`
};

/// Reads the file at `path` for a rewrite into `file`; a file that is not there is read as not
/// existing. kFailed for a file that exists but cannot be read (it must not be written over).
RewriteStep ReadForRewrite(const std::string& path, FileAsRead& file, std::string& error);

/// Replaces the file that `file` was read from by `bytes`, provided it is still as it was read
/// (still not there, for one that did not exist): kChanged, with nothing written, otherwise.
/// The file is replaced by a new file renamed over it, or rewritten in place where a new file
/// could not keep what the old one has (a second link, an owner or an attribute that cannot be
/// given to a new file), its old bytes put back when that fails.
RewriteStep ReplaceIfUnchanged(const FileAsRead& file, const std::string& bytes,
                               std::string& error);

// Shared by the platforms' file_io_*.cpp (defined in file_edit.cpp).

/// Puts the file-error text of `path` and the last system error (LastSystemError) into
/// `error`; always false.
bool Fail(const std::string& path, std::string& error);
/// As Fail; always RewriteStep::kFailed.
RewriteStep Failed(const std::string& path, std::string& error);

// The fault seam of file_io_faults.h as the platform's writer meets it (write_faults.cpp).

/// Tells the observer that the write of `path` comes to `step` (not kData), then whether an
/// injected fault strikes there; LastSystemError() then tells its cause.
bool FaultStrikes(WriteFaultStep step, const std::string& path);
/// Tells the observer that the write of `path` comes to its data, `size` bytes, and returns how
/// many of them may be written before an injected fault strikes (DataFaultStrikes): `size`
/// without one.
std::size_t StartDataStep(std::size_t size, const std::string& path);
/// Strikes the data step with the injected fault; LastSystemError() tells its cause. Always
/// true.
bool DataFaultStrikes();
/// Counts a write that got through towards those an injected fault lets through.
void WriteGotThrough();
