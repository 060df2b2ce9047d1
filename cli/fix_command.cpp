/*
 * Runs the `fix` command on an already refreshed project and words its result. RunFix asks the
 * project for a plan of the missing pages, then either words that plan as a preview or has it
 * carried out and words what was done. Both reports read the same MissingPagesPlan and share the
 * helpers that count its pages, but a preview goes by what is planned and a real run by what was
 * made or written. The text is built whole before it is printed.
 */
#include "cli/fix_command.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cli/console_user.h"
#include "cli/standard_output.h"
#include "cli/terminal_output.h"
#include "project/contents_edit.h"
#include "project/help_project.h"
#include "project/missing_pages_fix.h"

namespace {

/// The names of the files a run changes, as it shows them.
struct ShownFiles {
    std::string folder;
    std::string projectFile;
    std::string contentsFile;
};

// Only a count of exactly 1 takes `one`, so 0 reads as a plural: "0 pages", "1 page", "2 pages".
std::string Counted(long count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

template <typename Test>
long CountPages(const MissingPagesPlan& plan, Test test) {
    return std::count_if(plan.pages.begin(), plan.pages.end(), test);
}

/// What the project file gets, as a list after "FILE: ".
std::string ProjectChanges(const MissingPagesPlan& plan, const ShownFiles& files) {
    // Every count below but `listed` starts from this test, so a page that the project file does
    // not get adds nothing to them.
    const auto entered = [](const MissingPage& page) {
        return page.inProject == ProjectFileEdit::kEntered;
    };
    // A page in a sub-folder that [FILES] names gets only its alias line.
    const long pages = CountPages(plan, [&](const MissingPage& page) {
        return entered(page) && page.files == FilesEntry::kAdd;
    });
    const long added = CountPages(plan, [&](const MissingPage& page) {
        return entered(page) && page.alias == AliasChange::kAdd;
    });
    const long changed = CountPages(plan, [&](const MissingPage& page) {
        return entered(page) && page.alias == AliasChange::kReplace;
    });
    // These pages fail `entered`, so no page is counted both here and in the three counts above.
    const long listed = CountPages(plan, [](const MissingPage& page) {
        return page.inProject == ProjectFileEdit::kAlreadyListed;
    });
    std::vector<std::string> parts;
    if (added > 0) {
        parts.push_back(Counted(added, "alias line", "alias lines") + " added");
    }
    if (changed > 0) {
        parts.push_back(Counted(changed, "alias line", "alias lines") + " changed");
    }
    if (listed > 0) {
        parts.push_back(Counted(listed, "page", "pages") + " listed already");
    }
    if (plan.contentsFileMade) {
        parts.push_back("Contents file=" + files.contentsFile + " set");
    }
    // A run that gives pages in sub-folders only their alias lines enters no page.
    if (pages > 0 || (added == 0 && changed == 0)) {
        parts.insert(parts.begin(), Counted(pages, "page", "pages") + " entered");
    }
    std::string changes;
    for (const std::string& part : parts) {
        changes += (changes.empty() ? "" : ", ") + part;
    }
    return changes;
}

/// What the contents file gets, as a list after "FILE: ".
std::string ContentsChanges(const MissingPagesPlan& plan) {
    // A page without a contents result equals neither value, so it is left out of both counts.
    const long added = CountPages(
        plan, [](const MissingPage& page) { return page.inContents == ContentsEdit::kAdded; });
    const long listed = CountPages(plan, [](const MissingPage& page) {
        return page.inContents == ContentsEdit::kAlreadyListed;
    });
    std::string changes = Counted(added, "page", "pages") + " entered under \"Quillory pages\"";
    if (listed > 0) {
        changes += ", " + Counted(listed, "page", "pages") + " listed already";
    }
    return changes;
}

/// Why the contents file would stay as it is; empty when it would not.
std::string ContentsProblem(const MissingPagesPlan& plan) {
    // The first page whose result has a problem text speaks for the whole file; pages without a
    // contents result are passed over.
    for (const MissingPage& page : plan.pages) {
        if (page.inContents) {
            std::string problem = ContentsProblemText(*page.inContents);
            if (!problem.empty()) {
                return problem;
            }
        }
    }
    return {};
}

/// The lines of what the run made and changed.
std::string Report(const MissingPagesPlan& plan, const ShownFiles& files) {
    std::string out;
    // Goes by what is marked as made, not by the run's outcome, so a run that failed partway still
    // names the pages it did make.
    for (const MissingPage& page : plan.pages) {
        if (page.made) {
            out += files.folder + page.fileName + ": made for " + page.helpId + "\n";
        }
    }
    if (plan.projectWritten) {
        out += files.folder + files.projectFile + ": " + ProjectChanges(plan, files) + "\n";
    }
    if (plan.contentsWritten) {
        out += files.folder + files.contentsFile + ": " + (plan.contentsFileMade ? "made, " : "") +
               ContentsChanges(plan) + "\n";
    }
    return out;
}

/// The lines of what a run of the plan would make and change.
std::string DryRunReport(const MissingPagesPlan& plan, const ShownFiles& files) {
    std::string out;
    for (const MissingPage& page : plan.pages) {
        if (page.make) {
            out += files.folder + page.fileName + ": would be made for " + page.helpId + "\n";
        }
    }
    // Without missing pages the preview is empty, even if the plan holds something for the
    // contents file.
    if (plan.pages.empty()) {
        return out;
    }
    if (plan.projectLines.changes) {
        out +=
            files.folder + files.projectFile + ": would get " + ProjectChanges(plan, files) + "\n";
    }
    if (plan.contents) {
        const std::string problem = ContentsProblem(plan);
        out += files.folder + files.contentsFile + ": " +
               (!problem.empty()        ? "would stay as it is: " + problem
                : plan.contentsFileMade ? "would be made, " + ContentsChanges(plan)
                                        : "would get " + ContentsChanges(plan)) +
               "\n";
    }
    return out;
}

/// Prints `report`, its lines decoded by the project's code page for a terminal.
void PrintReport(const std::string& report, const CHelpProject& project,
                 const FixOptions& options) {
    // Output that is not a terminal gets the report's bytes unchanged, so a redirected report is
    // not decoded.
    PrintOut(options.terminal ? LinesForTerminal(report, project.Rows().TextCodePage()) : report);
}

}  // namespace

CommandOutcome RunFix(CHelpProject& project, CConsoleUser& user, const FixOptions& options) {
    MissingPagesPlan plan = project.Fix().Plan(options.contents ? ContentsEntries::kEntered
                                                                : ContentsEntries::kLeftOut);
    // Takes the names before the plan is carried out; both reports use them.
    const ShownFiles files{options.shownFolder, plan.files.project.name, plan.files.contents.name};
    if (options.dryRun) {
        PrintReport(DryRunReport(plan, files), project, options);
        return PlannedOutcome(plan);
    }
    CommandOutcome outcome = CommandOutcome::kDone;
    {
        CProgressLine progress("pages made", options.progress);
        // The hook holds a reference to `progress`, so it has to be taken off again below while
        // `progress` still exists; a later message would otherwise call into a destroyed object.
        user.SetBeforeEachMessage([&progress] { progress.Clear(); });
        outcome = project.Fix().CarryOut(
            plan, [&progress](int done, int total) { progress.Show(done, total); });
        user.SetBeforeEachMessage({});
    }
    // Printed whatever the outcome, since files may have been written before a failure; the
    // outcome itself goes back to the caller.
    PrintReport(Report(plan, files), project, options);
    return outcome;
}
