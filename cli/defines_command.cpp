#include "cli/defines_command.h"

#include <cstdio>
#include <system_error>
#include <thread>

#include "cli/exit_status.h"
#include "cli/standard_output.h"
#include "project/help_id_defines.h"
#include "project/help_id_differences.h"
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

    /// Whether `existing` (null for none) holds the bytes made already. One that lacks or has
    /// over a help ID cannot: only a header alike in its help IDs is compared byte for byte.
    bool HeldBy(const std::string* existing) const {
        return existing != nullptr && differences.empty() && bytes == *existing;
    }
};

/// The layout of the header `existing` (null for none: a new one with `lineEnd`); false when
/// an existing one lacks its five sections.
bool LayoutOf(const std::string* existing, const std::string& lineEnd, HeaderLayout& layout) {
    if (existing == nullptr) {
        layout = NewHeaderLayout(lineEnd);
        return true;
    }
    return ReadHeaderLayout(*existing, layout);
}

/// The header `layout` rewritten for `ids`.
Defined Define(const HeaderLayout& layout, const SectionEntries& ids) {
    Defined defined;
    defined.laidOut = true;
    defined.bytes = HeaderBytes(layout, ids);
    defined.differences = CompareHelpIds(layout, ids);
    return defined;
}

/// The help IDs of the project's resource header, read on a thread of their own while the
/// header is read and cut at its sections: each of the two takes about as long as the other,
/// and a run waits for the longer one instead of both one after the other.
class CResourceReading {
public:
    CResourceReading(const ProjectContext& context, const std::string& given)
        : context_(context), given_(given) {
        try {
            thread_ = std::thread([this] { Read(); });
        } catch (const std::system_error&) {
            // No thread to be had: Wait reads on the caller's thread.
        }
    }
    ~CResourceReading() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    CResourceReading(const CResourceReading&) = delete;
    CResourceReading& operator=(const CResourceReading&) = delete;

    /// The help IDs once read; not `read`, with Error(), when they could not be.
    const ResourceHelpIds& Wait() {
        if (thread_.joinable()) {
            thread_.join();
        } else if (!done_) {
            Read();
        }
        return ids_;
    }

    /// Why the resource header could not be read, once waited for.
    const std::string& Error() const { return error_; }

private:
    void Read() {
        ids_ = ReadResourceHelpIds(context_, error_, given_);
        done_ = true;
    }

    const ProjectContext context_;
    const std::string given_;
    ResourceHelpIds ids_;
    std::string error_;
    bool done_ = false;
    std::thread thread_;
};

/// What `defines` works on: the header, where it is and as it is shown, and the line ends of a
/// new one.
struct HeaderTarget {
    ProjectFile file;
    std::string shown;
    std::string lineEnd;
};

/// The project of `projectFile` as `defines` needs it: where its files are.
ProjectContext ContextOf(const std::string& projectFile) {
    ProjectContext context;
    context.projectFilePath = projectFile;
    context.folder = FolderOfFile(projectFile);
    context.name = SplitPath(projectFile).name;
    return context;
}

/// Whether the resource header of `ids` was found and read; says why not.
bool ResourceRead(const ResourceHelpIds& ids, const DefinesOptions& options,
                  const std::string& error) {
    if (!ids.file.found) {
        Complain(options.resource.empty()
                     ? "no resource.h in the folder above the project folder or in it: "
                       "--resource FILE names it"
                     : "no resource header " + options.resource);
        return false;
    }
    if (!ids.read) {
        PrintError(error + "\n");
    }
    return ids.read;
}

void ComplainOfNoSections(const HeaderTarget& target) {
    Complain(target.shown +
             " does not hold the five section comments of a help-ID header in order: it is "
             "left as it is");
}

/// `--check` and `--dry-run`: the header compared with what `defines` would write, nothing
/// written.
int CompareHeader(const DefinesOptions& options, const HeaderTarget& target,
                  CResourceReading& resource) {
    std::string existing;
    std::string error;
    const bool headerRead = !target.file.found || ReadWholeFile(target.file.path, existing, error);
    const std::string* old = target.file.found ? &existing : nullptr;
    HeaderLayout layout;
    const bool laidOut = headerRead && LayoutOf(old, target.lineEnd, layout);
    // The resource header's trouble is told first, as it was when it was read before the header.
    const ResourceHelpIds& ids = resource.Wait();
    if (!ResourceRead(ids, options, resource.Error())) {
        return kExitFileTrouble;
    }
    if (!headerRead) {
        PrintError(error + "\n");
        return kExitFileTrouble;
    }
    if (!laidOut) {
        ComplainOfNoSections(target);
        return kExitNotDone;
    }
    const Defined defined = Define(layout, ids.helpIds.entries);
    const bool upToDate = defined.HeldBy(old);
    if (options.check && !upToDate) {
        if (old == nullptr) {
            Complain(target.shown + " is missing");
        } else if (defined.differences.empty()) {
            Complain(target.shown + " holds the help IDs of " + ids.file.name +
                     ", but not in the order or layout that defines writes");
        }
    }
    PrintOut(DifferenceLines(defined.differences));
    return options.check && !upToDate ? kExitNotDone : kExitDone;
}

/// The header written for the help IDs of `resource` through the safe writer, and what changed
/// in it told.
int WriteHeader(const DefinesOptions& options, const HeaderTarget& target,
                CResourceReading& resource) {
    // The header is read by the writer alone, which reads it again should it change meanwhile.
    Defined defined;
    bool made = false;
    std::string error;
    const FileEditOutcome outcome = EditWholeFile(
        target.file.path,
        [&](const std::string* current, std::string& newBytes) {
            HeaderLayout layout;
            const bool laidOut = LayoutOf(current, target.lineEnd, layout);
            const ResourceHelpIds& ids = resource.Wait();
            if (!ids.read || !laidOut) {
                defined = Defined();
                return false;
            }
            defined = Define(layout, ids.helpIds.entries);
            made = current == nullptr;
            if (defined.HeldBy(current)) {
                return false;
            }
            newBytes = std::move(defined.bytes);
            return true;
        },
        error);
    if (!ResourceRead(resource.Wait(), options, resource.Error())) {
        return kExitFileTrouble;
    }
    if (outcome == FileEditOutcome::kFailed) {
        PrintError(error + "\n");
        return kExitFileTrouble;
    }
    if (!defined.laidOut) {
        ComplainOfNoSections(target);
        return kExitNotDone;
    }
    if (outcome == FileEditOutcome::kLeftAlone) {
        return kExitDone;
    }
    PrintOut(DifferenceLines(defined.differences));
    PrintOut((made ? "made " : "changed ") + target.shown + "\n");
    if (made) {
        Complain(target.shown +
                 " has no standard part: the Windows build appends MFC's standard help "
                 "IDs (afxhh.h) to it, which quillory-cli never writes");
    }
    return kExitDone;
}

}  // namespace

int RunDefines(const DefinesOptions& options) {
    const ProjectContext context = ContextOf(options.projectFile);
    std::string error;
    std::string projectBytes;
    if (!ReadWholeFile(options.projectFile, projectBytes, error)) {
        PrintError(error + "\n");
        return kExitFileTrouble;
    }
    CResourceReading resource(context, options.resource);
    CDiskSpeller disk(context.folder);
    HeaderTarget target;
    target.file = FindProjectFile(disk, std::string(kHeaderFileName));
    target.shown = options.shownFolder + target.file.name;
    target.lineEnd = std::string(LineEndText(LineEndsOf(projectBytes)));
    if (options.check || options.dryRun) {
        return CompareHeader(options, target, resource);
    }
    return WriteHeader(options, target, resource);
}
