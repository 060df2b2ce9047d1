#include "project/project_check.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <unordered_map>
#include <unordered_set>

#include "project/columns.h"
#include "project/header_freshness.h"
#include "project/page_name.h"
#include "project/page_names.h"
#include "project/row_table.h"
#include "support/name_form.h"
#include "support/text.h"

namespace {

using State = DiskSpelling::State;

const FindingKindFacts& FactsOf(FindingKind kind) {
    assert(kind >= FindingKind::kNoPage && kind < FindingKind::kCount);
    return kFindingKinds[static_cast<std::size_t>(kind)];
}

/// Hands the findings on as they are made.
class CFindings {
public:
    explicit CFindings(const FindingSink& sink) : sink_(sink) {}

    void Add(FindingKind kind, std::string file, int line, std::string subject,
             std::string message) {
        // The braces fill a Finding in the order of its members, so a member added or moved there
        // must be matched here.
        sink_({kind, std::move(file), line, std::move(subject), std::move(message)});
    }

private:
    // Held by reference, so the sink must outlive this object; CheckProject's own parameter does.
    const FindingSink& sink_;
};

/// "FILE:LINE", the place of a line that a message refers to.
std::string Place(const std::string& file, int line) {
    return file + ":" + std::to_string(line);
}

/// The value of a define as a number when it is one (0x20064 and 131172 alike), so that two
/// spellings of one number are one value; else its text.
std::string ValueKey(std::string_view value) {
    int base = 10;
    // A bare "0x" is too short to count as hexadecimal; it is then read as decimal, stops at the x
    // and ends up as text.
    if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
        value.remove_prefix(2);
        base = 16;
    }
    unsigned long long number = 0;
    const auto [end, error] =
        std::from_chars(value.data(), value.data() + value.size(), number, base);
    // The digits must reach the end of the value: "12L" stops at the L, an empty value has no
    // digits, and a number too large for the type gives an error, so all three are compared as
    // text.
    if (error == std::errc() && end == value.data() + value.size()) {
        return std::to_string(number);
    }
    // A number's key holds digits only, so this prefix keeps the keys of texts apart from those of
    // numbers.
    return "text " + std::string(value);
}

/// The header's marker, the help IDs it hides, and its defines given twice or sharing a value.
void CheckHeader(const HelpIdHeader& header, const std::string& file, CFindings& findings) {
    if (header.markerLine == 0) {
        findings.Add(FindingKind::kNoDialogIds, file, 0, file,
                     "no line \"" + std::string(kDialogSectionMarker) +
                         "\" marks the dialog section, so no help ID of a dialog is seen");
    }
    if (!header.hidden.empty()) {
        const HeaderDefine& first = header.hidden.front();
        std::string message = "the dialog section ends here, which hides help ID " + first.name +
                              " on line " + std::to_string(first.line);
        if (header.hidden.size() > 1) {
            message += " and " + std::to_string(header.hidden.size() - 1) + " more after it";
        }
        findings.Add(FindingKind::kNoDialogIds, file, header.sectionEndLine, first.name, message);
    }
    std::unordered_map<std::string, const HeaderDefine*> byName;
    std::unordered_map<std::string, const HeaderDefine*> byValue;
    for (const HeaderDefine& define : header.defines) {
        const auto [named, newName] = byName.emplace(define.name, &define);
        const HeaderDefine& earlier = *named->second;
        if (!newName && define.alias) {
            // One topic reached by several context numbers: the application never uses the
            // symbol, and the compilers take each number.
            continue;
        }
        if (!newName) {
            const bool same = ValueKey(earlier.value) == ValueKey(define.value);
            findings.Add(
                same ? FindingKind::kDefinedTwice : FindingKind::kDefineConflict, file, define.line,
                define.name,
                "help ID " + define.name + " is defined again" +
                    (same ? ", as it is" : " as " + define.value + ", but as " + earlier.value) +
                    " on line " + std::to_string(earlier.line));
            continue;
        }
        if (define.value.empty()) {
            continue;
        }
        const auto [valued, newValue] = byValue.emplace(ValueKey(define.value), &define);
        if (!newValue) {
            const HeaderDefine& other = *valued->second;
            findings.Add(FindingKind::kSharedValue, file, define.line, define.name,
                         "help ID " + define.name + " has the value " + define.value +
                             " of help ID " + other.name + " on line " +
                             std::to_string(other.line) +
                             ", so context help opens one page for both");
        }
    }
}

