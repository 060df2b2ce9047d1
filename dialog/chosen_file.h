#pragma once

#include <string>

/// A file the user confirmed in a file chooser, in the parts that the dialog's commands use.
struct ChosenFile {
    /// The full path, as the chooser gave it.
    std::string path;
    /// The file's folder without its closing separator; the root keeps its one ("/").
    std::string folder;
    /// The file's name without folder and extension.
    std::string baseName;
    /// The file's extension with its dot; empty when the name has no dot.
    std::string extension;

    bool operator==(const ChosenFile&) const = default;
};

/// `path` split into the parts of a ChosenFile.
ChosenFile ChosenFileOf(const std::string& path);
