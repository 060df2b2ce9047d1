/*
 * Decides what the main dialog does for each event its window forwards, acting through the
 * project, the view and the user interface. Commands on the project or a row first ask WhyUnable,
 * which also sets the state of their controls, so a double click obeys the same rule as a button.
 * A project comes in from the chooser or, typed, through TakeTypedPaths, and ShowProject follows
 * both ways. OnInitDialog has to come first, as it supplies the programs and the profile path that
 * ending the dialog writes to. Two flags keep focus losses that the dialog itself causes from
 * opening a project.
 */
#include "dialog/main_dialog_logic.h"

#include "dialog/row_find.h"
#include "project/columns.h"
#include "project/line_ends.h"
#include "project/project_files.h"
#include "project/style_sheet_copy.h"
#include "resources/messages.h"
#include "resources/string_table.h"
#include "resources/window_texts.h"
#include "support/command_runner.h"
#include "support/disk_spelling.h"
#include "support/display_text.h"
#include "support/file_error.h"
#include "support/file_status.h"
#include "support/path.h"
#include "support/processes.h"
#include "support/profile.h"
#include "support/user_interface.h"

CMainDialogLogic::CMainDialogLogic(CUserInterface& user, CMainDialogView& view)
    : user_(user), view_(view), project_(user) {}

void CMainDialogLogic::OnInitDialog(const CProfile& profile) {
    profilePath_ = profile.Path();
    project_.Verbs().SetPrograms(VerbPrograms::FromProfile(profile));
    ShowMembers();
    // While no project is open this sets the plain title and turns the four commands off, each
    // with its reason.
    ShowProject();
    // The project has given the table its columns and header row: they fill the grid from the
    // start, before any project gives them texts.
    project_.Rows().ExpandColumnsToFit();
}

void CMainDialogLogic::OnProjectChosen(const ChosenFile& file) {
    project_.Open(file.path, file.folder + kPathSeparator);
    ShowMembers();
    ShowProject();
}

void CMainDialogLogic::OnStyleSheetChosen(const ChosenFile& file) {
    project_.SetStyleSheetPath(file.path);
    ShowMembers();
    const ProjectContext& context = project_.Context();
    // Without a project there is no folder to copy into. With one, the folder is joined to the
    // name as it is and must end in its separator: "/help/" and "manual" give "/help/manual" and
    // then the extension.
    if (context.folder.empty()) {
        user_.ShowMessage(std::string(kRememberToCopyStyleSheet));
        return;
    }
    // The copy is named after the style sheet with the extension pages link to.
    OfferStyleSheetCopy(context.styleSheetPath,
                        context.folder + file.baseName + std::string(kStyleSheetCopyExtension),
                        ProjectFileLineEnds(FindProjectFiles(context).project.path), user_);
}

void CMainDialogLogic::OnKillFocusProjectPath() {
    if (ending_) {
        return;
    }
    TakeTypedPaths();
}

void CMainDialogLogic::OnProjectPathEnter() {
    TakeTypedPaths();
}

void CMainDialogLogic::OnHtmlEdit() {
    // Asked again here because a double click and the row menu arrive without passing the button
    // that WhyUnable turns off.
    if (WhyUnable(DialogCommand::kHtmlEdit).empty()) {
        project_.EditFocusedPage();
    }
}

void CMainDialogLogic::OnGridDblClick() {
    OnHtmlEdit();
}

void CMainDialogLogic::OnAddToContents() {
    if (WhyUnable(DialogCommand::kAddToContents).empty()) {
        project_.AddFocusedPageToContents();
    }
}

void CMainDialogLogic::OnLaunchProject() {
    if (WhyUnable(DialogCommand::kLaunchProject).empty()) {
        // Goes through the verbs, so the program set for "open" runs, not the desktop's opener as
        // in OnExploreProject.
        project_.Verbs().Open(project_.Context().projectFilePath, "open");
    }
}

void CMainDialogLogic::OnExploreProject() {
    if (!WhyUnable(DialogCommand::kExploreProject).empty()) {
        return;
    }
    // The folder is one argument, so its blanks reach the file manager as they are.
    const std::string& folder = project_.Context().folder;
    // The quoted text is only for the message about a failed start; the program gets the two
    // separate arguments, without quotes.
    StartReported({std::string(kDesktopOpener), folder},
                  std::string(kDesktopOpener) + " \"" + folder + "\"");
}

std::string CMainDialogLogic::WhyUnable(DialogCommand command) const {
    // The project is asked about first, so without one that is the reason told, even for a command
    // that also lacks a row.
    if (!HasProject()) {
        return std::string(kNeedsProject);
    }
    const bool needsRow =
        command == DialogCommand::kHtmlEdit || command == DialogCommand::kAddToContents;
    if (needsRow && HighlightedRow() < 0) {
        return std::string(kNeedsHighlightedRow);
    }
    return {};
}

