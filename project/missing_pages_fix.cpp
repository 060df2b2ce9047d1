// Fix: the pages of every help ID that has none, made as HTML Edit makes one and entered as
// HTML Edit and Add To Contents enter it, with one rewrite of the project file and one of the
// contents file for all of them.

#include "project/missing_pages_fix.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "project/columns.h"
#include "project/help_file_markers.h"
#include "project/line_list.h"
#include "project/page_entry_checks.h"
#include "project/page_name.h"
#include "project/page_template.h"
#include "project/page_title.h"
#include "project/page_title_reader.h"
#include "project/project_context.h"
#include "project/project_entries.h"
#include "project/row_table.h"
#include "resources/format.h"
#include "resources/messages.h"
#include "support/disk_spelling.h"
#include "support/file_error.h"
#include "support/file_io.h"
#include "support/file_status.h"
#include "support/name_form.h"
#include "support/text.h"
#include "support/user_interface.h"
#include "support/write_undo.h"

namespace {

// The files name each page in their own form; every name planned fits it (CanBeListed).

std::vector<ProjectPageEntry> ProjectEntriesOf(const MissingPagesPlan& plan) {
    std::vector<ProjectPageEntry> entries;
    for (const MissingPage& page : plan.pages) {
        entries.push_back({page.helpId, NameInProjectFiles(page.fileName), page.alias, page.files});
    }
    return entries;
}

std::vector<ContentsPageEntry> ContentsEntriesOf(const MissingPagesPlan& plan) {
    std::vector<ContentsPageEntry> entries;
    for (const MissingPage& page : plan.pages) {
        entries.push_back({NameInProjectFiles(page.fileName), page.helpId, page.title});
    }
    return entries;
}

void TakeProjectEdits(const std::vector<ProjectFileEdit>& edits, MissingPagesPlan& plan) {
    for (std::size_t i = 0; i < edits.size(); ++i) {
        plan.pages[i].inProject = edits[i];
    }
}

void TakeContentsEdits(const std::vector<ContentsEdit>& edits, MissingPagesPlan& plan) {
    for (std::size_t i = 0; i < edits.size(); ++i) {
        plan.pages[i].inContents = edits[i];
    }
}

bool AnyEntered(const std::vector<ProjectFileEdit>& edits) {
    return std::find(edits.begin(), edits.end(), ProjectFileEdit::kEntered) != edits.end();
}

bool AnyAdded(const std::vector<ContentsEdit>& edits) {
    return std::find(edits.begin(), edits.end(), ContentsEdit::kAdded) != edits.end();
}

/// A copy of `lines`, for an edit to change.
CLineList CopyOf(const CLineList& lines) {
    CLineList copy;
    for (const std::string& line : lines.Lines()) {
        copy.Append(line);
    }
    copy.SetLineEnds(lines.GetLineEnds());
    return copy;
}

/// Puts the lines the plan made for a file into `lines`, the file's lines read for the rewrite,
/// when they are still the lines the plan read; false when another program has changed the
/// file since, so that the edit is to be made again.
bool TakePlannedLines(PlannedLines& planned, CLineList& lines, bool existed) {
    if (planned.taken || existed != planned.existed || lines.Lines() != planned.read.Lines()) {
        return false;
    }
    // A file whose line ends alone changed since it was planned keeps its new ones.
    const LineEnds lineEnds = existed ? lines.GetLineEnds() : planned.made.GetLineEnds();
    lines = std::move(planned.made);
    lines.SetLineEnds(lineEnds);
    planned.taken = true;
    return true;
}

/// The contents file made from its template, with the line ends of the plan's new files.
CLineList NewContents(const MissingPagesPlan& plan) {
    CLineList contents = NewContentsLines();
    contents.SetLineEnds(plan.newFileLineEnds);
    return contents;
}

}  // namespace

