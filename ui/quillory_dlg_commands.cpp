// The main dialog's file choosers and the windows it opens beside itself: what the toolkit shows
// for the logic (CMainDialogLogic), which decides when.

#include "resources/window_texts.h"
#include "ui/about_box.h"
#include "ui/help_window.h"
#include "ui/quillory_dlg.h"
#include "ui/vell_file_dialog.h"

void CQuilloryDlg::OnBrowseProject() {
    CVellFileDialog dialog(std::string(kProfileLastSettings), std::string(kProfileProjectFolder),
                           std::string(kProjectExtension), std::string(kProjectFilter), this);
    if (dialog.DoModal()) {
        logic_.OnProjectChosen(dialog.Chosen());
    }
}

void CQuilloryDlg::OnBrowseStyleSheet() {
    CVellFileDialog dialog(std::string(kProfileLastSettings), std::string(kProfileStyleSheetFolder),
                           std::string(kStyleSheetExtension), std::string(kStyleSheetFilter), this);
    if (dialog.DoModal()) {
        logic_.OnStyleSheetChosen(dialog.Chosen());
    }
}

void CQuilloryDlg::ShowHelp() {
    if (helpWindow_ == nullptr) {
        helpWindow_ = new CHelpWindow(this);
    }
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void CQuilloryDlg::ShowAboutBox() {
    CAboutBox about(this);
    about.exec();
}
