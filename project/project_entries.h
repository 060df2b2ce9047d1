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
    /// The value of the option "Compiled file" of [OPTIONS] ("App.chm"); empty without one.
    std::string compiledFile;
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

/// The value of the option `key` ("Contents file", "Compiled file", ...) of the first [OPTIONS]
/// section of a project file's `bytes`, blanks around it taken off; the key's letter case does
/// not matter. Empty when the section has no such option.
std::string FindProjectOption(std::string_view bytes, std::string_view key);

/// The alias line `line` of an [ALIAS] section split into its help ID and its page as written;
/// false for a blank line, a comment, an "#include" line or a line without '='.
bool ReadAliasLine(std::string_view line, std::string_view& helpId, std::string_view& target);

/// Whether `line` is a section header; `name` then gets its name without brackets and blanks.
bool ReadSectionHeader(std::string_view line, std::string_view& name);

/// The page an alias target names, for a lookup on disk: the target without its "#anchor"
/// and, when `compiledFile` is the project's own compiled file ("App.chm"), without the prefix
/// "App.chm::/" by which a page of that file can be named.
std::string AliasPage(std::string_view target, std::string_view compiledFile);

/// Reads the project file `projectFile` of `folder`, and the files that its [ALIAS] section
/// includes where they are on disk (also those whose name matches only when letter case is
/// ignored), into `entries`. Returns false when the project file cannot be read, with the
/// file-error text in `errors`; an included file that exists but cannot be read adds its
/// file-error text, one a line, to `errors` and its aliases are left out.
bool LoadProjectEntries(const std::string& folder, const std::string& projectFile,
                        ProjectEntries& entries, std::string& errors);