CommandOutcome PlannedOutcome(const MissingPagesPlan& plan) {
    CommandOutcome outcome = plan.outcome;
    for (const MissingPage& page : plan.pages) {
        if (page.inContents == ContentsEdit::kMissingListTags ||
            page.inContents == ContentsEdit::kMissingObjectEnd) {
            outcome = Worse(outcome, CommandOutcome::kNotDone);
        }
    }
    return outcome;
}

MissingPagesPlan CMissingPagesFix::Plan(ContentsEntries contents) {
    MissingPagesPlan plan;
    plan.contents = contents == ContentsEntries::kEntered;
    if (!IsProjectOpen(context_, user_)) {
        plan.outcome = CommandOutcome::kNotDone;
        return plan;
    }
    CollectMissingPages(plan);
    if (plan.pages.empty()) {
        return plan;
    }
    // What cannot be read is not rewritten: the run would lose what the user could not see.
    std::string projectBytes;
    if (!FindFiles(plan, projectBytes)) {
        plan.pages.clear();
        plan.outcome = CommandOutcome::kFileTrouble;
        return plan;
    }
    // Writers never write outside the project folder; the run makes no page that the contents
    // file would lack.
    if (plan.contents && !ContentsFileInsideFolder(plan.files, context_.folder)) {
        user_.ShowMessage(DescribeFileProblem(plan.files.contents.path, kContentsFileOutside));
        plan.pages.clear();
        plan.outcome = CommandOutcome::kNotDone;
        return plan;
    }
    PlannedLines& project = plan.projectLines;
    if (project.existed) {
        project.read.AppendFileLines(projectBytes);
    }
    if (plan.contents) {
        PlanContentsEntries(plan);
    }
    if (plan.pages.empty()) {
        return plan;
    }
    std::vector<ProjectPageEntry> entries = ProjectEntriesOf(plan);
    ChooseAliasChanges(project.read, context_, user_, entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        plan.pages[i].alias = entries[i].alias;
    }
    project.made = CopyOf(project.read);
    const std::vector<ProjectFileEdit> edits =
        EnterPagesInProject(project.made, entries, PointedContentsName(plan));
    project.changes = AnyEntered(edits) || plan.contentsFileMade;
    TakeProjectEdits(edits, plan);
    return plan;
}

bool CMissingPagesFix::FindFiles(MissingPagesPlan& plan, std::string& projectBytes) {
    // Read once: its lines for the edit, its contents option for the contents file.
    CDiskSpeller disk(context_.folder);
    std::string error;
    plan.files = FindProjectFiles(disk, context_.name, [&](const ProjectFile& file) {
        plan.projectLines.target = FileTarget(file.path);
        plan.projectLines.existed = FileExists(file.path);
        if (plan.projectLines.existed && !ReadWholeFile(file.path, projectBytes, error)) {
            return std::string();
        }
        return FindProjectOption(projectBytes, kContentsOptionKey);
    });
    plan.newFileLineEnds = LineEndsOf(projectBytes);
    if (!error.empty()) {
        user_.ShowMessage(error);
        return false;
    }
    return true;
}

