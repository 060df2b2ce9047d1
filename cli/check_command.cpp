#include "cli/check_command.h"

#include <optional>

#include "cli/console_user.h"
#include "cli/exit_status.h"
#include "cli/json_output.h"
#include "cli/standard_output.h"
#include "cli/terminal_output.h"
#include "project/help_project.h"
#include "project/line_list.h"
#include "project/project_files.h"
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

/// The help-ID header as the rows were read from it; none when it is not there or cannot be
/// read, which the rows have told already.
std::optional<HelpIdHeader> ReadHeader(CDiskSpeller& disk, std::string& name) {
    const DiskSpelling spelling = disk.Find(name);
    CLineList lines;
    std::string error;
    if (spelling.state == DiskSpelling::State::kAbsent || !lines.ReadLines(spelling.path, error)) {
        return std::nullopt;
    }
    name = spelling.onDisk;
    return ScanHelpIdHeader(lines.Lines());
}

}  // namespace

int RunCheck(const CHelpProject& project, const CConsoleUser& user, const CheckOptions& options) {
    // The files the window reads and the writers write, found as they find them.
    const ProjectFiles found = FindProjectFiles(project.Context());
    CheckedFiles files{found.project.name, found.contents.name};
    ProjectEntries entries;
    std::string errors;
    const bool read =
        LoadProjectEntries(project.Context().folder, files.projectFile, entries, errors);
    PrintError(errors);
    if (!read) {
        return kExitFileTrouble;
    }

    CDiskSpeller disk(project.Context().folder);
    const std::optional<HelpIdHeader> header = ReadHeader(disk, files.headerFile);
    // Each finding is printed as it is made, so a large project's findings are never all held.
    CFindingsJson json;
    bool counted = false;
    CProgressLine progress("rows checked",
                           options.progress && project.Rows().RowCount() > kRowsWorthAProgressLine);
    const FindingSink print = [&](Finding&& finding) {
        finding.file.insert(0, options.shownFolder);
        progress.Clear();
        if (options.json) {
            PrintOut(json.Item(finding));
        } else {
            std::string line = FindingLine(finding);
            if (options.terminal) {
                line = TerminalText(line);
            }
            line += '\n';
            PrintOut(line);
        }
        counted = counted || options.strict || SeverityOf(finding.kind) == Severity::kError;
    };
    CheckProject(
        project.Rows(), entries, header, files,
        [&disk](std::string_view name) { return disk.Find(name); },
        WithoutKinds(print, options.ignored),
        [&progress](int checked, int rows) { progress.Show(checked, rows); });
    progress.Clear();
    if (options.json) {
        PrintOut(json.End());
    }

    if (!errors.empty() || user.MessagesShown() > 0) {
        return kExitFileTrouble;
    }
    return counted ? kExitNotDone : kExitDone;
}
