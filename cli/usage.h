#pragma once

#include <string>

/// Exit statuses of the commands other than `check`, which has its own beside these.
inline constexpr int kExitDone = 0;
inline constexpr int kExitUsage = 2;

/// Prints the usage text to standard output (for --help); returns kExitDone.
int ShowUsage();

/// Prints "quillory-cli: PROBLEM" and the usage text to standard error; returns kExitUsage.
int UsageError(const std::string& problem);
