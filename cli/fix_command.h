#pragma once

#include <string>

#include "project/command_outcome.h"

class CConsoleUser;
class CHelpProject;

/// How `fix` runs.
struct FixOptions {
    /// Put in front of every file it names: the folder of the project file as it was given.
    std::string shownFolder;
    /// Whether the pages go into the contents file too.
    bool contents = false;
    bool dryRun = false;
    /// Whether a progress line is drawn on standard error (for a terminal).
    bool progress = false;
    /// Whether standard output is a terminal, which gets the report's texts decoded.
    bool terminal = false;
};

/// Makes the page of every help ID of the refreshed `project` that has none, as
/// CMissingPagesFix::Plan and CarryOut do, and prints to standard output what it
/// made and changed, a line a file: "FILE: made for HELP_ID" for each page, then a line each
/// for the project file and the contents file where they changed. With `dryRun` it writes
/// nothing and prints what it would make and change. Returns what the run came to, or would
/// come to. Messages go to `user`, a progress line being taken away first.
CommandOutcome RunFix(CHelpProject& project, CConsoleUser& user, const FixOptions& options);
