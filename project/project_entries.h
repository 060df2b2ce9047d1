#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One alias line: a help ID and the page it opens.
struct AliasEntry {
    std::string helpId;
    std::string target;  ///< the page as written, relative to the project folder
    std::string source;  ///< the file the line stands in: the project file or an included file
    bool operator==(const AliasEntry&) const = default;
};

/// What a project file names, read as HTML Help Workshop reads it rather than by the substring
/// tests of the grid's flags.
struct ProjectEntries {
    /// The entries of [FILES], as written.
    std::vector<std::string> files;
    /// The alias lines of [ALIAS] and of the files it includes, in their order.
    std::vector<AliasEntry> aliases;
    /// The files that "#include" lines of [ALIAS] name, as written.
    std::vector<std::string> aliasIncludes;
    /// Those of aliasIncludes that are on disk but lie outside the project folder once links are
    /// resolved, as written: they are never read, so that a project file cannot have any file of
    /// the system shown (/proc/self/environ, ../../../etc/passwd).
    std::vector<std::string> outsideIncludes;
};

/// Reads the [FILES] and [ALIAS] sections of the project file `projectFile` from its lines.
/// A section runs from its header line (blanks and tabs around it, letter case ignored) to the
/// next header line. In both sections blank lines are passed over and text from a ';' on is a
/// comment; an alias line is the help ID, '=' and the page, with any blanks or tabs around them.
ProjectEntries ParseProjectLines(const std::vector<std::string>& lines,
                                 const std::string& projectFile);

/// Adds the alias lines of `lines`, the lines of the included file `source`, to `entries`, by
/// the rules of [ALIAS] (no section header needed; "#include" lines are not followed further).
void ParseAliasLines(const std::vector<std::string>& lines, const std::string& source,
                     ProjectEntries& entries);

/// Reads the project file `projectFile` of `folder`, and the files that its [ALIAS] section
/// includes where they are on disk inside `folder` (also those whose name matches only when
/// letter case is ignored), into `entries`; those outside it go to outsideIncludes unread. Returns
/// false when the project file cannot be read, with the file-error text in `errors`; an included
/// file that exists but cannot be read adds its file-error text, one a line, to `errors` and its
/// aliases are left out.
bool LoadProjectEntries(const std::string& folder, const std::string& projectFile,
                        ProjectEntries& entries, std::string& errors);
