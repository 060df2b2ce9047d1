#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "project/help_project.h"
#include "resources/dialog_layouts.h"
#include "ui/dialog_builder.h"
#include "ui/resize_ctrl.h"

class CGridCtrl;
class CHelpWindow;
class CToolTips;
class CUserInterface;
class QLineEdit;

/// How often the main dialog refreshes and how long a tooltip stays shown, in milliseconds.
/// The defaults are the product's; tests shorten them rather than wait out real ticks.
struct DialogTimings {
    int refreshMilliseconds = 2000;
    int toolTipShowMilliseconds = kToolTipShowMilliseconds;
};

/// The main dialog: the project and style sheet edits with their choosers, the grid of help IDs
/// and pages, and the command buttons. It owns the open project and forwards every command to
/// it; what the project has to say goes to the user given at construction.
class CQuilloryDlg : public QDialog {
    Q_OBJECT

public:
    /// `user` must outlive the dialog. The dialog is laid out, its grid shows the header row
    /// only, and its refresh timer runs; `timings` gives the timer's period and how long a
    /// tooltip stays shown.
    explicit CQuilloryDlg(CUserInterface& user, const DialogTimings& timings = {},
                          QWidget* parent = nullptr);
    ~CQuilloryDlg() override;

    CHelpProject& Project() { return project_; }
    /// The control with the template id `id`; null when there is none.
    QWidget* Control(int id) const { return controls_.Control(id); }
    /// The `index`-th control of the template (the labels and the icon have no id).
    QWidget* ControlAt(std::size_t index) const { return controls_.ControlAt(index); }
    CGridCtrl* Grid() const { return grid_; }
    const CToolTips& ToolTips() const { return *toolTips_; }

    /// Starts a program with its arguments without waiting for it; false when it did not start.
    using ProgramStarter = std::function<bool(const std::vector<std::string>& arguments)>;
    /// Replaces the start of the file manager for "Explore Project" (tests record it instead).
    void SetProgramStarter(ProgramStarter starter) { startProgram_ = std::move(starter); }

    void OnBrowseProject();
    void OnBrowseStyleSheet();
    void OnKillFocusProjectPath();
    void OnHtmlEdit();
    void OnGridDblClick();
    void OnLaunchProject();
    void OnAddToContents();
    void OnExploreProject();
    void OnHelp();
    void OnAbout();

    /// "Quit": takes the edits into the project, then ends the dialog.
    void accept() override;
    /// Every ending (Quit, Escape, Close) stops the refresh first.
    void done(int result) override;

protected:
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void SetUpGrid();
    void SetUpResizer();
    void SetUpToolTips(int showMilliseconds);
    void SetUpAccessibility();
    void ConnectCommands();
    void StopRefreshTimer();

    /// The data exchange: the project's paths into the edits, and the edits into the project.
    void ShowMembers();
    void TakeControls();

    CUserInterface& user_;
    CHelpProject project_;
    CDialogBuilder controls_;
    CGridCtrl* grid_ = nullptr;
    QLineEdit* projectEdit_ = nullptr;
    QLineEdit* styleSheetEdit_ = nullptr;
    CResizeCtrl resizer_;
    CToolTips* toolTips_ = nullptr;
    CHelpWindow* helpWindow_ = nullptr;
    ProgramStarter startProgram_;
    int refreshTimerId_ = 0;
    bool ending_ = false;
};
