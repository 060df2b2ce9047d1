#pragma once

#include <cstddef>

/// Makes every later file write fail with `errorNumber` (an errno value, such as ENOSPC) once
/// `bytesBeforeFailure` bytes of the new file have been written, as a full disk would. For
/// tests of what a failed write leaves behind; ClearWriteFault() ends it.
void InjectWriteFault(std::size_t bytesBeforeFailure, int errorNumber);

/// Lets file writes succeed again.
void ClearWriteFault();