void CMissingPagesFix::CollectMissingPages(MissingPagesPlan& plan) {
    CDiskSpeller disk(context_.folder);
    std::unordered_set<std::string> helpIdsSeen;
    // Windows takes names that differ in letter case only for one file: the page made for the
    // first of two such help IDs is the second one's page too.
    std::unordered_set<std::string> pagesPlanned;
    // The project file's entries are read, and the sub-folders searched, only once a help ID
    // needs them; a project file that cannot be read is told of when the files are read.
    std::optional<CPageRegistrations> registrations;
    const auto registrationOf = [&](const std::string& helpId, const std::string& page) {
        if (!registrations) {
            ProjectEntries entries;
            std::string errors;
            LoadProjectEntries(context_.folder, disk.SpellingOf(context_.name + ".hhp"), entries,
                               errors);
            registrations.emplace(entries);
        }
        return registrations->Of(helpId, page);
    };
    std::optional<SubFolderPages> subFolderPages;
    for (int row = rows_.FixedRowCount(); row < rows_.RowCount(); ++row) {
        const std::string& helpId = rows_.CellText(row, kColumnDialogId);
        if (rows_.Facts(row).kind != RowKind::kHelpId || !helpIdsSeen.insert(helpId).second) {
            continue;
        }
        const std::string pageName = SystemNameOf(PageFileName(helpId));
        const std::string& shown = rows_.CellText(row, kColumnFileName);
        if (!shown.empty()) {
            if (!MayBeSubFolderPage(helpId, shown)) {
                continue;
            }
            const std::string page = disk.SpellingOf(shown);
            const PageRegistration registration = registrationOf(helpId, page);
            if (IsSubFolderPage(helpId, page, registration) && Listable(page, plan) &&
                pagesPlanned.insert(FoldedText(pageName)).second) {
                plan.pages.push_back(SubFolderPageEntry(helpId, page, registration));
            }
            continue;
        }
        if (!PageFitsInFolder(context_.folder, pageName, user_) || !Listable(pageName, plan)) {
            plan.outcome = Worse(plan.outcome, CommandOutcome::kNotDone);
            continue;
        }
        if (!pagesPlanned.insert(FoldedText(pageName)).second) {
            continue;
        }
        const DiskSpelling found = disk.Find(pageName);
        if (found.state == DiskSpelling::State::kAbsent) {
            if (!subFolderPages) {
                subFolderPages = SubFolderPagesOf(context_.folder);
            }
            // As HTML Edit takes a page of the help ID's name that came in a sub-folder since
            // the rows were read.
            const std::string page = SubFolderPage(helpId, *subFolderPages);
            if (!page.empty()) {
                const PageRegistration registration = registrationOf(helpId, page);
                if (IsSubFolderPage(helpId, page, registration) && Listable(page, plan)) {
                    plan.pages.push_back(SubFolderPageEntry(helpId, page, registration));
                }
                continue;
            }
        }
        MissingPage page;
        page.helpId = helpId;
        page.make = PageToBeMade(found, pageName);
        page.fileName = page.make ? pageName : disk.SpellingOf(pageName);
        plan.pages.push_back(std::move(page));
    }
}

bool CMissingPagesFix::Listable(const std::string& page, MissingPagesPlan& plan) {
    if (CanBeListed(page, user_)) {
        return true;
    }
    // The others are made all the same; the run says that it did not do all it was asked.
    plan.outcome = Worse(plan.outcome, CommandOutcome::kNotDone);
    return false;
}

MissingPage CMissingPagesFix::SubFolderPageEntry(const std::string& helpId, const std::string& page,
                                                 const PageRegistration& registration) {
    MissingPage entry;
    entry.helpId = helpId;
    entry.fileName = page;
    entry.make = false;
    entry.files = registration.inFiles ? FilesEntry::kPresent : FilesEntry::kAdd;
    return entry;
}

void CMissingPagesFix::PlanContentsEntries(MissingPagesPlan& plan) {
    const std::string& path = plan.files.contents.path;
    plan.contentsFileMade = !FileExists(path);
    PlannedLines& contents = plan.contentsLines;
    contents.existed = !plan.contentsFileMade;
    contents.target = FileTarget(path);
    if (contents.existed && !contents.read.ReadLines(path, user_)) {
        plan.pages.clear();
        plan.outcome = CommandOutcome::kFileTrouble;
        return;
    }
    for (MissingPage& page : plan.pages) {
        // A new page's title is the template's, as reading the page once made would give it:
        // the title reader takes a line feed alone for the carriage return and line feed the
        // page is written with.
        if (page.make) {
            page.title = ExtractPageTitle(NewPageText(page.helpId, context_.styleSheetPath),
                                          NameInProjectFiles(page.fileName));
        } else if (!ReadPageTitle(context_.folder, page.fileName, user_, page.title)) {
            plan.outcome = Worse(plan.outcome, CommandOutcome::kFileTrouble);
        }
    }
    contents.made = contents.existed ? CopyOf(contents.read) : NewContents(plan);
    const std::vector<ContentsEdit> edits =
        EnterPagesInContents(contents.made, ContentsEntriesOf(plan));
    contents.changes = AnyAdded(edits);
    TakeContentsEdits(edits, plan);
}

