#pragma once

#include <string>
#include <string_view>

// A name has two forms. The system's is the one the support layer takes and gives paths in: on
// Windows UTF-8, which holds every name the system's UTF-16 holds; on Linux the name's bytes.
// The project's files (project file, contents file, header, pages) are bytes that the Windows
// help compiler reads in the ANSI code page, so a name found on disk is matched against them,
// and written into them, in that code page; on Linux both forms are the same bytes.

/// `name`, in the system's form, as the project's files hold it, in `inFiles`. False when they
/// cannot hold it exactly (a character the ANSI code page lacks on Windows; never on Linux):
/// `inFiles` then has the code page's default character ('?') in its place, which names no file.
bool NameInProjectFiles(std::string_view name, std::string& inFiles);

/// `inFiles`, a name as the project's files hold it, in the system's form, to look it up or
/// build a path of it.
std::string SystemNameOf(std::string_view inFiles);

/// NameInProjectFiles's `inFiles` alone, where the name has been found to fit or only matched.
inline std::string NameInProjectFiles(std::string_view name) {
    std::string inFiles;
    NameInProjectFiles(name, inFiles);
    return inFiles;
}
