#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One alias line: a help ID and the page it opens.
struct AliasEntry {
    std::string helpId;
    std::string target;  ///< the page as written, relative to the project folder
    std::string source;  ///< the file the line stands in: the project file or an included file
    int line = 0;        ///< the line's number in `source`, from 1
    bool operator==(const AliasEntry&) const = default;
};

/// A file that a line of the project file names.
struct NamedFile {
    std::string name;  ///< as written
    int line = 0;      ///< the line's number, from 1
    bool operator==(const NamedFile&) const = default;
};

/// What a project file names, read as HTML Help Workshop reads it rather than by the substring
/// tests of the grid's flags.
struct ProjectEntries {
    /// The entries of [FILES].
    std::vector<NamedFile> files;
    /// The alias lines of [ALIAS] and of the files it includes, in their order.
    std::vector<AliasEntry> aliases;
    /// The files that "#include" lines of [ALIAS] name.
    std::vector<NamedFile> aliasIncludes;
    /// The files that "#include" lines of [MAP] name.
    std::vector<NamedFile> mapIncludes;
    /// The help IDs that "#define" lines of [MAP], and of the files it includes that were read,
    /// give a context number.
    std::vector<std::string> mapDefines;
    /// The [MAP] includes that name a file outside the project folder, or one that lies outside
    /// it once links are resolved; they are not read.
    std::vector<NamedFile> mapOutside;
    /// The [ALIAS] includes that lie outside the project folder once links are resolved; they
    /// are never read, so that a project file cannot have any file of the system shown
    /// (/proc/self/environ, ../../../etc/passwd).
    std::vector<NamedFile> aliasOutside;
    /// The numbers of the lines [ALIAS] and [MAP] (the first of each); 0 for a section that is
    /// not there.
    int aliasLine = 0;
    int mapLine = 0;
    /// The value of the option "Compiled file" of [OPTIONS] ("App.chm"); without one, the
    /// project file's name with ".chm", as the compiler names the file it makes.
    std::string compiledFile;
};

/// Reads the [OPTIONS], [FILES], [ALIAS] and [MAP] sections of the project file `projectFile`
/// from its lines. A section runs from its header line (blanks and tabs around it, letter case
/// ignored, a comment after it) to the next header line. In all of them blank lines are passed
/// over and text from a ';' on is a comment; an alias line is the help ID, '=' and the page, with
/// any blanks or tabs around them; [MAP] takes "#define HELP_ID NUMBER" and "#include FILE".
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

/// Whether `line` is "#define NAME VALUE" (blanks or tabs between, a "//" comment after it);
/// `name` and `value` then get the two, `value` empty when the line has none.
bool ReadDefineLine(std::string_view line, std::string_view& name, std::string_view& value);

/// The page an alias target names, for a lookup on disk: the target without its "#anchor"
/// and, when `compiledFile` is the project's own compiled file ("App.chm"), without the prefix
/// "App.chm::/" by which a page of that file can be named.
std::string AliasPage(std::string_view target, std::string_view compiledFile);

/// Whether the alias target `target` names a page of a compiled file other than the project's
/// own `compiledFile` ("Other.chm::/page.htm"): not one this project compiles.
bool InOtherCompiledFile(std::string_view target, std::string_view compiledFile);

/// Reads the project file `projectFile` of `folder`, and the files that its [ALIAS] and [MAP]
/// sections include where they are on disk inside the folder once links are resolved (also
/// those whose name matches only when letter case is ignored), into `entries`; an include
/// outside the folder is not read but put in `mapOutside` or `aliasOutside`. Returns false when the
/// project file cannot be read, with the file-error text in `errors`; an included file that exists
/// but cannot be read adds its file-error text, one a line, to `errors` and what it holds is left
/// out.
bool LoadProjectEntries(const std::string& folder, const std::string& projectFile,
                        ProjectEntries& entries, std::string& errors);