std::string CMissingPagesFix::PointedContentsName(const MissingPagesPlan& plan) const {
    // Add To Contents makes a missing contents file under the project's name and points the
    // project file at it.
    return plan.contentsFileMade ? NameInProjectFiles(context_.name + ".hhc") : std::string();
}

CommandOutcome CMissingPagesFix::CarryOut(MissingPagesPlan& plan, const Progress& progress) {
    if (plan.pages.empty()) {
        return plan.outcome;
    }
    // Until the project file names the pages, a signal that ends the run takes them back, as a
    // failed write of the project file does.
    CRemoveAllOnSignal madeInRun(plan.pages.size());
    if (!WriteMissingPages(plan, progress)) {
        TakeBackPages(plan);
        return CommandOutcome::kFileTrouble;
    }
    // The pages are named from the moment the project file takes its place: a signal after
    // that must leave them.
    madeInRun.ReleaseWithNextFileInPlace();
    const FileEditOutcome registered = EditFileLines(
        plan.files.project.path,
        [&](CLineList& lines, bool existed) {
            if (TakePlannedLines(plan.projectLines, lines, existed)) {
                return plan.projectLines.changes;
            }
            const std::string pointed = PointedContentsName(plan);
            const std::vector<ProjectFileEdit> edits =
                EnterPagesInProject(lines, ProjectEntriesOf(plan), pointed);
            TakeProjectEdits(edits, plan);
            return AnyEntered(edits) || !pointed.empty();
        },
        user_, plan.projectLines.target);
    if (registered == FileEditOutcome::kFailed) {
        TakeBackPages(plan);
        return CommandOutcome::kFileTrouble;
    }
    madeInRun.Release();
    plan.projectWritten = registered == FileEditOutcome::kWritten;
    ShowPagesInRows(plan);
    return plan.contents ? Worse(plan.outcome, EnterMissingPagesInContents(plan)) : plan.outcome;
}

void CMissingPagesFix::ShowPagesInRows(const MissingPagesPlan& plan) {
    // Every row of a help ID that has a page now names it, as the rows of the project opened
    // again would: those of a help ID that stands twice, and of one whose page differs only in
    // letter case, too. A page of the folder is named as each row's help ID spells it, a page
    // in a sub-folder as it stands.
    std::unordered_map<std::string, std::string> pages;
    for (const MissingPage& page : plan.pages) {
        const bool inSubFolder = page.fileName.find_first_of("\\/") != std::string::npos;
        pages.emplace(FoldedText(SystemNameOf(PageFileName(page.helpId))),
                      inSubFolder ? page.fileName : std::string());
    }
    std::vector<std::pair<int, std::string>> named;
    for (int row = rows_.FixedRowCount(); row < rows_.RowCount(); ++row) {
        std::string pageName = SystemNameOf(PageFileName(rows_.CellText(row, kColumnDialogId)));
        const auto planned = pages.find(FoldedText(pageName));
        if (rows_.Facts(row).kind == RowKind::kHelpId &&
            rows_.CellText(row, kColumnFileName).empty() && planned != pages.end()) {
            named.emplace_back(row,
                               planned->second.empty() ? std::move(pageName) : planned->second);
        }
    }
    if (named.empty()) {
        return;
    }
    // With drawing on, each new text would have the columns sized; they are sized once here.
    const bool drawing = rows_.IsRedrawAllowed();
    if (drawing) {
        rows_.SetRedraw(Drawing::kOff);
    }
    for (const auto& [row, pageName] : named) {
        rows_.SetCellText(row, kColumnFileName, pageName);
    }
    if (drawing) {
        rows_.AutoSizeColumns();
        rows_.ExpandColumnsToFit();
        rows_.SetRedraw(Drawing::kOn);
    }
}