/// What the row checks need to know of the whole project.
struct ProjectFacts {
    std::unordered_set<std::string> aliased;     ///< help IDs with an alias, folded
    std::unordered_set<std::string> mapDefined;  ///< help IDs [MAP] defines, folded
    bool mapWhole = true;                        ///< no [MAP] include went unread
    /// The pages that [FILES] and the alias lines name, and those the contents file names, as
    /// ComparedPageName gives them.
    std::unordered_set<std::string> projectPages;
    std::unordered_set<std::string> contentsPages;
};

void CheckHelpId(const std::string& helpId, bool hasPage, const ProjectFacts& facts,
                 const ProjectEntries& entries, const ProjectFiles& files, CFindings& findings) {
    const std::string folded = FoldedText(helpId);
    // One finding a cause: a help ID with neither page nor alias line lacks both for one
    // reason, and fix makes both; one whose alias names a page that is gone is told of by the
    // alias line's own check.
    const bool aliased = facts.aliased.count(folded) > 0;
    if (!hasPage && !aliased) {
        findings.Add(FindingKind::kNoPage, PageFileName(helpId), 0, helpId,
                     "help ID " + helpId +
                         " has no page and no line in [ALIAS]: quillory-cli fix makes both");
    } else if (hasPage && !aliased) {
        findings.Add(FindingKind::kNoAlias, files.project.name, entries.aliasLine, helpId,
                     "help ID " + helpId + " has no line in [ALIAS]");
    }
    if (facts.mapWhole && facts.mapDefined.count(folded) == 0) {
        findings.Add(FindingKind::kNotInMap, files.project.name, entries.mapLine, helpId,
                     "help ID " + helpId + " has no context number: " +
                         (entries.mapLine == 0 ? "the project file has no [MAP] section"
                                               : "[MAP] brings in no definition of it"));
    }
}

/// `compared` is the page's name as the files would hold it, `held` whether they can hold it.
void CheckPageFlags(const std::string& page, const std::string& compared, bool held,
                    const ProjectFacts& facts, const ProjectFiles& files, CFindings& findings) {
    if (!held || facts.projectPages.count(compared) == 0) {
        findings.Add(FindingKind::kNotInProject, files.project.name, 0, page,
                     "page " + page + " is not named in the project file");
    }
    if (!held || facts.contentsPages.count(compared) == 0) {
        findings.Add(FindingKind::kNotInContents, files.contents.name, 0, page,
                     "page " + page + " is not named in the contents file");
    }
}

/// Where a name to look up stands and how a finding about it reads.
struct NameLine {
    std::string source;  ///< the file of the line
    int line = 0;
    std::string what;      ///< begins the message, for example "[FILES] names"
    FindingKind caseKind;  ///< the kind of a name on disk only in another letter case
};

/// Looks up `name`, written as `written` on the line `at`.
void CheckNamedFile(const std::string& written, const std::string& name, const NameLine& at,
                    const DiskLookup& disk, CFindings& findings) {
    if (name.empty()) {
        findings.Add(FindingKind::kNotOnDisk, at.source, at.line, written, at.what + " no file");
        return;
    }
    const DiskSpelling spelling = disk(SystemNameOf(name));
    if (spelling.state == State::kAbsent) {
        findings.Add(FindingKind::kNotOnDisk, at.source, at.line, written,
                     at.what + " " + written + ", which is not on disk");
    } else if (spelling.state == State::kCaseOnly) {
        findings.Add(at.caseKind, at.source, at.line, written,
                     at.what + " " + written + ", which matches " + spelling.onDisk +
                         " on disk only when letter case is ignored");
    }
}

void CheckIncludes(const ProjectEntries& entries, const ProjectFiles& files, const DiskLookup& disk,
                   CFindings& findings) {
    for (const auto& [section, includes] :
         {std::pair{"[ALIAS]", &entries.aliasIncludes}, {"[MAP]", &entries.mapIncludes}}) {
        for (const NamedFile& include : *includes) {
            CheckNamedFile(include.name, include.name,
                           {files.project.name, include.line, std::string(section) + " includes",
                            FindingKind::kCaseOnly},
                           disk, findings);
        }
    }
    for (const NamedFile& include : entries.mapOutside) {
        findings.Add(FindingKind::kMapOutside, files.project.name, include.line, include.name,
                     "[MAP] includes " + include.name +
                         ", which is outside the project folder: it is not read, and the help "
                         "IDs it may define are not checked against [MAP]");
    }
    // Only the project's own files are read: a link or a name leading out of the folder could
    // have any file of the system shown as findings (/proc/self/environ).
    for (const NamedFile& include : entries.aliasOutside) {
        findings.Add(FindingKind::kAliasOutside, files.project.name, include.line, include.name,
                     "[ALIAS] includes " + include.name +
                         ", which is outside the project folder: not checked");
    }
}