void CMainDialogLogic::OnHighlightChanged() {
    for (const DialogCommand command :
         {DialogCommand::kExploreProject, DialogCommand::kLaunchProject, DialogCommand::kHtmlEdit,
          DialogCommand::kAddToContents}) {
        // One call gives both the state and its explanation, so the two cannot disagree.
        const std::string reason = WhyUnable(command);
        view_.SetCommandEnabled(command, reason.empty(), reason);
    }
}

std::vector<RowMenuItem> CMainDialogLogic::RowMenu() const {
    const int row = HighlightedRow();
    if (row < 0) {
        return {};
    }
    const CRowTable& rows = project_.Rows();
    const bool hasPage = !rows.CellText(row, kColumnFileName).empty();
    // `hasPage` comes first because with an empty name the path would be the folder itself, and
    // that would be looked up instead of a page.
    const bool pageThere =
        hasPage && FileExists(project_.Context().folder + rows.CellText(row, kColumnFileName));
    // HTML Edit stays on for a row without a file name, while the items that need a name or an
    // existing page are turned off.
    return {
        {RowCommand::kHtmlEdit, std::string(kRowMenuHtmlEdit), true},
        {RowCommand::kAddToContents, std::string(kRowMenuAddToContents), hasPage},
        {RowCommand::kOpenPage, std::string(kRowMenuOpenPage), pageThere},
        {RowCommand::kCopyFileName, std::string(kRowMenuCopyFileName), hasPage},
        {RowCommand::kCopyHelpId, std::string(kRowMenuCopyHelpId),
         !rows.CellText(row, kColumnDialogId).empty()},
    };
}

void CMainDialogLogic::OnRowCommand(RowCommand command) {
    // The highlight is looked up again and not carried over from RowMenu, so the command acts on
    // the row highlighted now.
    const int row = HighlightedRow();
    if (row < 0) {
        return;
    }
    const CRowTable& rows = project_.Rows();
    switch (command) {
        case RowCommand::kHtmlEdit:
            OnHtmlEdit();
            break;
        case RowCommand::kAddToContents:
            OnAddToContents();
            break;
        case RowCommand::kOpenPage: {
            // The desktop's opener shows the page as the desktop would, never the profile's
            // "open", which is for the project file.
            const std::string page =
                project_.Context().folder + rows.CellText(row, kColumnFileName);
            StartReported({std::string(kDesktopOpener), page},
                          std::string(kDesktopOpener) + " \"" + page + "\"");
            break;
        }
        case RowCommand::kCopyFileName:
            // A cell holds bytes in a code page of its own; the clipboard gets them decoded to
            // UTF-8.
            view_.CopyToClipboard(DisplayUtf8(rows.CellText(row, kColumnFileName),
                                              rows.CellCodePage(row, kColumnFileName)));
            break;
        case RowCommand::kCopyHelpId:
            view_.CopyToClipboard(DisplayUtf8(rows.CellText(row, kColumnDialogId),
                                              rows.CellCodePage(row, kColumnDialogId)));
            break;
    }
}

void CMainDialogLogic::OnShowFind() {
    // OnEscape goes by this flag and does not ask the view, so the bar has to be shown and hidden
    // through these two handlers.
    findShown_ = true;
    view_.ShowFindBar(true);
}

bool CMainDialogLogic::OnFind(const std::string& text, FindStart start) {
    const int highlighted = HighlightedRow();
    // With row 5 highlighted, changed text searches from 5, so a row that still matches keeps the
    // highlight; the next match is sought from 6, or row 5 would be found again. FindRow must
    // accept -1 for no highlight and a start just past the last row.
    const int from = highlighted < 0                    ? -1
                     : start == FindStart::kAtHighlight ? highlighted
                                                        : highlighted + 1;
    const int found = FindRow(project_.Rows(), text, from);
    if (found < 0) {
        return false;
    }
    // The column stays, so a search moves the focus only up or down; without a focused column the
    // help ID's is taken.
    const int column = project_.Rows().FocusCell().column;
    project_.Rows().SetFocusCell({found, column >= 0 ? column : kColumnDialogId});
    return true;
}

void CMainDialogLogic::OnEscape() {
    if (findShown_) {
        findShown_ = false;
        view_.ShowFindBar(false);
        return;
    }
    OnCancel();
}

void CMainDialogLogic::OnHelp() {
    view_.ShowHelp();
}

std::string CMainDialogLogic::AboutItemText() {
    return std::string(LoadResourceString(kStringAboutItem));
}

void CMainDialogLogic::OnAbout() {
    view_.ShowAboutBox();
}

void CMainDialogLogic::OnOK() {
    // Read before End, while the dialog and its edits still exist.
    TakeStyleSheetEdit();
    End(DialogEnd::kQuit);
}

