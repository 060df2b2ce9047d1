#pragma once

#include <cstddef>

/// The step of a file write at which an injected fault strikes, in the order the writer takes
/// them: making the new file beside the old one, giving it the old one's permission bits,
/// writing its bytes, flushing it to the disk, closing it, renaming it over the old one.
enum class WriteFaultStep { kCreate, kPermissions, kData, kSync, kClose, kRename };

/// Makes every later file write fail with `errorNumber` (an errno value, such as ENOSPC) once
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
