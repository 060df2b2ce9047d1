#pragma once

#include <optional>
#include <string>

/// The project that is open, as the user chose it: what the writing commands, the refresh and
/// fix derive the project's files from.
struct ProjectContext {
    /// Full path of the project file as chosen or typed; empty before the first.
    std::string projectFilePath;
    /// The project file's folder, ending with a separator once a project is open.
    std::string folder;
    /// The project file's name without folder and extension; empty while none is open.
    std::string name;
    /// Full path of the optional style sheet that new pages link to.
    std::string styleSheetPath;
    /// The path for which the project was last opened from a typed path; none before the first.
    std::optional<std::string> lastTypedPath;
};
