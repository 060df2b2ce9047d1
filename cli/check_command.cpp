#include "cli/check_command.h"

#include "cli/console_user.h"
#include "cli/exit_status.h"
#include "cli/json_output.h"
#include "cli/sarif_output.h"
#include "cli/standard_output.h"
#include "cli/terminal_output.h"
#include "project/checked_project.h"
#include "project/help_project.h"
#include "support/disk_spelling.h"
#include "support/display_text.h"

namespace {

/// A check of fewer rows is over before a progress line would tell anyone anything.
constexpr int kRowsWorthAProgressLine = 2000;

/// The finding as compilers give theirs: "FILE:LINE: SEVERITY: message [KIND]".
std::string FindingLine(const Finding& finding) {
    std::string out = finding.file;
    if (finding.line > 0) {
        out.append(":").append(std::to_string(finding.line));
    }
    return out.append(": ")
        .append(SeverityName(SeverityOf(finding.kind)))
        .append(": ")
        .append(finding.message)
        .append(" [")
        .append(FindingKindName(finding.kind))
        .append("]");
}

/// The kinds left out: those ignored, and the notes unless they are asked for.
std::vector<FindingKind> LeftOut(const CheckOptions& options) {
    std::vector<FindingKind> kinds = options.ignored;
    if (!options.notes) {
        for (const FindingKindFacts& row : kFindingKinds) {
            if (row.severity == Severity::kNote) {
                kinds.push_back(row.kind);
            }
        }
    }
    return kinds;
}

}  // namespace

int RunCheck(const CHelpProject& project, const CConsoleUser& user, const CheckOptions& options) {
    // The files the window reads and the writers write, found as they find them.
    CheckedProject checked;
    std::string errors;
    const bool read = ReadCheckedProject(project.Context(), checked, errors);
    PrintError(errors);
    if (!read) {
        return kExitFileTrouble;
    }

    CDiskSpeller disk(project.Context().folder);
    // Each finding is printed as it is made, so a large project's findings are never all held.
    const CodePage codePage = project.Rows().TextCodePage();
    CFindingsJson json(codePage);
    CFindingsSarif sarif(codePage);
    bool counted = false;
    CProgressLine progress("rows checked",
                           options.progress && project.Rows().RowCount() > kRowsWorthAProgressLine);
    const FindingSink print = [&](Finding&& finding) {
        finding.file.insert(0, options.shownFolder);
        progress.Clear();
        if (options.format == FindingsFormat::kJson) {
            PrintOut(json.Item(finding));
        } else if (options.format == FindingsFormat::kSarif) {
            PrintOut(sarif.Result(finding));
        } else {
            std::string line = FindingLine(finding);
            if (options.terminal) {
                line = TerminalText(line, codePage);
            }
            line += '\n';
            PrintOut(line);
        }
        counted = counted || options.strict || SeverityOf(finding.kind) == Severity::kError;
    };
    CheckProject(
        project.Rows(), checked, [&disk](std::string_view name) { return disk.Find(name); },
        WithoutKinds(print, LeftOut(options)),
        [&progress](int checked, int rows) { progress.Show(checked, rows); });
    progress.Clear();
    if (options.format == FindingsFormat::kJson) {
        PrintOut(json.End());
    } else if (options.format == FindingsFormat::kSarif) {
        PrintOut(sarif.End());
    }

    if (!errors.empty() || user.MessagesShown() > 0) {
        return kExitFileTrouble;
    }
    return counted ? kExitNotDone : kExitDone;
}
