#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "support/file_io_faults.h"
#include "support/file_status.h"
#include "support/native_file.h"

// The rewrite of a whole file: EditWholeFile (file_edit.cpp) reads the file and edits it, and
// ReplaceIfUnchanged (file_rewrite.cpp) writes it, in steps that are the same on every system,
// over the primitives below that each platform's file_io_*.cpp provides. Not for use elsewhere.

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
/// The platform's (file_io_*.cpp).
RewriteStep ReadForRewrite(const std::string& path, FileAsRead& file, std::string& error);

/// Replaces the file that `file` was read from by `bytes`, provided it is still as it was read
/// (still not there, for one that did not exist): kChanged, with nothing written, otherwise.
/// The file is replaced by a new file renamed over it, or rewritten in place where a new file
/// could not keep what the old one has (a second link, an owner or an attribute that cannot be
/// given to a new file), its old bytes put back when that fails.
RewriteStep ReplaceIfUnchanged(const FileAsRead& file, const std::string& bytes,
                               std::string& error);

// Shared by the writer and the platforms' file_io_*.cpp (defined in file_edit.cpp).

/// Puts the file-error text of `path` and the last system error (LastSystemError) into
/// `error`; always false.
bool Fail(const std::string& path, std::string& error);
/// As Fail; always RewriteStep::kFailed.
RewriteStep Failed(const std::string& path, std::string& error);

// The fault seam of file_io_faults.h as the writer meets it (write_faults.cpp).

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

// The platform's primitives of a write (file_io_*.cpp), a call or a few of the system each,
// which the writer (file_rewrite.cpp) takes in turn, each behind its fault point. A primitive
// that fails leaves its cause in LastSystemError().

/// What is at a file's place, as the writer looks at it.
struct FilePlace {
    bool exists = false;
    /// Whether it is a regular file, not a link to one (on Windows: not a folder).
    bool regular = false;
    FileStatus status;
    /// Where the system tells them (POSIX): the owner, group and permission bits that a new file
    /// in its place is given. Windows' replace carries the old file's security over by itself.
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    std::uint32_t permissions = 0;
};

/// Looks at what is at `path` now into `place` (a link there itself on POSIX; followed on
/// Windows, whose rewrite took the path its links lead to); false when that cannot be told.
/// Nothing there is told: `exists` false.
bool LookAtPlace(const std::string& path, FilePlace& place);

/// Whether the writer may write the existing file at `path` (its owner may have made it
/// read-only); false, with the cause, when not.
bool MayWrite(const std::string& path);

/// Opens the existing file at `path` to rewrite it in place, as the only one who writes it;
/// NoNativeFile() when it cannot be opened.
NativeFile OpenInPlace(const std::string& path);

/// Whether `cause`, why OpenInPlace failed, says that another file is in the file's place now
/// (a link on POSIX, nothing on Windows): the file is to be read again.
bool IsAnotherFileThere(int cause);

/// Looks at the open file `file`, which OpenInPlace opened at `path`, into `opened`; false when
/// it cannot be told, or when another file has taken the place of `path` since.
bool LookAtOpenFile(NativeFile file, const std::string& path, FilePlace& opened);

/// Makes a new file of a unique name beside `target`, its path into `temporary`, open for
/// writing; NoNativeFile() when it cannot be made. Its name is short, so that it fits wherever
/// the file's own name fits, and never matches a page pattern ("*.ht*").
NativeFile MakeTemporary(const std::string& target, std::string& temporary);

/// Makes the new file `path`, open for writing, only where nothing is there, not even a link
/// that leads nowhere; NoNativeFile() when it cannot be made.
NativeFile MakeNewFile(const std::string& path);

/// Gives the new file `made` what the existing file `original`, now at `place`, has and only
/// the file's owner or an administrator may give (POSIX: its owner, group and extended
/// attributes, its ACLs among them); false when the system refuses it.
bool KeepOwnerAndAttributes(const std::string& original, const FilePlace& place, NativeFile made);

/// Gives the new file `made` the permission bits (on Windows: the attributes) of the file
/// `original` at `place`, or those of a new file where `place` holds none.
bool GivePermissions(const std::string& original, const FilePlace& place, NativeFile made);

/// Flushes the bytes written into `file` to the disk.
bool SyncFile(NativeFile file);

/// Whether every new file is flushed as it is made, also one whose flush is left for later
/// (NewFileFlush::kLater): where the system cannot flush a folder's new files at once.
bool FlushesEachNewFile();

/// Flushes to the disk what was written into `folder` (empty: the current folder) and is not
/// there yet.
bool SyncFolder(const std::string& folder);

/// Puts the complete new file `temporary` in the place of the file that `file` was read from.
bool PutInPlace(const std::string& temporary, const FileAsRead& file);

/// Whether `cause`, why PutInPlace failed, says that another file took the place of `file`
/// after the check (for one that did not exist): the file is to be read again.
bool PlaceWasTaken(const FileAsRead& file, int cause);

/// Removes the file at `path` that the writer made and gives up; a failure goes unsaid.
void RemoveMadeFile(const std::string& path);
