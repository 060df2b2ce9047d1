// The main dialog's file choosers, the windows, menus and bars it opens beside itself, and what
// the logic has the buttons and the caption show: what the toolkit shows for the logic
// (CMainDialogLogic), which decides when and what.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <utility>

#include "dialog/tool_tip_text.h"
#include "resources/window_texts.h"
#include "ui/about_box.h"
#include "ui/find_bar.h"
#include "ui/grid_ctrl.h"
#include "ui/help_window.h"
#include "ui/qt_text.h"
#include "ui/quillory_dlg.h"
#include "ui/tool_tips.h"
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

void CQuilloryDlg::ShowRowMenu(const QPoint& globalPos) {
    const std::vector<RowMenuItem> items = logic_.RowMenu();
    if (items.empty()) {
        return;
    }
    QMenu menu(this);
    std::vector<std::pair<const QAction*, RowCommand>> actions;
    for (const RowMenuItem& item : items) {
        QAction* action = menu.addAction(ToQString(item.text));
        action->setEnabled(item.enabled);
        actions.emplace_back(action, item.command);
    }
    const QAction* chosen = menu.exec(globalPos);
    for (const auto& [action, command] : actions) {
        if (action == chosen) {
            logic_.OnRowCommand(command);
        }
    }
}

void CQuilloryDlg::OnFindText(const QString& text, FindStart start) {
    const bool found = logic_.OnFind(text.toStdString(), start);
    findBar_->ShowFound(found);
}

void CQuilloryDlg::ShowFindBar(bool shown) {
    if (shown == findBar_->isVisible()) {
        if (shown) {
            findBar_->Edit()->setFocus(Qt::ShortcutFocusReason);
            findBar_->Edit()->selectAll();
        }
        return;
    }
    // The bar takes its height from the bottom of the grid, and gives it back.
    const int height = findBar_->sizeHint().height();
    QRect grid = grid_->geometry();
    if (shown) {
        grid.setHeight(grid.height() - height);
        findBar_->setGeometry(grid.x(), grid.bottom() + 1, grid.width(), height);
        grid_->setGeometry(grid);
        findBar_->show();
        findBar_->Edit()->setFocus(Qt::ShortcutFocusReason);
        findBar_->Edit()->selectAll();
    } else {
        const bool hadFocus = findBar_->isAncestorOf(QApplication::focusWidget());
        findBar_->hide();
        grid.setHeight(grid.height() + height);
        grid_->setGeometry(grid);
        if (hadFocus) {
            grid_->setFocus(Qt::OtherFocusReason);
        }
    }
}

QPushButton* CQuilloryDlg::ButtonOf(DialogCommand command) const {
    switch (command) {
        case DialogCommand::kExploreProject:
            return controls_.Button(kIdExploreProject);
        case DialogCommand::kLaunchProject:
            return controls_.Button(kIdLaunchProject);
        case DialogCommand::kHtmlEdit:
            return controls_.Button(kIdHtmlEdit);
        case DialogCommand::kAddToContents:
            return controls_.Button(kIdAddToContents);
    }
    return nullptr;
}

void CQuilloryDlg::SetCommandEnabled(DialogCommand command, bool enabled,
                                     const std::string& reason) {
    QPushButton* button = ButtonOf(command);
    button->setEnabled(enabled);
    for (const ControlToolTip& tip : MainDialogToolTips()) {
        if (Control(tip.id) == button) {
            toolTips_->AddTool(button, ToQString(CommandToolTip(tip.text, reason)));
        }
    }
}

void CQuilloryDlg::SetTitle(const std::string& title) {
    setWindowTitle(ToQString(title));
}

void CQuilloryDlg::CopyToClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

WindowSize CQuilloryDlg::OuterSize() const {
    const QSize frame = frameGeometry().size() - geometry().size();
    const bool restored =
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    const QSize outer = (restored ? size() : normalGeometry().size()) + frame;
    return {outer.width(), outer.height()};
}
