#pragma once

#include <string>

/// What `defines` is asked to do.
struct DefinesOptions {
    std::string projectFile;
    /// The resource header as given; empty to look for it.
    std::string resource;
    /// Compare only: exit 0 when the header is what would be written, 1 when not.
    bool check = false;
    /// Print the help IDs that would be added, removed or changed, and write nothing.
    bool dryRun = false;
    /// Put in front of the header's name in what is printed.
    std::string shownFolder;
};

/// Writes the project's help-ID header from its resource header through the safe writer, or
/// compares or previews it. Returns kExitDone; kExitNotDone when --check finds it differs or an
/// existing header lacks its five sections (it is left alone); kExitFileTrouble when the project
/// file or the resource header is not there or a file cannot be read or written.
int RunDefines(const DefinesOptions& options);
