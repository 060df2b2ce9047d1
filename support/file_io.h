#pragma once

#include <functional>
#include <string>

/// Reads the whole file at `path` into `bytes` (replacing what it held). Only a regular file is
/// read, and never waited for: a folder, a FIFO, a socket or a device is reported as a file that
/// cannot be read, and so is a file too large to hold in memory. Returns false, with the
/// file-error text in `error` and `bytes` unchanged, when the file cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

/// How an edit of a whole file came out.
enum class FileEditOutcome {
    kWritten,    ///< the edit's bytes replaced the file (or made it)
    kLeftAlone,  ///< the edit asked for no change: nothing was written
    kFailed,     ///< nothing was written; the file-error text says why
};

/// Makes the new bytes of a file from its `bytes`, null for a file that does not exist yet;
/// false leaves the file as it is. It may be called more than once for one edit.
using FileEdit = std::function<bool(const std::string* bytes, std::string& newBytes)>;

/// Reads the file at `path` as ReadWholeFile does, has `edit` make its new bytes and writes them
/// so that no failure leaves a part-written file. A file that exists but cannot be read is
/// never written over.
///
/// The tool's writers of one folder take turns (CFolderLock), and just before the new bytes
/// replace the file, the writer checks that it is still the file it read (the same device,
/// inode, size, modification and change time); when another program changed it in between,
/// the file is read again and `edit` called again, a few times at most before the edit is given
/// up. A program that ignores the lock can then slip in only between that check and the rename
/// that follows it. A link put in the file's place meanwhile that leads elsewhere ends the edit.
///
/// The bytes go to a new file in the same folder (a hidden name that no page pattern matches),
/// given the old one's owner, group, extended attributes (ACLs among them) and permission bits,
/// which is then renamed over the old one. A symbolic link stays a link and its target is
/// rewritten. Where a new file could not keep what the old one has (a second hard link, an owner
/// the writer cannot give away, an attribute it cannot set), the file is rewritten in place, and
/// its old bytes are put back should that fail part-way (or a signal end the process, see
/// UndoWritesOnSignals). Returns kFailed, with the file-error text in `error`, when the file
/// cannot be read or written or kept changing; the old file is then as it was.
///
/// `target`, when given, is the file that `path` named when the caller read it for the edit
/// (FileTarget): a path that names another file by the time of the write ends the edit as a link
/// put in its place does.
FileEditOutcome EditWholeFile(const std::string& path, const FileEdit& edit, std::string& error,
                              const std::string& target = {});

/// The file that `path` finally names, its symbolic links followed (a dangling one too), where
/// a rewrite of `path` writes; empty when that cannot be told (links that lead on and on).
std::string FileTarget(const std::string& path);

/// Replaces the file at `path` by `bytes` as EditWholeFile writes them. Returns false, with the
/// file-error text in `error`, when the file cannot be read or written; the old file is then as
/// it was.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error);

/// Makes the new file `path` holding `bytes`. Nothing may be there yet, not even a link that
/// leads nowhere (its target could lie anywhere): the file is made exclusively, never through a
/// link. A file that cannot be written whole is removed again. Returns false, with the
/// file-error text in `error` ("File exists" when something is there), when the file was not
/// made.
bool CreateNewFile(const std::string& path, const std::string& bytes, std::string& error);

/// When a new file reaches the disk.
enum class NewFileFlush {
    kNow,    ///< before CreateNewFile returns, as above
    kLater,  ///< by a FlushFolder of its folder, which flushes many new files for the cost of one
};

/// As CreateNewFile above, flushing the file to the disk as `flush` says. Until a file made with
/// kLater is flushed, a power loss may leave it empty: nothing may name it before that.
bool CreateNewFile(const std::string& path, const std::string& bytes, NewFileFlush flush,
                   std::string& error);

/// Flushes to the disk what was written into the folder `folder` (ending with a separator or
/// not; empty is the current folder) and is not there yet, the new files made with
/// NewFileFlush::kLater among it. Returns false, with the file-error text in `error`, when the
/// system could not.
bool FlushFolder(const std::string& folder, std::string& error);

/// Removes the file at `path`, which the caller made (a new page taken back). Returns false, with
/// the file-error text in `error`, when it could not be removed.
bool RemoveFile(const std::string& path, std::string& error);
