#pragma once

#include <string>
#include <vector>

/// Where a program named without a folder is looked for.
enum class ProgramLookup {
    kAsNamed,  ///< the name as it stands, from the current folder
    kInPath,   ///< the folders of PATH
};

/// Starts `arguments` (the program first; looked up by `lookup` when its name holds no folder) as a
/// program of its own, each argument passed whole and no shell involved, and returns without
/// waiting for it. Returns 0, or the system's error number of the failed start: an errno value on
/// POSIX systems, a system error code (as GetLastError gives it) on Windows. Programs that have
/// ended since an earlier start are collected first, so none stays a zombie for long.
int StartDetached(const std::vector<std::string>& arguments, ProgramLookup lookup);

/// Starts `arguments` as StartDetached does and waits for the program to end. Returns 0 once it
/// has ended, or the system's error number of the failed start.
int RunAndWait(const std::vector<std::string>& arguments, ProgramLookup lookup);

/// Collects the programs started by StartDetached that have ended; the others run on.
void CollectEndedPrograms();
