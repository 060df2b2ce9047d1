#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "dialog/main_dialog_logic.h"
#include "dialog/main_dialog_view.h"
#include "resources/dialog_layouts.h"
#include "ui/dialog_builder.h"
#include "ui/resize_ctrl.h"

class CFindBar;
class CGridCtrl;
class CHelpWindow;
class CToolTips;
class CUserInterface;
class QLineEdit;
class QPushButton;

/// How often the main dialog refreshes and how long a tooltip stays shown, in milliseconds.
/// The defaults are the product's; tests shorten them rather than wait out real ticks.
struct DialogTimings {
    int refreshMilliseconds = 2000;
    int toolTipShowMilliseconds = kToolTipShowMilliseconds;
};

/// The main dialog: the project and style sheet edits with their choosers, the grid of help IDs
/// and pages, and the command buttons. It holds the widgets, their layout and the event
/// plumbing; what each command and event does is the logic's (CMainDialogLogic), which it owns
/// and forwards every handler to, and for which it is the view. What the project has to say goes
/// to the user given at construction.
class CQuilloryDlg : public QDialog, private CMainDialogView {
    Q_OBJECT

public:
    /// `user` must outlive the dialog. The dialog is laid out, its grid shows the header row
    /// only, and its refresh timer runs; `timings` gives the timer's period and how long a
    /// tooltip stays shown.
    explicit CQuilloryDlg(CUserInterface& user, const DialogTimings& timings = {},
                          QWidget* parent = nullptr);
    ~CQuilloryDlg() override;

    CHelpProject& Project() { return logic_.Project(); }
    /// The control with the template id `id`; null when there is none.
    QWidget* Control(int id) const { return controls_.Control(id); }
    /// The `index`-th control of the template (the labels and the icon have no id).
    QWidget* ControlAt(std::size_t index) const { return controls_.ControlAt(index); }
    CGridCtrl* Grid() const { return grid_; }
    const CToolTips& ToolTips() const { return *toolTips_; }

    /// Starts a program with its arguments without waiting for it; 0 when it started, else the
    /// system's error number.
    using ProgramStarter = std::function<int(const std::vector<std::string>& arguments)>;
    /// Replaces the start of the file manager for "Explore Project" (tests record it instead).
    void SetProgramStarter(ProgramStarter starter) { startProgram_ = std::move(starter); }

    /// The choosers run the file dialog and hand a confirmed file to the logic.
    void OnBrowseProject();
    void OnBrowseStyleSheet();
    void OnKillFocusProjectPath() { logic_.OnKillFocusProjectPath(); }
    void OnHtmlEdit() { logic_.OnHtmlEdit(); }
    void OnGridDblClick() { logic_.OnGridDblClick(); }
    void OnLaunchProject() { logic_.OnLaunchProject(); }
    void OnAddToContents() { logic_.OnAddToContents(); }
    void OnExploreProject() { logic_.OnExploreProject(); }
    void OnHelp() { logic_.OnHelp(); }
    void OnAbout() { logic_.OnAbout(); }
    /// Ctrl+F: the find bar.
    void OnFind() { logic_.OnShowFind(); }
    /// The find bar, shown below the grid by Ctrl+F and hidden by Escape.
    CFindBar* FindBar() const { return findBar_; }

    /// "Quit" (CMainDialogLogic::OnOK), which ends the dialog through the view.
    void accept() override { logic_.OnOK(); }
    /// Escape and Close (CMainDialogLogic::OnCancel), which end the dialog through the view.
    void reject() override { logic_.OnCancel(); }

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
    void SetUpShortcuts();
    void ConnectCommands();
    void ShowRowMenu(const QPoint& globalPos);
    void OnFindText(const QString& text, FindStart start);
    QPushButton* ButtonOf(DialogCommand command) const;
    QLineEdit* EditOf(DialogEdit edit) const;

    // The view of the logic.
    std::string EditText(DialogEdit edit) const override;
    void SetEditText(DialogEdit edit, const std::string& text) override;
    int StartProgram(const std::vector<std::string>& arguments) override;
    void ShowHelp() override;
    void ShowAboutBox() override;
    void StopRefreshTimer() override;
    void EndDialog(DialogEnd end) override;
    void SetCommandEnabled(DialogCommand command, bool enabled, const std::string& reason) override;
    void SetTitle(const std::string& title) override;
    void CopyToClipboard(const std::string& text) override;
    void ShowFindBar(bool shown) override;
    WindowSize OuterSize() const override;

    CMainDialogLogic logic_;
    CDialogBuilder controls_;
    CGridCtrl* grid_ = nullptr;
    QLineEdit* projectEdit_ = nullptr;
    QLineEdit* styleSheetEdit_ = nullptr;
    CResizeCtrl resizer_;
    CToolTips* toolTips_ = nullptr;
    CHelpWindow* helpWindow_ = nullptr;
    CFindBar* findBar_ = nullptr;
    ProgramStarter startProgram_;
    int refreshTimerId_ = 0;
};
