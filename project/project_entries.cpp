#include "project/project_entries.h"

#include "project/help_file_markers.h"
#include "project/line_list.h"
#include "support/disk_spelling.h"
#include "support/text.h"

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kInclude = "#include";

enum class Section { kOther, kOptions, kFiles, kAlias };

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

/// Whether `line` is a section header, and which.
bool IsHeader(std::string_view line, Section& section) {
    std::string_view name;
    if (!ReadSectionHeader(line, name)) {
        return false;
    }
    section = EqualIgnoringCase(name, "FILES")     ? Section::kFiles
              : EqualIgnoringCase(name, "ALIAS")   ? Section::kAlias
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

/// Takes in one line of an alias section. `includes` receives the names of "#include" lines,
/// or is null where they are not followed.
void TakeAliasLine(std::string_view line, const std::string& source, ProjectEntries& entries,
                   std::vector<std::string>* includes) {
    const std::string_view content = Content(line);
    if (content.empty()) {
        return;
    }
    if (content.front() == '#') {
        const std::string_view name = IncludedName(content);
        if (includes != nullptr && !name.empty()) {
            includes->emplace_back(name);
        }
        return;
    }
    std::string_view helpId;
    std::string_view target;
    if (ReadAliasLine(line, helpId, target)) {
        entries.aliases.push_back({std::string(helpId), std::string(target), source});
    }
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

ProjectEntries ParseProjectLines(const std::vector<std::string>& lines,
                                 const std::string& projectFile) {
    ProjectEntries entries;
    Section section = Section::kOther;
    for (const std::string& line : lines) {
        if (IsHeader(line, section)) {
            continue;
        }
        if (section == Section::kFiles) {
            const std::string_view content = Content(line);
            if (!content.empty()) {
                entries.files.emplace_back(content);
            }
        } else if (section == Section::kAlias) {
            TakeAliasLine(line, projectFile, entries, &entries.aliasIncludes);
        } else if (section == Section::kOptions && entries.compiledFile.empty()) {
            ReadOption(line, kCompiledOptionKey, entries.compiledFile);
        }
    }
    return entries;
}

void ParseAliasLines(const std::vector<std::string>& lines, const std::string& source,
                     ProjectEntries& entries) {
    for (const std::string& line : lines) {
        TakeAliasLine(line, source, entries, nullptr);
    }
}

bool LoadProjectEntries(const std::string& folder, const std::string& projectFile,
                        ProjectEntries& entries, std::string& errors) {
    CLineList lines;
    std::string error;
    if (!lines.ReadLines(folder + projectFile, error)) {
        errors += error + '\n';
        return false;
    }
    entries = ParseProjectLines(lines.Lines(), projectFile);
    CDiskSpeller disk(folder);
    for (const std::string& include : entries.aliasIncludes) {
        const DiskSpelling spelling = disk.Find(include);
        if (spelling.state == DiskSpelling::State::kAbsent) {
            continue;
        }
        CLineList included;
        if (!included.ReadLines(spelling.path, error)) {
            errors += error + '\n';
            continue;
        }
        ParseAliasLines(included.Lines(), spelling.onDisk, entries);
    }
    return true;
}
