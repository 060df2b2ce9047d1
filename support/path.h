#pragma once

#include <filesystem>
#include <string>

// The one place where paths differ: Windows separates with '\\' and also takes '/'.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
inline constexpr char kAlternatePathSeparator = '/';
#else
/// The separator that ends a folder in this system's paths.
inline constexpr char kPathSeparator = '/';
/// Another character the system takes for a separator; kPathSeparator where there is none.
inline constexpr char kAlternatePathSeparator = '/';
#endif

/// Whether the system reads `c` as a separator between the parts of a path.
inline bool IsPathSeparator(char c) {
    return c == kPathSeparator || c == kAlternatePathSeparator;
}

/// Whether the system takes `path` whole: it ends a path at a NUL byte, so a call would name
/// another file (a damaged header can put one into a help ID, and so into a page name).
inline bool IsWholeSystemPath(const std::string& path) {
    return path.find('\0') == std::string::npos;
}

/// A path cut the way the C runtime's path splitting cuts it.
struct PathParts {
    std::string drive;      ///< a drive letter and its colon; always empty where paths have none
                            ///< (on Linux)
    std::string directory;  ///< up to and including the last separator; empty when there is none
    std::string name;       ///< from there up to the last dot
    std::string extension;  ///< the last dot and what follows it; empty when there is no dot
};

/// Splits `path` into drive, directory, file name and extension. On Windows a path that starts
/// with a letter and a colon has that drive; the directory of "C:App.hhp" is then empty.
PathParts SplitPath(const std::string& path);

/// Whether the file at `path` lies inside `folder` (below it, at any depth) once every symbolic
/// link and ".." of both is resolved; false when either cannot be resolved, for `folder` itself,
/// and for a path that holds a NUL byte.
bool LiesInsideFolder(const std::string& path, const std::string& folder);

/// `folder` and `name` with one separator between them: a folder that ends with one gets no
/// second, so that paths shown to the user read as they would type them.
std::string JoinWithSeparator(const std::string& folder, const std::string& name);

/// `folder` ending with a separator: as it is when it ends with one, else with kPathSeparator
/// added.
std::string WithClosingSeparator(std::string folder);

/// `folder` without the separators at its end (the root "/" gives the empty text, "C:\\" gives
/// "C:").
std::string WithoutTrailingSeparators(std::string folder);

/// `path` as the standard library's file calls take it: the support layer's UTF-8 on Windows,
/// its bytes as they are on Linux.
std::filesystem::path FileSystemPath(const std::string& path);

/// The value of the environment variable `name` (in UTF-8 on Windows, whatever the ANSI code
/// page); the empty text when it is not set.
std::string EnvironmentValue(const char* name);

/// The process's current folder, ending with a separator; the empty text when it is unknown.
std::string CurrentFolder();

/// The folder that holds the file at `path`, absolute and ending with a separator: a relative
/// path is taken against the current folder, a path without a folder gives the current folder.
std::string FolderOfFile(const std::string& path);
