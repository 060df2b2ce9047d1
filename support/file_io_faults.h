#pragma once

#include <cstddef>
#include <functional>
#include <string>

/// The step of a file write at which an injected fault strikes, in the order the writer takes
/// them: making the new file beside the old one (or opening the old one, for a rewrite in
/// place), giving it the old one's owner, group, attributes and permission bits, writing its
/// bytes, setting its length (in place), flushing it to the disk, closing it, checking that
/// the old file is still the one that was read, renaming the new one over it.
enum class WriteFaultStep {
    kCreate,
    kPermissions,
    kData,
    kResize,
    kSync,
    kClose,
    kCheck,
    kRename,
};

/// Makes every later file write fail with the system error `errorNumber` (as DescribeFileError
/// takes it: ENOSPC on Linux, ERROR_DISK_FULL on Windows) once
/// `bytesBeforeFailure` bytes of the new file have been written, as a full disk would. For
/// tests of what a failed write leaves behind; ClearWriteFault() ends it.
void InjectWriteFault(std::size_t bytesBeforeFailure, int errorNumber);

/// Lets the next `writesLetThrough` file writes succeed, then makes every later one fail at
/// `step` with `errorNumber`, as a failing disk or file system would (EIO from fsync, EXDEV
/// from rename, ...). A failed close has still released the file, as the system's does.
/// ClearWriteFault() ends it.
void InjectWriteFault(WriteFaultStep step, int errorNumber, int writesLetThrough = 0);

/// Lets file writes succeed again.
void ClearWriteFault();

/// How many file writes an injected fault has made fail since the program started.
int WritesFailedByFaults();

/// Calls `observer` just before each step of every later file write, with the path of the file
/// written, as another program or a signal could strike there (a test rewrites the file at
/// kCheck, or raises SIGINT at kSync). An empty function ends it.
void ObserveWriteSteps(std::function<void(WriteFaultStep step, const std::string& path)> observer);
