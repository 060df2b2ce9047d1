// Fix: the pages of every help ID that has none, made as HTML Edit makes one and entered as
// HTML Edit and Add To Contents enter it, with one rewrite of the project file and one of the
// contents file for all of them.

#include "project/missing_pages.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "project/columns.h"
#include "project/help_project.h"
#include "project/line_list.h"
#include "project/page_name.h"
#include "project/page_template.h"
#include "project/page_title.h"
#include "project/project_entries.h"
#include "resources/format.h"
#include "resources/messages.h"
#include "resources/string_table.h"
#include "support/disk_spelling.h"
#include "support/file_io.h"
#include "support/file_status.h"
#include "support/text.h"
#include "support/user_interface.h"

namespace {

std::vector<ProjectPageEntry> ProjectEntriesOf(const MissingPagesPlan& plan) {
    std::vector<ProjectPageEntry> entries;
    for (const MissingPage& page : plan.pages) {
        entries.push_back({page.helpId, page.fileName, page.alias});
    }
    return entries;
}

std::vector<ContentsPageEntry> ContentsEntriesOf(const MissingPagesPlan& plan) {
    std::vector<ContentsPageEntry> entries;
    for (const MissingPage& page : plan.pages) {
        entries.push_back({page.fileName, page.helpId, page.title});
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

/// The lines a contents file starts with when Add To Contents makes it.
void StartContents(CLineList& contents) {
    contents.Split(LoadResourceString(kStringContentsTemplate), "\n");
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

MissingPagesPlan CHelpProject::PlanMissingPages(bool contents) {
    MissingPagesPlan plan;
    plan.contents = contents;
    if (!IsOpen()) {
        plan.outcome = CommandOutcome::kNotDone;
        return plan;
    }
    CollectMissingPages(plan);
    if (plan.pages.empty()) {
        return plan;
    }
    // What cannot be read is not rewritten: the run would lose what the user could not see.
    plan.projectFile = ProjectFileInFolder();
    CLineList project;
    if (!ReadExisting(plan.projectFile, project)) {
        plan.pages.clear();
        plan.outcome = CommandOutcome::kFileTrouble;
        return plan;
    }
    ChooseAliasChanges(project, plan);
    TakeProjectEdits(
        EnterPagesInProject(project, ProjectEntriesOf(plan), PointedContentsName(plan)), plan);
    if (contents) {
        PlanContentsEntries(plan);
    }
    return plan;
}

void CHelpProject::CollectMissingPages(MissingPagesPlan& plan) {
    CDiskSpeller disk(projectFolder_);
    std::unordered_set<std::string> helpIdsSeen;
    // Windows takes names that differ in letter case only for one file: the page made for the
    // first of two such help IDs is the second one's page too.
    std::unordered_set<std::string> pagesPlanned;
    for (int row = rows_.FixedRowCount(); row < rows_.RowCount(); ++row) {
        const std::string& helpId = rows_.CellText(row, kColumnDialogId);
        if (rows_.CellText(row, kColumnType) != kDialogRowType ||
            !rows_.CellText(row, kColumnFileName).empty() || !helpIdsSeen.insert(helpId).second) {
            continue;
        }
        const std::string pageName = PageFileName(helpId);
        if (!PageFitsInFolder(pageName) || !CanBeListed(pageName)) {
            plan.outcome = Worse(plan.outcome, CommandOutcome::kNotDone);
            continue;
        }
        if (!pagesPlanned.insert(FoldedText(pageName)).second) {
            continue;
        }
        MissingPage page;
        page.helpId = helpId;
        page.make = PageToBeMade(disk.Find(pageName), pageName);
        page.fileName = page.make ? pageName : disk.SpellingOf(pageName);
        plan.pages.push_back(std::move(page));
    }
}

void CHelpProject::ChooseAliasChanges(const CLineList& project, MissingPagesPlan& plan) {
    // As HTML Edit one page after another would: the lines that earlier pages add name other
    // files and other help IDs, so each question is the one it would ask of the file as read.
    const std::unordered_set<std::string_view> lines(project.Lines().begin(),
                                                     project.Lines().end());
    const std::unordered_map<std::string, std::string> mapped = FirstAliasTargets(project);
    std::optional<ProjectEntries> entries;
    std::unordered_map<std::string, const AliasEntry*> included;
    for (MissingPage& page : plan.pages) {
        if (lines.count(page.fileName) > 0) {
            continue;
        }
        const std::string helpId = FoldedText(page.helpId);
        if (const auto own = mapped.find(helpId); own != mapped.end()) {
            page.alias = DecideAliasChange(page.helpId, page.fileName, &own->second, nullptr);
            continue;
        }
        // The entries of the project file and of what it includes are read once, when a help
        // ID first needs them.
        if (!entries) {
            entries.emplace();
            std::string errors;
            CDiskSpeller disk(projectFolder_);
            if (LoadProjectEntries(projectFolder_, disk.SpellingOf(projectName_ + ".hhp"), *entries,
                                   errors)) {
                for (const AliasEntry& alias : entries->aliases) {
                    included.emplace(FoldedText(alias.helpId), &alias);
                }
            }
        }
        const auto other = included.find(helpId);
        page.alias = DecideAliasChange(page.helpId, page.fileName, nullptr,
                                       other == included.end() ? nullptr : other->second);
    }
}

void CHelpProject::PlanContentsEntries(MissingPagesPlan& plan) {
    plan.contentsFile = ContentsFileInFolder();
    plan.contentsFileMade = !FileExists(plan.contentsFile);
    CLineList contents;
    if (plan.contentsFileMade) {
        StartContents(contents);
    } else if (!contents.ReadLines(plan.contentsFile, user_)) {
        plan.pages.clear();
        plan.outcome = CommandOutcome::kFileTrouble;
        return;
    }
    for (MissingPage& page : plan.pages) {
        // A new page's title is the template's, as reading the page once made would give it.
        if (page.make) {
            page.title = ExtractPageTitle(NewPageLines(page.helpId, styleSheetPath_).FileBytes(),
                                          page.fileName);
        } else if (!ReadTitleOf(page.fileName, page.title)) {
            plan.outcome = Worse(plan.outcome, CommandOutcome::kFileTrouble);
        }
    }
    TakeContentsEdits(EnterPagesInContents(contents, ContentsEntriesOf(plan)), plan);
}

std::string CHelpProject::PointedContentsName(const MissingPagesPlan& plan) const {
    // Add To Contents makes a missing contents file under the project's name and points the
    // project file at it.
    return plan.contentsFileMade ? projectName_ + ".hhc" : std::string();
}

CommandOutcome CHelpProject::MakeMissingPages(MissingPagesPlan& plan, const Progress& progress) {
    if (plan.pages.empty()) {
        return plan.outcome;
    }
    if (!WriteMissingPages(plan, progress)) {
        TakeBackPages(plan);
        return CommandOutcome::kFileTrouble;
    }
    const std::vector<ProjectPageEntry> entries = ProjectEntriesOf(plan);
    const std::string pointed = PointedContentsName(plan);
    std::vector<ProjectFileEdit> edits;
    const FileEditOutcome registered = EditFileLines(
        plan.projectFile,
        [&](CLineList& lines, bool) {
            edits = EnterPagesInProject(lines, entries, pointed);
            return AnyEntered(edits) || !pointed.empty();
        },
        user_);
    if (registered == FileEditOutcome::kFailed) {
        TakeBackPages(plan);
        return CommandOutcome::kFileTrouble;
    }
    TakeProjectEdits(edits, plan);
    plan.projectWritten = registered == FileEditOutcome::kWritten;
    ShowPagesInRows(plan);
    return plan.contents ? Worse(plan.outcome, EnterMissingPagesInContents(plan)) : plan.outcome;
}

void CHelpProject::ShowPagesInRows(const MissingPagesPlan& plan) {
    // Every row of a help ID that has a page now names it, as the rows of the project opened
    // again would: those of a help ID that stands twice, and of one whose page differs only in
    // letter case, too.
    std::unordered_set<std::string> pages;
    for (const MissingPage& page : plan.pages) {
        pages.insert(FoldedText(PageFileName(page.helpId)));
    }
    for (int row = rows_.FixedRowCount(); row < rows_.RowCount(); ++row) {
        const std::string pageName = PageFileName(rows_.CellText(row, kColumnDialogId));
        if (rows_.CellText(row, kColumnType) == kDialogRowType &&
            rows_.CellText(row, kColumnFileName).empty() && pages.count(FoldedText(pageName)) > 0) {
            rows_.SetCellText(row, kColumnFileName, pageName);
        }
    }
}

bool CHelpProject::WriteMissingPages(MissingPagesPlan& plan, const Progress& progress) {
    const auto total = static_cast<int>(
        std::count_if(plan.pages.begin(), plan.pages.end(), [](const auto& p) { return p.make; }));
    int done = 0;
    for (MissingPage& page : plan.pages) {
        if (!page.make) {
            continue;
        }
        if (!NewPageLines(page.helpId, styleSheetPath_)
                 .WriteNewFile(projectFolder_ + page.fileName, user_)) {
            return false;
        }
        page.made = true;
        if (progress) {
            progress(++done, total);
        }
    }
    return true;
}

void CHelpProject::TakeBackPages(MissingPagesPlan& plan) {
    int made = 0;
    int removed = 0;
    for (MissingPage& page : plan.pages) {
        if (!page.made) {
            continue;
        }
        ++made;
        std::string error;
        if (RemoveFile(projectFolder_ + page.fileName, error)) {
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

CommandOutcome CHelpProject::EnterMissingPagesInContents(MissingPagesPlan& plan) {
    const std::vector<ContentsPageEntry> entries = ContentsEntriesOf(plan);
    std::vector<ContentsEdit> edits;
    const FileEditOutcome written = EditFileLines(
        plan.contentsFile,
        [&](CLineList& contents, bool existed) {
            if (!existed) {
                StartContents(contents);
            }
            edits = EnterPagesInContents(contents, entries);
            return AnyAdded(edits);
        },
        user_);
    if (written == FileEditOutcome::kFailed) {
        // The pages and the project file stay as they are, complete: the help compiles without
        // the contents entries, and the message says which file lacks them.
        user_.ShowMessage(
            FillFormat(plan.contentsFileMade ? kContentsNotMade : kContentsLeftAsItWas,
                       {std::to_string(plan.pages.size()), plan.projectFile, plan.contentsFile}));
        return CommandOutcome::kFileTrouble;
    }
    TakeContentsEdits(edits, plan);
    plan.contentsWritten = written == FileEditOutcome::kWritten;
    // Each problem is the contents file's, so it is told once, not once a page.
    CommandOutcome outcome = CommandOutcome::kDone;
    for (const auto& [problem, message] :
         {std::pair{ContentsEdit::kMissingListTags, kMissingListTags},
          {ContentsEdit::kMissingObjectEnd, kMissingObjectEnd}}) {
        if (std::find(edits.begin(), edits.end(), problem) != edits.end()) {
            user_.ShowMessage(std::string(message));
            outcome = CommandOutcome::kNotDone;
        }
    }
    return outcome;
}