/// Whether `name` is of a family of help IDs that MFC makes: HID_, HIDD_, HIDM_, HIDP_, HIDR_,
/// HIDW_, each also after AFX_.
bool IsHelpIdName(std::string_view name) {
    std::string folded = FoldedText(std::string(name));
    std::string_view rest = folded;
    if (rest.starts_with("AFX_")) {
        rest.remove_prefix(4);
    }
    if (!rest.starts_with("HID")) {
        return false;
    }
    rest.remove_prefix(3);
    if (!rest.empty() && std::string_view("DMPRW").find(rest.front()) != std::string_view::npos) {
        rest.remove_prefix(1);
    }
    return rest.starts_with("_");
}

/// The help IDs that [MAP] gives a context number but no alias line names, dialogs' aside
/// (their rows have the alias error): the context help of those commands, prompts and frames
/// opens no page.
void CheckMapAliases(const ProjectEntries& entries, const ProjectFacts& facts,
                     const ProjectFiles& files, CFindings& findings) {
    std::unordered_set<std::string> told;
    for (const std::string& helpId : entries.mapDefines) {
        const std::string folded = FoldedText(helpId);
        if (helpId.starts_with(kDialogIdPrefix) || facts.aliased.count(folded) > 0 ||
            !told.insert(folded).second) {
            continue;
        }
        findings.Add(FindingKind::kMapAlias, files.project.name, entries.aliasLine, helpId,
                     "help ID " + helpId + " has a context number in [MAP] but no line in [ALIAS]");
    }
}

/// The page of an alias target, to tell whether two targets name one page.
std::string SamePageKey(const std::string& target, const std::string& compiledFile) {
    // Letter case and the kind of slash are evened out, so the pages Sub\About.htm and
    // sub/about.htm get one key and count as the same page.
    std::string page = FoldedText(AliasPage(target, compiledFile));
    std::replace(page.begin(), page.end(), '\\', '/');
    return page;
}

void CheckAliases(const ProjectEntries& entries, const std::optional<HelpIdHeader>& header,
                  const ProjectFacts& facts, const DiskLookup& disk, CFindings& findings) {
    std::unordered_set<std::string> defined = facts.mapDefined;
    if (header) {
        for (const HeaderDefine& define : header->defines) {
            defined.insert(FoldedText(define.name));
        }
    }
    std::unordered_map<std::string, const AliasEntry*> firstLines;
    for (const AliasEntry& alias : entries.aliases) {
        if (!InOtherCompiledFile(alias.target, entries.compiledFile)) {
            CheckNamedFile(alias.target, AliasPage(alias.target, entries.compiledFile),
                           {alias.source, alias.line, "the alias of " + alias.helpId + " names",
                            FindingKind::kAliasCase},
                           disk, findings);
        }
        const std::string folded = FoldedText(alias.helpId);
        const auto [first, isFirst] = firstLines.emplace(folded, &alias);
        if (!isFirst) {
            const AliasEntry& earlier = *first->second;
            const bool same = SamePageKey(earlier.target, entries.compiledFile) ==
                              SamePageKey(alias.target, entries.compiledFile);
            findings.Add(same ? FindingKind::kAliasTwice : FindingKind::kAliasConflict,
                         alias.source, alias.line, alias.helpId,
                         "help ID " + alias.helpId + " has a second alias line" +
                             (same ? " for the same page" : ", to " + alias.target) +
                             ", after the one at " + Place(earlier.source, earlier.line) +
                             (same ? "" : " to " + earlier.target));
            continue;
        }
        if (defined.count(folded) > 0 || !facts.mapWhole) {
            continue;
        }
        if (!IsHelpIdName(alias.helpId)) {
            // The wizard's topic aliases (main_index, menu_file) name pages for links, not for
            // context help.
            findings.Add(FindingKind::kTopicAlias, alias.source, alias.line, alias.helpId,
                         "the alias of " + alias.helpId +
                             " is for a topic name that [MAP] does not define, so context help "
                             "never reaches it");
        } else if (header || !alias.helpId.starts_with(kDialogIdPrefix)) {
            findings.Add(FindingKind::kStaleAlias, alias.source, alias.line, alias.helpId,
                         "the alias of " + alias.helpId +
                             " is for a help ID that neither the help-ID header nor [MAP] "
                             "defines");
        }
    }
}

}  // namespace

