#pragma once

#include <string>
#include <vector>

#include "project/project_check.h"

class CConsoleUser;
class CHelpProject;

/// How `check` runs.
struct CheckOptions {
    /// Put in front of every finding's file: the folder of the project file as it was given.
    std::string shownFolder;
    std::vector<FindingKind> ignored;
    bool json = false;
};

/// Checks the refreshed rows of `project` against its project file and the disk and prints the
/// findings to standard output, one "FILE: message [KIND]" a line or as JSON. Returns
/// kExitFileTrouble when the project file cannot be read (nothing is printed then) or when a
/// file could not be read while the rows were made or the check ran (its message is on
/// standard error); else kExitNotDone with findings, kExitDone without (cli/exit_status.h).
int RunCheck(const CHelpProject& project, const CConsoleUser& user, const CheckOptions& options);
