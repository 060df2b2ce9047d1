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
                out.append("add ")
                    .append(difference.helpId)
                    .append(" ")
                    .append(HexValue(difference.wanted));
                break;
            case HelpIdDifference::Kind::kOtherValue:
                out.append("change ")
                    .append(difference.helpId)
                    .append(" ")
                    .append(HexValue(difference.found))
                    .append(" to ")
                    .append(HexValue(difference.wanted));
                break;
            case HelpIdDifference::Kind::kExtra:
                out.append("remove ").append(difference.helpId);
                if (difference.found != kNoValue) {
                    out.append(" ").append(HexValue(difference.found));
                }
                break;
        }
        out += '\n';
    }
    return out;
}

/// What `defines` makes of a header's bytes (null for none).
struct Defined {
    /// False, with nothing else made, when an existing header lacks its five sections.
    bool laidOut = false;
    std::string bytes;
    std::vector<HelpIdDifference> differences;
};

/// The header `existing` (null for none) rewritten for `ids`, a new one with `lineEnd`; its
/// layout read once, as a large header costs a pass over it.
Defined Define(const std::string* existing, const SectionEntries& ids, const std::string& lineEnd) {
    Defined defined;
    HeaderLayout layout;
    if (existing == nullptr) {
        layout = NewHeaderLayout(lineEnd);
    } else if (!ReadHeaderLayout(*existing, layout)) {
        return defined;
    }
    defined.laidOut = true;
    defined.bytes = HeaderBytes(layout, ids);
    defined.differences = CompareHelpIds(layout, ids);
    return defined;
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
    const std::string lineEnd = std::string(LineEndText(LineEndsOf(projectBytes)));
    const std::string noSections = shown +
                                   " does not hold the five section comments of a help-ID header "
                                   "in order: it is left as it is";

    if (options.check || options.dryRun) {
        std::string existing;
        if (header.found && !ReadWholeFile(header.path, existing, error)) {
            PrintError(error + "\n");
            return kExitFileTrouble;
        }
        const std::string* old = header.found ? &existing : nullptr;
        const Defined defined = Define(old, ids.entries, lineEnd);
        if (!defined.laidOut) {
            Complain(noSections);
            return kExitNotDone;
        }
        const bool upToDate = old != nullptr && defined.bytes == existing;
        if (options.check && !upToDate) {
            if (old == nullptr) {
                Complain(shown + " is missing");
            } else if (defined.differences.empty()) {
                Complain(shown + " holds the help IDs of " + ids.file.name +
                         ", but not in the order or layout that defines writes");
            }
        }
        PrintOut(DifferenceLines(defined.differences));
        return options.check && !upToDate ? kExitNotDone : kExitDone;
    }

    // The header is read by the writer alone, which reads it again should it change meanwhile.
    Defined defined;
    bool made = false;
    const FileEditOutcome outcome = EditWholeFile(
        header.path,
        [&](const std::string* current, std::string& newBytes) {
            defined = Define(current, ids.entries, lineEnd);
            made = current == nullptr;
            if (!defined.laidOut || (current != nullptr && defined.bytes == *current)) {
                return false;
            }
            newBytes = std::move(defined.bytes);
            return true;
        },
        error);
    if (outcome == FileEditOutcome::kFailed) {
        PrintError(error + "\n");
        return kExitFileTrouble;
    }
    if (!defined.laidOut) {
        Complain(noSections);
        return kExitNotDone;
    }
    if (outcome == FileEditOutcome::kLeftAlone) {
        return kExitDone;
    }
    PrintOut(DifferenceLines(defined.differences));
    PrintOut((made ? "made " : "changed ") + shown + "\n");
    if (made) {
        Complain(shown +
                 " has no standard part: the Windows build appends MFC's standard help "
                 "IDs (afxhh.h) to it, which quillory-cli never writes");
    }
    return kExitDone;
}
