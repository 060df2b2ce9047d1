#include "cli/defines_command.h"

#include <cstdio>

#include "cli/exit_status.h"
#include "cli/standard_output.h"
#include "project/help_id_defines.h"
#include "project/line_ends.h"
#include "project/project_context.h"
#include "project/project_files.h"
#include "project/resource_header.h"
#include "support/disk_spelling.h"
#include "support/file_io.h"
#include "support/path.h"

namespace {

void Complain(const std::string& text) {
    PrintError("quillory-cli: " + text + "\n");
}

/// One line a help ID that the header would gain, lose or change.
std::string DifferenceLines(const std::vector<HelpIdDifference>& differences) {
    std::string out;
    for (const HelpIdDifference& difference : differences) {
        switch (difference.kind) {
            case HelpIdDifference::Kind::kMissing:
                out += "add " + difference.helpId + " " + HexValue(difference.wanted);
                break;
            case HelpIdDifference::Kind::kOtherValue:
                out += "change " + difference.helpId + " " + HexValue(difference.found) + " to " +
                       HexValue(difference.wanted);
                break;
            case HelpIdDifference::Kind::kExtra:
                out += "remove " + difference.helpId;
                if (difference.found != kNoValue) {
                    out += " " + HexValue(difference.found);
                }
                break;
        }
        out += '\n';
    }
    return out;
}

/// The differences of `existing` (null for none) from `ids`.
std::vector<HelpIdDifference> DifferencesOf(const std::string* existing,
                                            const SectionEntries& ids) {
    HeaderLayout layout;
    if (existing == nullptr || !ReadHeaderLayout(*existing, layout)) {
        layout = NewHeaderLayout("\r\n");
    }
    return CompareHelpIds(layout, ids);
}

}  // namespace

int RunDefines(const DefinesOptions& options) {
    ProjectContext context;
    context.projectFilePath = options.projectFile;
    context.folder = FolderOfFile(options.projectFile);
    context.name = SplitPath(options.projectFile).name;

    std::string error;
    std::string projectBytes;
    if (!ReadWholeFile(options.projectFile, projectBytes, error)) {
        PrintError(error + "\n");
        return kExitFileTrouble;
    }
    const ResourceHelpIds ids = ReadResourceHelpIds(context, error, options.resource);
    if (!ids.file.found) {
        Complain(options.resource.empty()
                     ? "no resource.h in the folder above the project folder or in it: "
                       "--resource FILE names it"
                     : "no resource header " + options.resource);
        return kExitFileTrouble;
    }
    if (!ids.read) {
        PrintError(error + "\n");
        return kExitFileTrouble;
    }

    CDiskSpeller disk(context.folder);
    const ProjectFile header = FindProjectFile(disk, std::string(kHeaderFileName));
    const std::string shown = options.shownFolder + header.name;
    std::string existing;
    if (header.found && !ReadWholeFile(header.path, existing, error)) {
        PrintError(error + "\n");
        return kExitFileTrouble;
    }
    const std::string* old = header.found ? &existing : nullptr;
    const std::string lineEnd = LineEndOf(projectBytes);
    std::string bytes;
    if (!DefinedHeader(old, ids.entries, lineEnd, bytes)) {
        Complain(shown +
                 " does not hold the five section comments of a help-ID header in "
                 "order: it is left as it is");
        return kExitNotDone;
    }
    const std::vector<HelpIdDifference> differences = DifferencesOf(old, ids.entries);

    if (options.check) {
        if (old != nullptr && bytes == existing) {
            return kExitDone;
        }
        if (old == nullptr) {
            Complain(shown + " is missing");
        } else if (differences.empty()) {
            Complain(shown + " holds the help IDs of " + ids.file.name +
                     ", but not in the order or layout that defines writes");
        }
        PrintOut(DifferenceLines(differences));
        return kExitNotDone;
    }
    if (options.dryRun) {
        PrintOut(DifferenceLines(differences));
        return kExitDone;
    }
    if (old != nullptr && bytes == existing) {
        return kExitDone;
    }

    bool noSections = false;
    const FileEditOutcome outcome = EditWholeFile(
        header.path,
        [&](const std::string* current, std::string& newBytes) {
            // The header may have changed since it was read: its layout is taken afresh.
            noSections = !DefinedHeader(current, ids.entries, lineEnd, newBytes);
            return !noSections;
        },
        error);
    if (outcome == FileEditOutcome::kFailed) {
        PrintError(error + "\n");
        return kExitFileTrouble;
    }
    if (noSections) {
        Complain(shown +
                 " does not hold the five section comments of a help-ID header in "
                 "order: it is left as it is");
        return kExitNotDone;
    }
    PrintOut(DifferenceLines(differences));
    PrintOut((old == nullptr ? "made " : "changed ") + shown + "\n");
    if (old == nullptr) {
        Complain(shown +
                 " has no standard part: the Windows build appends MFC's standard help "
                 "IDs (afxhh.h) to it, which quillory-cli never writes");
    }
    return kExitDone;
}
