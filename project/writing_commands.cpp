// The commands that write the project's files: HTML Edit (page creation and registration) and
// Add To Contents. Each reads the file, has a pure edit change its lines, writes them back,
// tells the user the outcome and returns it.

#include <optional>
#include <string_view>
#include <vector>

#include "project/columns.h"
#include "project/contents_edit.h"
#include "project/help_id_page.h"
#include "project/help_project.h"
#include "project/line_list.h"
#include "project/page_entry_checks.h"
#include "project/page_name.h"
#include "project/page_template.h"
#include "project/page_title_reader.h"
#include "project/project_entries.h"
#include "project/project_file_edit.h"
#include "project/project_files.h"
#include "resources/format.h"
#include "resources/messages.h"
#include "support/disk_spelling.h"
#include "support/file_error.h"
#include "support/file_status.h"
#include "support/name_form.h"
#include "support/text.h"
#include "support/user_interface.h"

namespace {

/// What a command came to when its file edit came to `outcome`.
CommandOutcome OutcomeOf(FileEditOutcome outcome) {
    switch (outcome) {
        case FileEditOutcome::kWritten:
            return CommandOutcome::kDone;
        case FileEditOutcome::kLeftAlone:
            return CommandOutcome::kInformed;
        case FileEditOutcome::kFailed:
            break;
    }
    return CommandOutcome::kFileTrouble;
}

}  // namespace

bool CHelpProject::ReadExisting(const std::string& path, CLineList& lines) {
    // A file that exists but cannot be read is never replaced: the rewrite would lose
    // everything the user could not see. One that does not exist yet is made.
    return !FileExists(path) || lines.ReadLines(path, user_);
}

CommandOutcome CHelpProject::RegisterPage(const std::string& helpId, const std::string& name,
                                          FilesEntry files) {
    if (!CanBeListed(name, user_) || !IsProjectOpen(context_, user_)) {
        return CommandOutcome::kNotDone;
    }
    // The project names the page as the disk spells it, so that no line names a file in
    // another letter case than the disk has, in the form the file holds names in.
    CDiskSpeller disk(context_.folder);
    const std::string fileName = NameInProjectFiles(disk.SpellingOf(name));
    const std::string path = FindProjectFile(disk, context_.name + ".hhp").path;
    // What becomes of the alias is asked once, before the edit, which runs again when another
    // program changes the file meanwhile and finds its places by text each time.
    CLineList lines;
    if (!ReadExisting(path, lines)) {
        return CommandOutcome::kFileTrouble;
    }
    if (files == FilesEntry::kAdd && lines.FindLine(fileName) >= 0) {
        return CommandOutcome::kInformed;
    }
    std::vector<ProjectPageEntry> page = {{helpId, fileName, AliasChange::kAdd, files}};
    if (!helpId.empty()) {
        ChooseAliasChanges(lines, context_, user_, page);
    }
    const AliasChange alias = page.front().alias;
    // A project file that does not exist yet is made; one that cannot be read is never
    // replaced, as the rewrite would lose everything the user could not see.
    return OutcomeOf(EditFileLines(
        path,
        [&](CLineList& current, bool) {
            return EnterPageInProject(current, helpId, fileName, alias, files) ==
                   ProjectFileEdit::kEntered;
        },
        user_));
}

CommandOutcome CHelpProject::EditFocusedPage() {
    const CellId focus = rows_.FocusCell();
    if (focus.row < 0 || focus.column < 0 || !IsProjectOpen(context_, user_)) {
        return CommandOutcome::kNotDone;
    }
    CommandOutcome outcome = CommandOutcome::kDone;
    if (rows_.CellText(focus.row, kColumnFileName).empty()) {
        if (!CreatePage(focus.row, outcome)) {
            return outcome;
        }
    } else {
        outcome = OfferRegistration(focus.row);
    }
    const std::string& page = rows_.CellText(focus.row, kColumnFileName);
    CDiskSpeller disk(context_.folder);
    const bool opened = verbs_.Open(FindProjectFile(disk, page).path, "edit");
    return opened ? outcome : Worse(outcome, CommandOutcome::kNotDone);
}

CLineList CHelpProject::NewPage(const std::string& helpId, CDiskSpeller& disk) const {
    CLineList page = NewPageLines(helpId, context_.styleSheetPath);
    page.SetLineEnds(ProjectFileLineEnds(FindProjectFile(disk, context_.name + ".hhp").path));
    return page;
}

bool CHelpProject::CreatePage(int row, CommandOutcome& outcome) {
    outcome = CommandOutcome::kNotDone;
    const std::string helpId = rows_.CellText(row, kColumnDialogId);
    // A "Page" row whose file has gone has no help ID to make a page for.
    if (helpId.empty()) {
        return false;
    }
    const std::string pageName = SystemNameOf(PageFileName(helpId));
    if (!PageFitsInFolder(context_.folder, pageName, user_)) {
        return false;
    }
    CDiskSpeller disk(context_.folder);
    const DiskSpelling found = disk.Find(pageName);
    // A page of the help ID's name made in a sub-folder since the rows were read is its page: a
    // second one beside it would hide it from the user.
    if (found.state == DiskSpelling::State::kAbsent) {
        const std::string inSubFolder = SubFolderPage(helpId, SubFolderPagesOf(context_.folder));
        if (!inSubFolder.empty()) {
            rows_.SetCellText(row, kColumnFileName, inSubFolder);
            outcome = OfferRegistration(row);
            return true;
        }
    }
    if (PageToBeMade(found, pageName) &&
        !NewPage(helpId, disk).WriteNewFile(context_.folder + pageName, user_)) {
        outcome = CommandOutcome::kFileTrouble;
        return false;
    }
    rows_.SetCellText(row, kColumnFileName, pageName);
    outcome = RegisterPage(helpId, pageName);
    return true;
}