void CMainDialogLogic::OnCancel() {
    End(DialogEnd::kCancel);
}

void CMainDialogLogic::OnTimer() {
    // Done on every tick, also on those where Refresh leaves the rows alone because the
    // application lacks the focus.
    CollectEndedPrograms();
    project_.Refresh();
}

std::string CMainDialogLogic::Title() const {
    if (!HasProject()) {
        return std::string(kAppTitle);
    }
    // "/help/manual.hhp" gives "manual.hhp", followed by the fixed ending.
    const PathParts parts = SplitPath(project_.Context().projectFilePath);
    return DisplayUtf8(parts.name + parts.extension) + std::string(kTitleAfterProject);
}

void CMainDialogLogic::ShowProject() {
    view_.SetTitle(Title());
    OnHighlightChanged();
}

bool CMainDialogLogic::HasProject() const {
    // The folder marks an open project: OnProjectChosen passes at least a separator, so a chosen
    // file never leaves it empty.
    return !project_.Context().folder.empty();
}

int CMainDialogLogic::HighlightedRow() const {
    const CRowTable& rows = project_.Rows();
    const int row = rows.FocusCell().row;
    // The focus cell may lie in the header or past the end, and both count as no row. With 1 fixed
    // row among 5, rows 1 to 4 qualify.
    return row >= rows.FixedRowCount() && row < rows.RowCount() ? row : -1;
}

void CMainDialogLogic::StartReported(const std::vector<std::string>& arguments,
                                     const std::string& command) {
    // Nonzero means the program did not start; how a started program fares later is not seen here.
    const int error = view_.StartProgram(arguments);
    if (error != 0) {
        user_.ShowMessage(FormatLastError(std::string(kCommandFailed), error) + "\r\n\r\n" +
                          command);
    }
}

bool CMainDialogLogic::ReportMissingProjectFile(const std::string& path) {
    // Found as Windows finds it, whatever the letter case of the name typed.
    if (ExistsIgnoringCase(path)) {
        return false;
    }
    FileStatus status;
    // The system's error is fetched right after the failed query, before another call can replace
    // it. If the query succeeds after all, there is no cause to name and the message is a plain
    // "not found".
    const int error = QueryFileStatus(path, status) ? 0 : LastSystemError();
    user_.ShowMessage(error != 0 ? DescribeFileError(path, error)
                                 : DescribeFileProblem(path, "not found"));
    return true;
}

void CMainDialogLogic::SaveWindowSize() {
    // Empty until OnInitDialog has run, or when the profile has no path: there is nowhere to write
    // then.
    if (profilePath_.empty()) {
        return;
    }
    // A size that cannot be kept costs the next start nothing but its size: the tool is ending,
    // and no one is told.
    const WindowSize size = view_.OuterSize();
    CProfile profile(profilePath_);
    const std::string base(kProfileDialogSize);
    profile.WriteString(kProfileDialog, base + "-cx", std::to_string(size.width));
    profile.WriteString(kProfileDialog, base + "-cy", std::to_string(size.height));
}

void CMainDialogLogic::ShowMembers() {
    // Overwrites both edits, so text typed there and not yet taken is lost.
    view_.SetEditText(DialogEdit::kProjectPath, project_.Context().projectFilePath);
    view_.SetEditText(DialogEdit::kStyleSheetPath, project_.Context().styleSheetPath);
}

void CMainDialogLogic::TakeStyleSheetEdit() {
    project_.SetStyleSheetPath(view_.EditText(DialogEdit::kStyleSheetPath));
}

void CMainDialogLogic::TakeTypedPaths() {
    // A message box that taking the path shows takes the focus from the edit: that focus loss
    // would take the same path again and show the same message a second time.
    if (takingTypedPath_) {
        return;
    }
    takingTypedPath_ = true;
    // Taken before the project path, so that a project opened below already finds the style sheet
    // now in the edit.
    TakeStyleSheetEdit();
    const std::string typed = view_.EditText(DialogEdit::kProjectPath);
    // An empty path would be taken for the current folder, which is no project of the user's.
    if (!typed.empty() && typed != refusedPath_) {
        if (ReportMissingProjectFile(typed)) {
            // Remembered so that the user can leave the edit without the same message again. A
            // path that is found clears it, so a file that disappears later is reported anew.
            refusedPath_ = typed;
        } else {
            refusedPath_.clear();
            project_.TakeTypedProjectPath(typed);
            ShowProject();
        }
    }
    takingTypedPath_ = false;
}

void CMainDialogLogic::End(DialogEnd end) {
    // Hiding the window takes the focus from the project edit; the project is not opened then.
    ending_ = true;
    // The timer stops first, so no tick refreshes rows while the dialog ends; the size is read
    // before EndDialog, while the window still has one.
    view_.StopRefreshTimer();
    SaveWindowSize();
    view_.EndDialog(end);
}
