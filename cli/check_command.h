#pragma once

#include <string>
#include <vector>

#include "cli/findings_format.h"
#include "project/project_check.h"

class CConsoleUser;
class CHelpProject;

/// How `check` runs.
struct CheckOptions {
    /// Put in front of every finding's file: the folder of the project file as it was given.
    std::string shownFolder;
    std::vector<FindingKind> ignored;
    FindingsFormat format = FindingsFormat::kText;
    /// Whether warnings (and the notes shown) count as errors do for the exit status.
    bool strict = false;
    /// Whether the notes are shown; without, they are left out as if ignored.
    bool notes = false;
    /// Whether standard output is a terminal: the finding lines are then decoded for it
    /// (TerminalText) rather than printed as the files' bytes.
    bool terminal = false;
    /// Whether a progress line may be drawn on standard error (for a terminal); it is for
    /// large projects only.
    bool progress = false;
};

/// Checks the refreshed rows of `project` against its help-ID header, its project file and the
/// disk and prints the findings to standard output, one "FILE:LINE: SEVERITY: message [KIND]"
/// a line (":LINE" only where a line should change), as JSON or as SARIF, with a progress line
/// on standard error meanwhile where `options` allow it. Returns kExitFileTrouble when
/// the project file cannot be read (nothing is printed then) or when a file could not be read
/// while the rows were made or the check ran (its message is on standard error); else
/// kExitNotDone when an error was found (or, with `strict`, any finding shown), kExitDone when not
/// (cli/exit_status.h).
int RunCheck(const CHelpProject& project, const CConsoleUser& user, const CheckOptions& options);