CommandOutcome CHelpProject::OfferRegistration(int row) {
    const std::string page = rows_.CellText(row, kColumnFileName);
    const std::string helpId =
        rows_.Facts(row).kind == RowKind::kHelpId ? rows_.CellText(row, kColumnDialogId) : "";
    // The HHP? flag of a help ID's page in a sub-folder finds its [FILES] entry, while context
    // help cannot reach the page without the alias line it lacks: that is asked about instead.
    PageRegistration registration;
    if (!helpId.empty() && MayBeSubFolderPage(helpId, page) &&
        ReadRegistration(helpId, page, registration) &&
        IsSubFolderPage(helpId, page, registration)) {
        if (!user_.AskYesNo(std::string(kAskAddPageToProject), QuestionIcon::kNone)) {
            return CommandOutcome::kInformed;
        }
        return RegisterPage(helpId, page,
                            registration.inFiles ? FilesEntry::kPresent : FilesEntry::kAdd);
    }
    if (rows_.Facts(row).inProject) {
        return CommandOutcome::kDone;
    }
    return user_.AskYesNo(std::string(kAskAddPageToProject), QuestionIcon::kNone)
               ? RegisterPage({}, rows_.CellText(row, kColumnFileName))
               : CommandOutcome::kInformed;
}

bool CHelpProject::ReadRegistration(const std::string& helpId, const std::string& page,
                                    PageRegistration& registration) {
    ProjectEntries entries;
    std::string errors;
    if (!LoadProjectEntries(context_.folder,
                            CDiskSpeller(context_.folder).SpellingOf(context_.name + ".hhp"),
                            entries, errors)) {
        return false;
    }
    registration = CPageRegistrations(entries).Of(helpId, page);
    return true;
}

CommandOutcome CHelpProject::PointProjectAtContents(const ProjectFiles& files) {
    return OutcomeOf(EditFileLines(
        files.project.path,
        [this](CLineList& lines, bool) {
            PointProjectAtContentsFile(lines, NameInProjectFiles(context_.name + ".hhc"));
            return true;
        },
        user_));
}

CommandOutcome CHelpProject::AddFocusedPageToContents() {
    const CellId focus = rows_.FocusCell();
    if (focus.row < 0 || focus.column < 0) {
        return CommandOutcome::kNotDone;
    }
    const std::string& cell = rows_.CellText(focus.row, kColumnFileName);
    if (!CanBeListed(cell, user_) || !IsProjectOpen(context_, user_)) {
        return CommandOutcome::kNotDone;
    }
    const std::string onDisk = CDiskSpeller(context_.folder).SpellingOf(cell);
    const std::string fileName = NameInProjectFiles(onDisk);
    const std::string helpId = rows_.CellText(focus.row, kColumnDialogId);
    const ProjectFiles files = FindProjectFiles(context_);
    const std::string& contentsPath = files.contents.path;
    if (!ContentsFileInsideFolder(files, context_.folder)) {
        user_.ShowMessage(DescribeFileProblem(contentsPath, kContentsFileOutside));
        return CommandOutcome::kNotDone;
    }

    const CommandOutcome pointed =
        FileExists(contentsPath) ? CommandOutcome::kDone : PointProjectAtContents(files);

    // The edit runs again when another program changed the file meanwhile; the page's title is
    // read once.
    std::string title;
    std::optional<std::string> pageTitle;
    bool titleRead = true;
    const auto readTitle = [this, &onDisk, &pageTitle, &titleRead] {
        if (!pageTitle) {
            pageTitle.emplace();
            titleRead = ReadPageTitle(context_.folder, onDisk, user_, *pageTitle);
        }
        return *pageTitle;
    };
    std::optional<ContentsEdit> edit;
    const FileEditOutcome written = EditFileLines(
        contentsPath,
        [&](CLineList& contents, bool existed) {
            if (!existed) {
                contents = NewContentsLines();
                contents.SetLineEnds(ProjectFileLineEnds(files.project.path));
            }
            edit = EnterPageInContents(contents, fileName, helpId, readTitle, title);
            return edit == ContentsEdit::kAdded;
        },
        user_);
    // What cannot be read is not rewritten, and what cannot be written is not added: the file
    // error ends the run.
    if (written == FileEditOutcome::kFailed || !edit) {
        return CommandOutcome::kFileTrouble;
    }
    return TellContentsEdit(*edit, fileName, helpId, title, contentsPath,
                            titleRead ? pointed : CommandOutcome::kFileTrouble);
}

CommandOutcome CHelpProject::TellContentsEdit(ContentsEdit edit, const std::string& fileName,
                                              const std::string& helpId, const std::string& title,
                                              const std::string& contentsPath,
                                              CommandOutcome outcome) {
    switch (edit) {
        case ContentsEdit::kAdded:
            user_.ShowMessage(FillFormat(kPageAddedToContents, {title}));
            return outcome;
        case ContentsEdit::kAlreadyListed: {
            // A page without a help ID is named by its file.
            const std::string shortId = ShortId(helpId);
            user_.ShowMessage(FillFormat(kAlreadyInContents,
                                         {shortId.empty() ? fileName : shortId, contentsPath}));
            return Worse(outcome, CommandOutcome::kInformed);
        }
        case ContentsEdit::kMissingListTags:
        case ContentsEdit::kMissingObjectEnd:
            user_.ShowMessage(ContentsProblemText(edit));
            break;
    }
    return Worse(outcome, CommandOutcome::kNotDone);
}
