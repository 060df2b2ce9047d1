#pragma once

#include "cli/command_line.h"

// The commands as main runs them once their arguments are parsed: each opens the project as
// if its path were typed into the project edit, with the programs of the user's profile, and
// returns the exit status (cli/exit_status.h). Output goes to standard output, which the caller
// finishes (FinishOutput); messages and questions go to standard error.

/// Prints the rows after the asked refreshes, one tab-separated line a row, header first, or
/// as JSON. Returns kExitDone, or kExitFileTrouble when a file could not be read meanwhile
/// (the rows are printed all the same).
int Run(const RowsCommand& command);

/// Prints the findings after one refresh; returns what RunCheck returns.
int Run(const CheckCommand& command);

/// Does what "HTML Edit" does on the chosen row after one refresh. Returns kExitUsage (after
/// saying so) when no row is the one chosen; else the exit status of its outcome, and
/// kExitFileTrouble when a file could not be read while the rows were made.
int Run(const EditCommand& command);

/// Does what "Add To Contents" does on the chosen row after one refresh; returns as the edit.
int Run(const AddToContentsCommand& command);

/// Makes the pages of the help IDs without one after one refresh, as RunFix does; returns the
/// exit status of what it came to, kExitFileTrouble when a file could not be read while the
/// rows were made.
int Run(const FixCommand& command);

/// Writes, checks or previews the help-ID header from the resource header, as RunDefines does.
int Run(const DefinesCommand& command);