std::string_view FindingKindName(FindingKind kind) {
    return FactsOf(kind).name;
}

bool FindingKindFromName(std::string_view name, FindingKind& kind) {
    for (const FindingKindFacts& row : kFindingKinds) {
        if (row.name == name) {
            kind = row.kind;
            return true;
        }
    }
    return false;
}

Severity SeverityOf(FindingKind kind) {
    return FactsOf(kind).severity;
}

std::string_view SeverityName(Severity severity) {
    switch (severity) {
        case Severity::kError:
            return "error";
        case Severity::kWarning:
            return "warning";
        case Severity::kNote:
            break;
    }
    return "note";
}

void CheckProject(const CRowTable& rows, const CheckedProject& project, const DiskLookup& disk,
                  const FindingSink& sink, const CheckProgress& progress) {
    const ProjectEntries& entries = project.entries;
    const ProjectFiles& files = project.files;
    ProjectFacts facts;
    for (const AliasEntry& alias : entries.aliases) {
        facts.aliased.insert(FoldedText(alias.helpId));
        facts.projectPages.insert(ComparedPageName(AliasPage(alias.target, entries.compiledFile)));
    }
    for (const NamedFile& entry : entries.files) {
        facts.projectPages.insert(ComparedPageName(entry.name));
    }
    for (const std::string& page : project.contentsPages) {
        facts.contentsPages.insert(ComparedPageName(AliasPage(page, entries.compiledFile)));
    }
    for (const std::string& helpId : entries.mapDefines) {
        facts.mapDefined.insert(FoldedText(helpId));
    }
    facts.mapWhole = entries.mapOutside.empty();

    CFindings findings(sink);
    if (project.header) {
        CheckHeader(*project.header, files.header.name, findings);
    }
    CheckHeaderFreshness(project, sink);
    // A help ID that stands twice in the header, or a page that two rows name, however they
    // spell it (an alias in other letters, say), would say the same things twice.
    std::unordered_set<std::string_view> helpIdsDone;
    std::unordered_set<std::string> pagesDone;
    for (int row = 1; row < rows.RowCount(); ++row) {
        const std::string& page = rows.CellText(row, kColumnFileName);
        const std::string& helpId = rows.CellText(row, kColumnDialogId);
        if (rows.Facts(row).kind == RowKind::kHelpId && helpIdsDone.insert(helpId).second) {
            CheckHelpId(helpId, !page.empty(), facts, entries, files, findings);
        }
        if (!page.empty()) {
            // The page is named as the disk spells it.
            const DiskSpelling spelling = disk(page);
            const std::string& shown = spelling.state == State::kAbsent ? page : spelling.onDisk;
            // The files name pages in their code page: a name it cannot hold is in neither.
            std::string inFiles;
            const bool held = NameInProjectFiles(shown, inFiles);
            if (pagesDone.insert(ComparedPageName(shown)).second) {
                CheckPageFlags(shown, ComparedPageName(inFiles), held, facts, files, findings);
            }
        }
        if (progress) {
            progress(row, rows.RowCount() - 1);
        }
    }
    for (const NamedFile& entry : entries.files) {
        CheckNamedFile(entry.name, entry.name,
                       {files.project.name, entry.line, "[FILES] names", FindingKind::kCaseOnly},
                       disk, findings);
    }
    CheckIncludes(entries, files, disk, findings);
    CheckAliases(entries, project.header, facts, disk, findings);
    CheckMapAliases(entries, facts, files, findings);
}

FindingSink WithoutKinds(FindingSink sink, std::vector<FindingKind> ignored) {
    // The returned sink owns both the inner sink and the list, so it can outlive the caller's
    // variables; whatever the inner sink refers to must still live as long. A finding is moved on
    // only after its kind has been read, and an empty list lets everything through.
    return [sink = std::move(sink), ignored = std::move(ignored)](Finding&& finding) {
        if (std::find(ignored.begin(), ignored.end(), finding.kind) == ignored.end()) {
            sink(std::move(finding));
        }
    };
}
