#include "dialog/main_dialog_logic.h"

#include "project/style_sheet_copy.h"
#include "resources/messages.h"
#include "resources/string_table.h"
#include "resources/window_texts.h"
#include "support/command_runner.h"
#include "support/path.h"
#include "support/processes.h"
#include "support/profile.h"
#include "support/user_interface.h"

CMainDialogLogic::CMainDialogLogic(CUserInterface& user, CMainDialogView& view)
    : user_(user), view_(view), project_(user) {}

void CMainDialogLogic::OnInitDialog(const CProfile& profile) {
    project_.Verbs().SetPrograms(VerbPrograms::FromProfile(profile));
    ShowMembers();
    // The project has given the table its columns and header row: they fill the grid from the
    // start, before any project gives them texts.
    project_.Rows().ExpandColumnsToFit();
}

void CMainDialogLogic::OnProjectChosen(const ChosenFile& file) {
    project_.Open(file.path, file.folder + kPathSeparator);
    ShowMembers();
}

void CMainDialogLogic::OnStyleSheetChosen(const ChosenFile& file) {
    project_.SetStyleSheetPath(file.path);
    ShowMembers();
    const ProjectContext& context = project_.Context();
    if (context.folder.empty()) {
        user_.ShowMessage(std::string(kRememberToCopyStyleSheet));
        return;
    }
    // The copy is named after the style sheet with the extension pages link to.
    OfferStyleSheetCopy(context.styleSheetPath,
                        context.folder + file.baseName + std::string(kStyleSheetCopyExtension),
                        user_);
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
    project_.EditFocusedPage();
}

void CMainDialogLogic::OnGridDblClick() {
    OnHtmlEdit();
}

void CMainDialogLogic::OnAddToContents() {
    project_.AddFocusedPageToContents();
}

void CMainDialogLogic::OnLaunchProject() {
    project_.Verbs().Open(project_.Context().projectFilePath, "open");
}

void CMainDialogLogic::OnExploreProject() {
    // The folder is one argument, so its blanks reach the file manager as they are. A failed
    // start is not reported.
    view_.StartProgram({std::string(kDesktopOpener), project_.Context().folder});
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
    TakeStyleSheetEdit();
    End(DialogEnd::kQuit);
}

void CMainDialogLogic::OnCancel() {
    End(DialogEnd::kCancel);
}

void CMainDialogLogic::OnTimer() {
    CollectEndedPrograms();
    project_.Refresh();
}

void CMainDialogLogic::ShowMembers() {
    view_.SetEditText(DialogEdit::kProjectPath, project_.Context().projectFilePath);
    view_.SetEditText(DialogEdit::kStyleSheetPath, project_.Context().styleSheetPath);
}

void CMainDialogLogic::TakeStyleSheetEdit() {
    project_.SetStyleSheetPath(view_.EditText(DialogEdit::kStyleSheetPath));
}

void CMainDialogLogic::TakeTypedPaths() {
    TakeStyleSheetEdit();
    project_.TakeTypedProjectPath(view_.EditText(DialogEdit::kProjectPath));
}

void CMainDialogLogic::End(DialogEnd end) {
    // Hiding the window takes the focus from the project edit; the project is not opened then.
    ending_ = true;
    view_.StopRefreshTimer();
    view_.EndDialog(end);
}
