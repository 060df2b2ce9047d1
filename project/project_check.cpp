#include "project/project_check.h"

#include <algorithm>
#include <unordered_set>

#include "project/columns.h"
#include "project/page_name.h"
#include "project/row_table.h"

namespace {

using State = DiskSpelling::State;

constexpr std::array<std::string_view, kAllFindingKinds.size()> kKindNames = {
    "page", "project", "contents", "alias", "missing", "case", "outside"};

/// Gathers findings in order, each distinct one once.
class CFindings {
public:
    void Add(FindingKind kind, std::string file, std::string subject, std::string message) {
        std::string key = std::string(FindingKindName(kind));
        for (const std::string* part : {&file, &subject, &message}) {
            key.append(1, '\0').append(*part);
        }
        if (seen_.insert(std::move(key)).second) {
            list_.push_back({kind, std::move(file), std::move(subject), std::move(message)});
        }
    }
    std::vector<Finding> Take() { return std::move(list_); }

private:
    std::unordered_set<std::string> seen_;
    std::vector<Finding> list_;
};

std::string CaseOnlyText(const std::string& name, const DiskSpelling& spelling) {
    return name + ", which matches " + spelling.onDisk +
           " on disk only when letter case is ignored";
}

void CheckHelpId(const std::string& helpId, bool hasPage,
                 const std::unordered_set<std::string>& aliased, const CheckedFiles& files,
                 const DiskLookup& disk, CFindings& findings) {
    if (!hasPage) {
        const std::string page = PageFileName(helpId);
        const DiskSpelling spelling = disk(page);
        if (spelling.state == State::kCaseOnly) {
            findings.Add(FindingKind::kCaseOnly, spelling.onDisk, helpId,
                         "the page of help ID " + helpId + " is " + CaseOnlyText(page, spelling));
        } else if (spelling.state == State::kAbsent) {
            findings.Add(FindingKind::kNoPage, page, helpId, "help ID " + helpId + " has no page");
        }
    }
    if (aliased.count(helpId) == 0) {
        findings.Add(FindingKind::kNoAlias, files.projectFile, helpId,
                     "help ID " + helpId + " has no line in [ALIAS]");
    }
}

void CheckPageFlags(const CRowTable& rows, int row, const CheckedFiles& files,
                    CFindings& findings) {
    const std::string& page = rows.CellText(row, kColumnFileName);
    if (rows.CellText(row, kColumnInProject) != kFlagFound) {
        findings.Add(FindingKind::kNotInProject, files.projectFile, page,
                     "page " + page + " is not named in the project file");
    }
    if (rows.CellText(row, kColumnInContents) != kFlagFound) {
        findings.Add(FindingKind::kNotInContents, files.contentsFile, page,
                     "page " + page + " is not named in the contents file");
    }
}

/// Looks up `name`, which a line of `source` gives; `what` begins the message, for example
/// "[FILES] names".
void CheckNamedFile(const std::string& name, const std::string& what, const std::string& source,
                    const DiskLookup& disk, CFindings& findings) {
    if (name.empty()) {
        findings.Add(FindingKind::kNotOnDisk, source, name, what + " no file");
        return;
    }
    const DiskSpelling spelling = disk(name);
    if (spelling.state == State::kAbsent) {
        findings.Add(FindingKind::kNotOnDisk, source, name,
                     what + " " + name + ", which is not on disk");
    } else if (spelling.state == State::kCaseOnly) {
        findings.Add(FindingKind::kCaseOnly, source, name,
                     what + " " + CaseOnlyText(name, spelling));
    }
}

}  // namespace

std::string_view FindingKindName(FindingKind kind) {
    return kKindNames[static_cast<std::size_t>(kind)];
}

bool FindingKindFromName(std::string_view name, FindingKind& kind) {
    for (const FindingKind candidate : kAllFindingKinds) {
        if (FindingKindName(candidate) == name) {
            kind = candidate;
            return true;
        }
    }
    return false;
}

std::vector<Finding> CheckProject(const CRowTable& rows, const ProjectEntries& entries,
                                  const CheckedFiles& files, const DiskLookup& disk) {
    std::unordered_set<std::string> aliased;
    for (const AliasEntry& alias : entries.aliases) {
        aliased.insert(alias.helpId);
    }
    CFindings findings;
    for (int row = 1; row < rows.RowCount(); ++row) {
        const bool hasPage = !rows.CellText(row, kColumnFileName).empty();
        if (rows.CellText(row, kColumnType) == kDialogRowType) {
            CheckHelpId(rows.CellText(row, kColumnDialogId), hasPage, aliased, files, disk,
                        findings);
        }
        if (hasPage) {
            CheckPageFlags(rows, row, files, findings);
        }
    }
    for (const std::string& name : entries.files) {
        CheckNamedFile(name, "[FILES] names", files.projectFile, disk, findings);
    }
    for (const std::string& name : entries.aliasIncludes) {
        CheckNamedFile(name, "[ALIAS] includes", files.projectFile, disk, findings);
    }
    for (const std::string& name : entries.outsideIncludes) {
        findings.Add(
            FindingKind::kOutsideFolder, files.projectFile, name,
            "[ALIAS] includes " + name + ", which is outside the project folder: not checked");
    }
    for (const AliasEntry& alias : entries.aliases) {
        CheckNamedFile(alias.target, "the alias of " + alias.helpId + " names", alias.source, disk,
                       findings);
    }
    return findings.Take();
}

std::vector<Finding> WithoutKinds(std::vector<Finding> findings,
                                  const std::vector<FindingKind>& ignored) {
    std::erase_if(findings, [&ignored](const Finding& finding) {
        return std::find(ignored.begin(), ignored.end(), finding.kind) != ignored.end();
    });
    return findings;
}
