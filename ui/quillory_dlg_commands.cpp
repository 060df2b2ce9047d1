// The commands of the main dialog: the choosers, the focus loss of the project edit, and the
// buttons. Each forwards to the project, which shows what it has to say to the user.

#include <QLineEdit>

#include "project/style_sheet_copy.h"
#include "resources/messages.h"
#include "resources/window_texts.h"
#include "support/path.h"
#include "ui/about_box.h"
#include "ui/help_window.h"
#include "ui/qt_text.h"
#include "ui/quillory_dlg.h"
#include "ui/vell_file_dialog.h"

void CQuilloryDlg::OnBrowseProject() {
    CVellFileDialog dialog(std::string(kProfileLastSettings), std::string(kProfileProjectFolder),
                           std::string(kProjectExtension), std::string(kProjectFilter), this);
    if (!dialog.DoModal()) {
        return;
    }
    // The last typed path stays, so leaving the edit opens the project once more.
    project_.Open(dialog.PathName(), dialog.ChosenFolder() + kPathSeparator);
    ShowMembers();
}

void CQuilloryDlg::OnBrowseStyleSheet() {
    CVellFileDialog dialog(std::string(kProfileLastSettings), std::string(kProfileStyleSheetFolder),
                           std::string(kStyleSheetExtension), std::string(kStyleSheetFilter), this);
    if (!dialog.DoModal()) {
        return;
    }
    project_.SetStyleSheetPath(dialog.PathName());
    ShowMembers();
    if (project_.Context().folder.empty()) {
        user_.ShowMessage(std::string(kRememberToCopyStyleSheet));
        return;
    }
    // The copy is named after the style sheet with the extension pages link to.
    OfferStyleSheetCopy(
        project_.Context().styleSheetPath,
        project_.Context().folder + dialog.BaseName() + std::string(kStyleSheetCopyExtension),
        user_);
}

void CQuilloryDlg::OnKillFocusProjectPath() {
    TakeControls();
    project_.TakeTypedProjectPath(PathFromQString(projectEdit_->text()));
}

void CQuilloryDlg::OnHtmlEdit() {
    project_.EditFocusedPage();
}

void CQuilloryDlg::OnGridDblClick() {
    OnHtmlEdit();
}

void CQuilloryDlg::OnLaunchProject() {
    project_.Verbs().Open(project_.Context().projectFilePath, "open");
}

void CQuilloryDlg::OnAddToContents() {
    project_.AddFocusedPageToContents();
}

void CQuilloryDlg::OnExploreProject() {
    // The folder is one argument, so its blanks reach the file manager as they are. A failed
    // start is not reported.
    startProgram_({std::string(kDesktopOpener), project_.Context().folder});
}

void CQuilloryDlg::OnHelp() {
    if (helpWindow_ == nullptr) {
        helpWindow_ = new CHelpWindow(this);
    }
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void CQuilloryDlg::OnAbout() {
    CAboutBox about(this);
    about.exec();
}
