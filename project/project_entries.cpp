#include "project/project_entries.h"

#include "project/line_list.h"
#include "support/disk_spelling.h"
#include "support/path.h"

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kInclude = "#include";

enum class Section { kOther, kFiles, kAlias };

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

bool EqualsIgnoringCase(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != upper[i]) {
            return false;
        }
    }
    return true;
}

/// Whether `line` is a section header, and which.
bool IsHeader(std::string_view line, Section& section) {
    const std::string_view text = Trimmed(line);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        return false;
    }
    const std::string_view name = Trimmed(text.substr(1, text.size() - 2));
    section = EqualsIgnoringCase(name, "FILES")   ? Section::kFiles
              : EqualsIgnoringCase(name, "ALIAS") ? Section::kAlias
                                                  : Section::kOther;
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
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
        return;
    }
    const std::string_view helpId = Trimmed(content.substr(0, equals));
    const std::string_view target = Trimmed(content.substr(equals + 1));
    if (!helpId.empty()) {
        entries.aliases.push_back({std::string(helpId), std::string(target), source});
    }
}

}  // namespace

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
        if (!LiesInsideFolder(spelling.path, folder)) {
            entries.outsideIncludes.push_back(include);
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
