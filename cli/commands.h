#pragma once

#include "cli/command_line.h"

// The commands as main runs them once their arguments are parsed: each opens the project as
// if its path were typed into the project edit, with the programs of the user's profile, and
// returns the exit status. Output goes to standard output; messages and questions to standard
// error.

/// Prints the rows after the asked refreshes, one tab-separated line a row, header first, or
/// as JSON. Returns kExitDone.
int Run(const RowsCommand& command);

/// Prints the findings after one refresh; returns what RunCheck returns.
int Run(const CheckCommand& command);

/// Does what "HTML Edit" does on the chosen row after one refresh. Returns kExitDone, or
/// kExitUsage (after saying so) when no row is the one chosen.
int Run(const EditCommand& command);

/// Does what "Add To Contents" does on the chosen row after one refresh; returns as the edit.
int Run(const AddToContentsCommand& command);
