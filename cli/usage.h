#pragma once

#include <string>

#include "cli/exit_status.h"

/// Prints the usage text to standard output (for --help); returns kExitDone.
int ShowUsage();

/// Prints "quillory-cli: PROBLEM" and the usage text to standard error; returns kExitUsage.
int UsageError(const std::string& problem);
