#pragma once

#include <string>
#include <string_view>

/// How a name that a project file gives stands on disk.
struct DiskSpelling {
    enum class State {
        kAbsent,    ///< nothing of that name, not even when letter case is ignored
        kExact,     ///< a file or folder of exactly that name
        kCaseOnly,  ///< only a name that differs in letter case: Windows finds it, Linux does not
    };
    State state = State::kAbsent;
    /// Unless kAbsent, the name as the disk spells it, with '/' between its parts.
    std::string onDisk;
    /// Unless kAbsent, the full path of what was found.
    std::string path;
};

/// Looks up `name`, a path relative to `folder` (which ends with a separator) as project files
/// write them: '\' and '/' both separate its parts. Each part that is not there exactly is
/// matched without regard to letter case (ASCII), taking the first match in the folder's listing.
DiskSpelling FindOnDisk(const std::string& folder, std::string_view name);
