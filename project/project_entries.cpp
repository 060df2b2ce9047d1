#include "project/project_entries.h"

#include <algorithm>

#include "project/help_file_markers.h"
#include "project/line_list.h"
#include "support/disk_spelling.h"
#include "support/file_io.h"
#include "support/name_form.h"
#include "support/path.h"
#include "support/text.h"

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kInclude = "#include";
constexpr std::string_view kDefine = "#define";

enum class Section { kOther, kOptions, kFiles, kAlias, kMap };

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

/// The line without its comment and the blanks around what is left.
std::string_view Content(std::string_view line) {
    return Trimmed(line.substr(0, line.find(';')));
}

/// Whether `line` is a section header, a comment after it or not ("[FILES] ; pages"), and
/// which.
bool IsHeader(std::string_view line, Section& section) {
    std::string_view name;
    if (!ReadSectionHeader(Content(line), name)) {
        return false;
    }
    section = EqualIgnoringCase(name, "FILES")     ? Section::kFiles
              : EqualIgnoringCase(name, "ALIAS")   ? Section::kAlias
              : EqualIgnoringCase(name, "MAP")     ? Section::kMap
              : EqualIgnoringCase(name, "OPTIONS") ? Section::kOptions
                                                   : Section::kOther;
    return true;
}

/// Whether `line` is the option `key` ("key=value", the key in any letter case); its value, the
/// blanks around it taken off, to `value` then.
bool ReadOption(std::string_view line, std::string_view key, std::string& value) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos ||
        !EqualIgnoringCase(Trimmed(line.substr(0, equals)), key)) {
        return false;
    }
    value = std::string(Trimmed(line.substr(equals + 1)));
    return true;
}

/// The file an "#include" line names, without quotes or angle brackets around it; empty for a
/// line that is not one.
std::string_view IncludedName(std::string_view content) {
    if (content.substr(0, kInclude.size()) != kInclude) {
        return {};
    }
    std::string_view name = Trimmed(content.substr(kInclude.size()));
    if (name.size() >= 2 && ((name.front() == '"' && name.back() == '"') ||
                             (name.front() == '<' && name.back() == '>'))) {
        name = Trimmed(name.substr(1, name.size() - 2));
    }
    return name;
}

/// Whether the include `name` lies outside the folder it is named from: from the root, on a
/// drive, or through "..".
bool OutsideFolder(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' ||
        name.find(':') != std::string_view::npos) {
        return true;
    }
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        if (name.substr(start, end - start) == "..") {
            return true;
        }
        start = end + 1;
    }
    return false;
}

/// Takes in one line of an alias section, numbered `number`. `includes` receives the names of
/// "#include" lines, or is null where they are not followed.
void TakeAliasLine(std::string_view line, int number, const std::string& source,
                   ProjectEntries& entries, std::vector<NamedFile>* includes) {
    const std::string_view content = Content(line);
    if (content.empty()) {
        return;
    }
    if (content.front() == '#') {
        const std::string_view name = IncludedName(content);
        if (includes != nullptr && !name.empty()) {
            includes->push_back({std::string(name), number});
        }
        return;
    }
    std::string_view helpId;
    std::string_view target;
    if (ReadAliasLine(line, helpId, target)) {
        entries.aliases.push_back({std::string(helpId), std::string(target), source, number});
    }
}

/// Takes in one line of [MAP] or of a file it includes; `number` is the line's number in the
/// project file, or 0 for a line of an included file, whose includes are not followed.
void TakeMapLine(std::string_view line, int number, ProjectEntries& entries) {
    const std::string_view content = Content(line);
    std::string_view name;
    std::string_view value;
    if (ReadDefineLine(content, name, value)) {
        entries.mapDefines.emplace_back(name);
        return;
    }
    name = IncludedName(content);
    if (number > 0 && !name.empty()) {
        (OutsideFolder(name) ? entries.mapOutside : entries.mapIncludes)
            .push_back({std::string(name), number});
    }
}

/// Reads a project file line by line into `entries`.
class CProjectReader {
public:
    CProjectReader(const std::string& projectFile, ProjectEntries& entries)
        : projectFile_(projectFile), entries_(entries) {}

    void Take(std::string_view line) {
        ++number_;
        if (IsHeader(line, section_)) {
            int& first = section_ == Section::kAlias ? entries_.aliasLine
                         : section_ == Section::kMap ? entries_.mapLine
                                                     : unused_;
            first = first == 0 ? number_ : first;
            return;
        }
        if (section_ == Section::kFiles) {
            const std::string_view content = Content(line);
            if (!content.empty()) {
                entries_.files.push_back({std::string(content), number_});
            }
        } else if (section_ == Section::kAlias) {
            TakeAliasLine(line, number_, projectFile_, entries_, &entries_.aliasIncludes);
        } else if (section_ == Section::kMap) {
            TakeMapLine(line, number_, entries_);
        } else if (section_ == Section::kOptions && entries_.compiledFile.empty()) {
            ReadOption(line, kCompiledOptionKey, entries_.compiledFile);
        }
    }

private:
    const std::string& projectFile_;
    ProjectEntries& entries_;
    Section section_ = Section::kOther;
    int number_ = 0;
    int unused_ = 0;
};

