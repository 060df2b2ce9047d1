#pragma once

#include <string>

/// Reads the whole file at `path` into `bytes` (replacing what it held). Only a regular file is
/// read, and never waited for: a folder, a FIFO, a socket or a device is reported as a file that
/// cannot be read, and so is a file too large to hold in memory. Returns false, with the
/// file-error text in `error` and `bytes` unchanged, when the file cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

/// Replaces the file at `path` by `bytes` so that no failure leaves a part-written file: the
/// bytes go to a new file in the same folder, which is then renamed over the old one. An
/// existing file keeps its permission bits; a symbolic link stays a link and its target is
/// rewritten. Returns false, with the file-error text in `error`, when the file cannot be
/// written; the old file is then as it was.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error);
