// The project-file entry reader behind `check`: sections, comments, alias lines and includes. The
// input is the project file's bytes, a NUL, and the bytes of the file "inc.h" beside it. The
// project lies in Project/ of a folder that also holds Outside.h, which must never be read.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <sys/stat.h>

#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_folder.h"
#include "project/project_entries.h"

namespace {

constexpr std::string_view kBlanks = " \t";
/// The help ID of the one alias line of Outside.h; a read of that file would show it.
constexpr std::string_view kOutsideId = "HIDD_FROM_OUTSIDE";

/// The names of `includes`, without their lines.
Lines NamesOf(const std::vector<NamedFile>& includes) {
    Lines names;
    for (const NamedFile& include : includes) {
        names.push_back(include.name);
    }
    return names;
}

/// The help IDs and pages of `aliases`, without their sources and lines.
Lines PairsOf(const std::vector<AliasEntry>& aliases) {
    Lines pairs;
    for (const AliasEntry& alias : aliases) {
        pairs.push_back(alias.helpId + '\0' + alias.target);
    }
    return pairs;
}

bool Holds(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// Whether `text` is what the reader keeps of a line: not empty, no comment, no blank at its ends.
bool IsBareText(std::string_view text) {
    return !text.empty() && !Holds(text, ";") && kBlanks.find(text.front()) == text.npos &&
           kBlanks.find(text.back()) == text.npos;
}

/// The entries written out again as a project file of their own. Each line ends with a comment,
/// so that no entry reads as a section header, whatever brackets it holds.
Lines Rewritten(const ProjectEntries& entries) {
    Lines lines = {"[FILES]"};
    for (const NamedFile& file : entries.files) {
        lines.push_back(file.name + " ;");
    }
    lines.emplace_back("[ALIAS]");
    for (const AliasEntry& alias : entries.aliases) {
        lines.push_back(alias.helpId + " = " + alias.target + " ;");
    }
    // In quotes, so that a name that still has quotes or angle brackets round it keeps them.
    for (const NamedFile& include : entries.aliasIncludes) {
        lines.push_back("#include \"" + include.name + "\" ;");
    }
    return lines;
}

void CheckParsed(const Lines& lines, const ProjectEntries& entries) {
    for (const NamedFile& file : entries.files) {
        Require(IsBareText(file.name), "a [FILES] entry is a line without its comment and blanks");
        Require(file.line >= 1 && static_cast<std::size_t>(file.line) <= lines.size() &&
                    Holds(lines[static_cast<std::size_t>(file.line - 1)], file.name),
                "a [FILES] entry stands in the line it names");
    }
    for (const AliasEntry& alias : entries.aliases) {
        Require(IsBareText(alias.helpId) && !Holds(alias.helpId, "=") && alias.helpId[0] != '#',
                "an alias's help ID is the bare text before its first '='");
        Require(alias.target.empty() || IsBareText(alias.target),
                "an alias's page is the bare text after the '='");
        Require(alias.source == "App.hhp", "an alias of the project file names it as its source");
    }
    for (const NamedFile& include : entries.aliasIncludes) {
        Require(!include.name.empty() && !Holds(include.name, ";"), "an include names a file");
    }
    Require(entries.files.size() + entries.aliases.size() + entries.aliasIncludes.size() +
                    entries.mapIncludes.size() + entries.mapOutside.size() +
                    entries.mapDefines.size() <=
                lines.size(),
            "each line gives at most one entry");
    Require(entries.aliasOutside.empty(), "lines alone give no alias include outside the folder");

    const ProjectEntries again = ParseProjectLines(Rewritten(entries), "App.hhp");
    Require(NamesOf(again.files) == NamesOf(entries.files) &&
                PairsOf(again.aliases) == PairsOf(entries.aliases) &&
                NamesOf(again.aliasIncludes) == NamesOf(entries.aliasIncludes),
            "the entries written out again read as the same entries");
}

/// The reader on disk: what the project file itself holds is what its lines give, an include is
/// read only inside the folder, and Outside.h never.
void CheckLoaded(const std::string& projectBytes, const std::string& includedBytes,
                 const ProjectEntries& parsed) {
    static const auto folder = MakeFuzzFolder();
    static const bool arranged =
        ::mkdir(folder->File("Project").c_str(), 0700) == 0 &&
        !folder->Write("Outside.h", std::string(kOutsideId) + " = x.htm\n").empty();
    Require(arranged, "the folders can be made");
    Require(!folder->Write("Project/App.hhp", projectBytes).empty() &&
                !folder->Write("Project/inc.h", includedBytes).empty(),
            "the project can be written");

    ProjectEntries loaded;
    std::string errors;
    Require(LoadProjectEntries(folder->File("Project/"), "App.hhp", loaded, errors),
            "a project file that is there is read");
    Require(loaded.files == parsed.files && loaded.aliasIncludes == parsed.aliasIncludes,
            "the files and includes are those of the project file's lines");
    Require(loaded.aliases.size() >= parsed.aliases.size() &&
                std::equal(parsed.aliases.begin(), parsed.aliases.end(), loaded.aliases.begin()),
            "the aliases of the project file's lines come first, as they stand");
    Require(!parsed.aliasIncludes.empty() || loaded.aliases == parsed.aliases,
            "without includes the aliases are those of the lines");
    for (const NamedFile& outside : loaded.aliasOutside) {
        Require(std::find(parsed.aliasIncludes.begin(), parsed.aliasIncludes.end(), outside) !=
                    parsed.aliasIncludes.end(),
                "an include left unread is one of the project file's");
    }
    if (!Holds(projectBytes, kOutsideId) && !Holds(includedBytes, kOutsideId)) {
        for (const AliasEntry& alias : loaded.aliases) {
            Require(alias.helpId != kOutsideId, "a file outside the project folder is never read");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> fields = SplitFields(InputText(data, size), 2);
    const Lines lines = FileLines(fields[0]);
    const ProjectEntries parsed = ParseProjectLines(lines, "App.hhp");
    CheckParsed(lines, parsed);
    CheckLoaded(fields[0], fields[1], parsed);
    return 0;
}