/// Reads the included file `include`, found in the folder of `disk`, line by line into
/// `take`, the name as the disk spells it given with each line; nothing when it is not on disk,
/// the file-error text added to `errors` when it cannot be read, and the include put in
/// `outside` unread when it lies outside the folder once links are resolved.
template <typename Take>
void ReadIncluded(CDiskSpeller& disk, const NamedFile& include, std::vector<NamedFile>& outside,
                  std::string& errors, Take&& take) {
    const DiskSpelling spelling = disk.Find(SystemNameOf(include.name));
    if (spelling.state == DiskSpelling::State::kAbsent) {
        return;
    }
    if (!LiesInsideFolder(spelling.path, disk.Folder())) {
        outside.push_back(include);
        return;
    }
    std::string bytes;
    std::string error;
    if (!ReadWholeFile(spelling.path, bytes, error)) {
        errors += error + '\n';
        return;
    }
    int number = 0;
    ForEachFileLine(bytes, [&](std::string_view line) { take(line, ++number, spelling.onDisk); });
}

}  // namespace

bool ReadSectionHeader(std::string_view line, std::string_view& name) {
    const std::string_view text = Trimmed(line);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        return false;
    }
    name = Trimmed(text.substr(1, text.size() - 2));
    return true;
}

bool ReadAliasLine(std::string_view line, std::string_view& helpId, std::string_view& target) {
    const std::string_view content = Content(line);
    const std::size_t equals = content.find('=');
    if (content.empty() || content.front() == '#' || equals == std::string_view::npos) {
        return false;
    }
    helpId = Trimmed(content.substr(0, equals));
    target = Trimmed(content.substr(equals + 1));
    return !helpId.empty();
}

bool ReadDefineLine(std::string_view line, std::string_view& name, std::string_view& value) {
    std::string_view text = Trimmed(line);
    if (!text.starts_with(kDefine) || text.size() == kDefine.size() ||
        kBlanks.find(text[kDefine.size()]) == std::string_view::npos) {
        return false;
    }
    text = Trimmed(text.substr(kDefine.size()));
    const std::size_t nameEnd = std::min(text.find_first_of(kBlanks), text.size());
    name = text.substr(0, nameEnd);
    value = Trimmed(text.substr(nameEnd));
    value = Trimmed(value.substr(0, value.find("//")));
    return !name.empty();
}

std::string FindProjectOption(std::string_view bytes, std::string_view key) {
    std::string value;
    bool inOptions = false;
    // Only the first options section counts: the walk ends with it, so the pages and aliases
    // of a large project file are not read.
    ForEachFileLine(bytes, [&](std::string_view line) {
        std::string_view name;
        if (ReadSectionHeader(line, name)) {
            if (inOptions) {
                return false;
            }
            inOptions = EqualIgnoringCase(name, "OPTIONS");
            return true;
        }
        return !(inOptions && ReadOption(line, key, value));
    });
    return value;
}

std::string AliasPage(std::string_view target, std::string_view compiledFile) {
    target = target.substr(0, target.find('#'));
    const std::size_t prefixEnd = target.find("::");
    if (prefixEnd != std::string_view::npos && !compiledFile.empty() &&
        EqualIgnoringCase(target.substr(0, prefixEnd), compiledFile)) {
        target.remove_prefix(prefixEnd + 2);
        if (!target.empty() && (target.front() == '/' || target.front() == '\\')) {
            target.remove_prefix(1);
        }
    }
    return std::string(target);
}

bool InOtherCompiledFile(std::string_view target, std::string_view compiledFile) {
    const std::size_t prefixEnd = target.substr(0, target.find('#')).find("::");
    return prefixEnd != std::string_view::npos &&
           !EqualIgnoringCase(target.substr(0, prefixEnd), compiledFile);
}

namespace {

/// Gives `entries` of the project file `projectFile` what the compiler takes where the file
/// says nothing.
void TakeCompilersDefault(const std::string& projectFile, ProjectEntries& entries) {
    if (entries.compiledFile.empty()) {
        entries.compiledFile = SplitPath(projectFile).name + ".chm";
    }
}

}  // namespace

ProjectEntries ParseProjectLines(const std::vector<std::string>& lines,
                                 const std::string& projectFile) {
    ProjectEntries entries;
    CProjectReader reader(projectFile, entries);
    for (const std::string& line : lines) {
        reader.Take(line);
    }
    TakeCompilersDefault(projectFile, entries);
    return entries;
}

void ParseAliasLines(const std::vector<std::string>& lines, const std::string& source,
                     ProjectEntries& entries) {
    int number = 0;
    for (const std::string& line : lines) {
        TakeAliasLine(line, ++number, source, entries, nullptr);
    }
}

bool LoadProjectEntries(const std::string& folder, const std::string& projectFile,
                        ProjectEntries& entries, std::string& errors) {
    // The bytes are read whole and cut into lines as they are taken in, so a large project
    // file is held once rather than once more as a list of lines.
    std::string bytes;
    std::string error;
    if (!ReadWholeFile(folder + projectFile, bytes, error)) {
        errors += error + '\n';
        return false;
    }
    entries = ProjectEntries();
    CProjectReader reader(projectFile, entries);
    ForEachFileLine(bytes, [&reader](std::string_view line) { reader.Take(line); });
    bytes = std::string();
    TakeCompilersDefault(projectFile, entries);

    CDiskSpeller disk(folder);
    for (const NamedFile& include : entries.aliasIncludes) {
        ReadIncluded(disk, include, entries.aliasOutside, errors,
                     [&entries](std::string_view line, int number, const std::string& source) {
                         TakeAliasLine(line, number, source, entries, nullptr);
                     });
    }
    for (const NamedFile& include : entries.mapIncludes) {
        ReadIncluded(disk, include, entries.mapOutside, errors,
                     [&entries](std::string_view line, int, const std::string&) {
                         TakeMapLine(line, 0, entries);
                     });
    }
    return true;
}
