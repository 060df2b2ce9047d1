#include "cli/check_command.h"

#include <cstdio>

#include "cli/console_user.h"
#include "cli/exit_status.h"
#include "cli/json_output.h"
#include "cli/standard_output.h"
#include "project/help_project.h"
#include "support/disk_spelling.h"

namespace {

void Print(const std::string& text, std::FILE* stream) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

std::string FindingLines(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& finding : findings) {
        out.append(finding.file)
            .append(": ")
            .append(finding.message)
            .append(" [")
            .append(FindingKindName(finding.kind))
            .append("]\n");
    }
    return out;
}

}  // namespace

int RunCheck(const CHelpProject& project, const CConsoleUser& user, const CheckOptions& options) {
    // The files the window reads and the writers write, found as they find them.
    const CheckedFiles files{project.ProjectFileName(), project.ContentsFileName()};
    ProjectEntries entries;
    std::string errors;
    const bool read =
        LoadProjectEntries(project.ProjectFolder(), files.projectFile, entries, errors);
    Print(errors, stderr);
    if (!read) {
        return kExitFileTrouble;
    }

    CDiskSpeller disk(project.ProjectFolder());
    std::vector<Finding> findings =
        WithoutKinds(CheckProject(project.Rows(), entries, files,
                                  [&disk](std::string_view name) { return disk.Find(name); }),
                     options.ignored);
    for (Finding& finding : findings) {
        finding.file.insert(0, options.shownFolder);
    }
    PrintOut(options.json ? FindingsJson(findings) : FindingLines(findings));

    if (!errors.empty() || user.MessagesShown() > 0) {
        return kExitFileTrouble;
    }
    return findings.empty() ? kExitDone : kExitNotDone;
}