CLineList CMissingPagesFix::NewPage(const std::string& helpId, const MissingPagesPlan& plan) const {
    CLineList page = NewPageLines(helpId, context_.styleSheetPath);
    page.SetLineEnds(plan.newFileLineEnds);
    return page;
}

bool CMissingPagesFix::WriteMissingPages(MissingPagesPlan& plan, const Progress& progress) {
    const auto total = static_cast<int>(
        std::count_if(plan.pages.begin(), plan.pages.end(), [](const auto& p) { return p.make; }));
    int done = 0;
    std::string error;
    for (MissingPage& page : plan.pages) {
        // The pages are flushed to the disk together, at the cost of one: each on its own
        // would take most of the run.
        if (page.make &&
            !CreateNewFile(context_.folder + page.fileName, NewPage(page.helpId, plan).FileBytes(),
                           NewFileFlush::kLater, error)) {
            user_.ShowMessage(error);
            return false;
        }
        page.made = page.make;
        if (page.make && progress) {
            progress(++done, total);
        }
    }
    // The project file must never name a page that a power loss could leave empty.
    if (total > 0 && !FlushFolder(context_.folder, error)) {
        user_.ShowMessage(error);
        return false;
    }
    return true;
}

void CMissingPagesFix::TakeBackPages(MissingPagesPlan& plan) {
    int made = 0;
    int removed = 0;
    for (MissingPage& page : plan.pages) {
        if (!page.made) {
            continue;
        }
        ++made;
        std::string error;
        if (RemoveFile(context_.folder + page.fileName, error)) {
            page.made = false;
            ++removed;
        } else {
            user_.ShowMessage(error);
        }
    }
    const std::string count = std::to_string(made);
    user_.ShowMessage(made == 0 ? std::string(kNoFileChanged)
                      : removed == made
                          ? FillFormat(kMadePagesRemoved, {count})
                          : FillFormat(kSomeMadePagesRemoved, {std::to_string(removed), count}));
}

CommandOutcome CMissingPagesFix::EnterMissingPagesInContents(MissingPagesPlan& plan) {
    const FileEditOutcome written = EditFileLines(
        plan.files.contents.path,
        [&](CLineList& contents, bool existed) {
            if (TakePlannedLines(plan.contentsLines, contents, existed)) {
                return plan.contentsLines.changes;
            }
            if (!existed) {
                contents = NewContents(plan);
            }
            const std::vector<ContentsEdit> edits =
                EnterPagesInContents(contents, ContentsEntriesOf(plan));
            TakeContentsEdits(edits, plan);
            return AnyAdded(edits);
        },
        user_, plan.contentsLines.target);
    if (written == FileEditOutcome::kFailed) {
        // The pages and the project file stay as they are, complete: the help compiles without
        // the contents entries, and the message says which file lacks them.
        user_.ShowMessage(
            FillFormat(plan.contentsFileMade ? kContentsNotMade : kContentsLeftAsItWas,
                       {std::to_string(plan.pages.size()), plan.files.project.path,
                        plan.files.contents.path}));
        return CommandOutcome::kFileTrouble;
    }
    plan.contentsWritten = written == FileEditOutcome::kWritten;
    // Each problem is the contents file's, so it is told once, not once a page.
    CommandOutcome outcome = CommandOutcome::kDone;
    for (const ContentsEdit problem :
         {ContentsEdit::kMissingListTags, ContentsEdit::kMissingObjectEnd}) {
        if (std::any_of(plan.pages.begin(), plan.pages.end(), [problem](const MissingPage& page) {
                return page.inContents == problem;
            })) {
            user_.ShowMessage(ContentsProblemText(problem));
            outcome = CommandOutcome::kNotDone;
        }
    }
    return outcome;
}
