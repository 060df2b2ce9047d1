#pragma once

#include "project/command_outcome.h"

// The exit statuses of every command, so that a script never takes a failure for a success.

/// The command did its job, or only informed (a page listed already, a question answered No);
/// for `check`, no finding that counts.
inline constexpr int kExitDone = 0;
/// The job was not done as asked (a contents file without its tags, a name refused, a program
/// that did not start); for `check`, findings that count.
inline constexpr int kExitNotDone = 1;
/// A usage error, or no row is the one asked for.
inline constexpr int kExitUsage = 2;
/// A file could not be read or written, standard output included.
inline constexpr int kExitFileTrouble = 3;

/// The exit status of a writing command that came to `outcome`.
constexpr int ExitStatusOf(CommandOutcome outcome) {
    switch (outcome) {
        case CommandOutcome::kDone:
        case CommandOutcome::kInformed:
            return kExitDone;
        case CommandOutcome::kNotDone:
            return kExitNotDone;
        case CommandOutcome::kFileTrouble:
            break;
    }
    return kExitFileTrouble;
}
