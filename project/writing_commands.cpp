// The commands that write the project's files: HTML Edit (page creation and registration) and
// Add To Contents. Each reads the file, has a pure edit change its lines, writes them back,
// tells the user the outcome and returns it.

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "project/columns.h"
#include "project/contents_edit.h"
#include "project/help_project.h"
#include "project/line_list.h"
#include "project/page_name.h"
#include "project/page_template.h"
#include "project/project_entries.h"
#include "project/project_file_edit.h"
#include "resources/format.h"
#include "resources/messages.h"
#include "resources/string_table.h"
#include "support/command_runner.h"
#include "support/disk_spelling.h"
#include "support/file_error.h"
#include "support/file_status.h"
#include "support/path.h"
#include "support/text.h"
#include "support/user_interface.h"

bool CHelpProject::CanBeListed(const std::string& fileName) {
    // A line break would end the entry's line and start another: the file would list names
    // that are not there, and never the page. Windows file names hold none.
    if (fileName.find_first_of("\r\n") == std::string::npos) {
        return true;
    }
    user_.ShowMessage(FillFormat(kNameHoldsLineBreak, {fileName}));
    return false;
}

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

bool CHelpProject::IsOpen() {
    // Without a project name the files would be only an extension (".hhp"), made wherever the
    // empty project edit put the project folder.
    if (!projectName_.empty()) {
        return true;
    }
    user_.ShowMessage(std::string(kNoProjectOpen));
    return false;
}

CommandOutcome CHelpProject::RegisterPage(const std::string& helpId, const std::string& name) {
    if (!CanBeListed(name) || !IsOpen()) {
        return CommandOutcome::kNotDone;
    }
    // The project names the page as the disk spells it, so that no line names a file in
    // another letter case than the disk has.
    const std::string fileName = CDiskSpeller(projectFolder_).SpellingOf(name);
    const std::string path = ProjectFileInFolder();
    // What becomes of the alias is asked once, before the edit, which runs again when another
    // program changes the file meanwhile and finds its places by text each time.
    CLineList lines;
    if (!ReadExisting(path, lines)) {
        return CommandOutcome::kFileTrouble;
    }
    if (lines.FindLine(fileName) >= 0) {
        return CommandOutcome::kInformed;
    }
    std::vector<ProjectPageEntry> page = {{helpId, fileName}};
    if (!helpId.empty()) {
        ChooseAliasChanges(lines, page);
    }
    const AliasChange alias = page.front().alias;
    // A project file that does not exist yet is made; one that cannot be read is never
    // replaced, as the rewrite would lose everything the user could not see.
    return OutcomeOf(EditFileLines(
        path,
        [&](CLineList& current, bool) {
            return EnterPageInProject(current, helpId, fileName, alias) ==
                   ProjectFileEdit::kEntered;
        },
        user_));
}

void CHelpProject::ChooseAliasChanges(const CLineList& project,
                                      std::vector<ProjectPageEntry>& pages) {
    // As HTML Edit one page after another would: the lines that earlier pages add name other
    // files and other help IDs, so each question is the one it would ask of the file as read.
    const std::unordered_set<std::string_view> lines(project.Lines().begin(),
                                                     project.Lines().end());
    const std::unordered_map<std::string, std::string> mapped = FirstAliasTargets(project);
    std::optional<ProjectEntries> entries;
    std::unordered_map<std::string, const AliasEntry*> included;
    for (ProjectPageEntry& page : pages) {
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
            CDiskSpeller disk(projectFolder_);
            if (LoadOwnProjectEntries(disk, *entries)) {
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

AliasChange CHelpProject::DecideAliasChange(const std::string& helpId, const std::string& fileName,
                                            const std::string* mappedTo,
                                            const AliasEntry* included) {
    if (mappedTo != nullptr) {
        // One help ID opens one page: a second alias line would leave which one to the
        // compiler.
        if (EqualIgnoringCase(AliasPage(*mappedTo, {}), fileName)) {
            return AliasChange::kKeep;
        }
        const bool remap =
            user_.AskYesNo(FillFormat(kAskRemapAlias, {helpId, *mappedTo, fileName}), true);
        return remap ? AliasChange::kReplace : AliasChange::kKeep;
    }
    // The project file's own lines were looked at first; an included file is the application's
    // to keep, not ours to edit.
    if (included != nullptr) {
        user_.ShowMessage(
            FillFormat(kAliasInIncludedFile, {helpId, included->target, included->source}));
        return AliasChange::kKeep;
    }
    return AliasChange::kAdd;
}

CommandOutcome CHelpProject::EditFocusedPage() {
    const CellId focus = rows_.FocusCell();
    if (focus.row < 0 || focus.column < 0 || !IsOpen()) {
        return CommandOutcome::kNotDone;
    }
    CommandOutcome outcome = CommandOutcome::kDone;
    if (rows_.CellText(focus.row, kColumnFileName).empty()) {
        if (!CreatePage(focus.row, outcome)) {
            return outcome;
        }
    } else if (rows_.CellText(focus.row, kColumnInProject).empty()) {
        outcome = user_.AskYesNo(std::string(kAskAddPageToProject), false)
                      ? RegisterPage({}, rows_.CellText(focus.row, kColumnFileName))
                      : CommandOutcome::kInformed;
    }
    const std::string& page = rows_.CellText(focus.row, kColumnFileName);
    CDiskSpeller disk(projectFolder_);
    const bool opened = OpenWithVerb(PathToUse(disk, page, projectFolder_ + page), "edit");
    return opened ? outcome : Worse(outcome, CommandOutcome::kNotDone);
}

bool CHelpProject::PageFitsInFolder(const std::string& pageName) {
    // A help ID is a C name, so a separator in one comes from a damaged or hostile header: its
    // page would be written outside the project folder, or into a folder the project does not
    // know.
    if (std::none_of(pageName.begin(), pageName.end(), IsPathSeparator)) {
        return true;
    }
    user_.ShowMessage(DescribeFileError(projectFolder_ + pageName, InvalidNameError()));
    return false;
}

bool CHelpProject::PageToBeMade(const DiskSpelling& found, const std::string& pageName) {
    // A page made outside the tool since the rows were built is kept as it is, never emptied;
    // so is one whose name differs in letter case only, which Windows takes for the same file.
    // An entry of the very name that is no file (a link that leads nowhere) is left to the
    // exclusive creation, which refuses it, wherever it would lead.
    return found.state == DiskSpelling::State::kAbsent ||
           (found.state == DiskSpelling::State::kCaseOnly && found.onDisk == pageName);
}

bool CHelpProject::CreatePage(int row, CommandOutcome& outcome) {
    outcome = CommandOutcome::kNotDone;
    const std::string helpId = rows_.CellText(row, kColumnDialogId);
    // A "Page" row whose file has gone has no help ID to make a page for.
    if (helpId.empty()) {
        return false;
    }
    const std::string pageName = PageFileName(helpId);
    if (!PageFitsInFolder(pageName)) {
        return false;
    }
    CDiskSpeller disk(projectFolder_);
    if (PageToBeMade(disk.Find(pageName), pageName) &&
        !NewPageLines(helpId, styleSheetPath_).WriteNewFile(projectFolder_ + pageName, user_)) {
        outcome = CommandOutcome::kFileTrouble;
        return false;
    }
    rows_.SetCellText(row, kColumnFileName, pageName);
    outcome = RegisterPage(helpId, pageName);
    return true;
}

bool CHelpProject::OpenWithVerb(const std::string& file, const std::string& verb) {
    if (runVerb_) {
        runVerb_(file, verb);
        return true;
    }
    return OpenFileWithVerb(file, verb, programs_, user_);
}

CommandOutcome CHelpProject::PointProjectAtContents() {
    return OutcomeOf(EditFileLines(
        ProjectFileInFolder(),
        [this](CLineList& lines, bool) {
            PointProjectAtContentsFile(lines, projectName_ + ".hhc");
            return true;
        },
        user_));
}

void CHelpProject::StartContents(CLineList& contents) {
    contents.Split(LoadResourceString(kStringContentsTemplate), "\n");
}

CommandOutcome CHelpProject::AddFocusedPageToContents() {
    const CellId focus = rows_.FocusCell();
    if (focus.row < 0 || focus.column < 0) {
        return CommandOutcome::kNotDone;
    }
    const std::string& cell = rows_.CellText(focus.row, kColumnFileName);
    if (!CanBeListed(cell) || !IsOpen()) {
        return CommandOutcome::kNotDone;
    }
    const std::string fileName = CDiskSpeller(projectFolder_).SpellingOf(cell);
    const std::string helpId = rows_.CellText(focus.row, kColumnDialogId);
    const std::string contentsPath = ContentsFileInFolder();

    const CommandOutcome pointed =
        FileExists(contentsPath) ? CommandOutcome::kDone : PointProjectAtContents();

    // The edit runs again when another program changed the file meanwhile; the page's title is
    // read once.
    std::string title;
    std::optional<std::string> pageTitle;
    bool titleRead = true;
    const auto readTitle = [this, &fileName, &pageTitle, &titleRead] {
        if (!pageTitle) {
            pageTitle.emplace();
            titleRead = ReadTitleOf(fileName, *pageTitle);
        }
        return *pageTitle;
    };
    std::optional<ContentsEdit> edit;
    const FileEditOutcome written = EditFileLines(
        contentsPath,
        [&](CLineList& contents, bool existed) {
            if (!existed) {
                StartContents(contents);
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
    const CommandOutcome outcome = titleRead ? pointed : CommandOutcome::kFileTrouble;
    switch (*edit) {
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
            user_.ShowMessage(ContentsProblemText(*edit));
            break;
    }
    return Worse(outcome, CommandOutcome::kNotDone);
}
