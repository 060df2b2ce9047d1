#include "ui/quillory_dlg.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSizeGrip>
#include <QTimerEvent>

#include "dialog/row_name.h"
#include "project/columns.h"
#include "resources/dialog_layouts.h"
#include "resources/window_texts.h"
#include "support/processes.h"
#include "support/profile.h"
#include "ui/app_icon.h"
#include "ui/find_bar.h"
#include "ui/grid_ctrl.h"
#include "ui/plain_enter.h"
#include "ui/qt_text.h"
#include "ui/tool_tips.h"

CQuilloryDlg::CQuilloryDlg(CUserInterface& user, const DialogTimings& timings, QWidget* parent)
    : QDialog(parent),
      logic_(user, *this),
      controls_(*this, MainDialogTemplate()),
      startProgram_([](const std::vector<std::string>& arguments) {
          return StartDetached(arguments, ProgramLookup::kInPath);
      }) {
    // A window of its own (with its own taskbar entry) rather than a dialog over another one,
    // which window managers would give neither a minimise nor a maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowIcon(AppIcon());
    BuildControls();
    SetUpGrid();
    // The logic's set-up tells the buttons why they cannot act yet, in their tooltips.
    SetUpToolTips(timings.toolTipShowMilliseconds);
    logic_.OnInitDialog(CProfile(CProfile::DefaultPath()));
    SetUpResizer();
    refreshTimerId_ = startTimer(timings.refreshMilliseconds);
    SetUpAccessibility();
    SetUpShortcuts();
    ConnectCommands();
}

CQuilloryDlg::~CQuilloryDlg() {
    StopRefreshTimer();
    // The edit loses the focus as it goes, when the project can no longer be opened.
    projectEdit_->removeEventFilter(this);
    // The grid shows the project's table, and child widgets would outlive the members.
    delete grid_;
}

void CQuilloryDlg::BuildControls() {
    resize(controls_.ClientSize());
    for (const DialogControl& control : MainDialogTemplate().controls) {
        if (control.kind == ControlKind::kGrid) {
            grid_ = new CGridCtrl(Project().Rows(), this);
            controls_.Place(grid_, control);
        } else {
            controls_.Build(control);
        }
    }
    findBar_ = new CFindBar(this);
    findBar_->hide();
    controls_.ApplyTabOrder();
    // The find bar sits below the grid, so it comes next when it shows.
    QWidget::setTabOrder(grid_, findBar_->Edit());
    QWidget::setTabOrder(findBar_->Edit(), Control(kIdOk));
    projectEdit_ = controls_.Edit(kIdProjectPath);
    styleSheetEdit_ = controls_.Edit(kIdStyleSheetPath);
    projectEdit_->installEventFilter(this);
}

void CQuilloryDlg::SetUpGrid() {
    grid_->SetEditable(false);
    grid_->SetHeaderSort(true);
    grid_->SetListMode(true);
    grid_->SetRowName(&AccessibleRowName);
    // Long page names and titles are cut short before the columns after them leave the view.
    grid_->SetYieldingColumns({kColumnFileName, kColumnPageTitle});
}

void CQuilloryDlg::SetUpResizer() {
    resizer_.Create(this, true, 100);
    resizer_.SetGripEnabled(true);
    if (auto* grip = findChild<QSizeGrip*>()) {
        grip->setAccessibleName(ToQString(kSizeGripName));
    }
    for (const ControlResize& control : MainDialogResizing()) {
        resizer_.Add(Control(control.id), control.left, control.top, control.width, control.height);
    }
    resizer_.Add(findBar_, 0, 100, 100, 0);
    resizer_.SetMinimumTrackingSize();
    resizer_.RestoreSavedSize(CProfile(CProfile::DefaultPath()), kProfileDialog,
                              kProfileDialogSize);
}

void CQuilloryDlg::SetUpToolTips(int showMilliseconds) {
    toolTips_ = new CToolTips(kToolTipMaxWidth, showMilliseconds, this);
    for (const ControlToolTip& tip : MainDialogToolTips()) {
        toolTips_->AddTool(Control(tip.id), ToQString(tip.text));
    }
}

void CQuilloryDlg::SetUpAccessibility() {
    for (const ControlAccessibility& control : MainDialogAccessibility()) {
        if (!control.name.empty()) {
            Control(control.id)->setAccessibleName(ToQString(control.name));
        }
        if (!control.description.empty()) {
            Control(control.id)->setAccessibleDescription(ToQString(control.description));
        }
    }
}

void CQuilloryDlg::SetUpShortcuts() {
    const auto onKeys = [this](QKeySequence keys, auto handler) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, handler);
    };
    onKeys(QKeySequence(Qt::Key_F1), [this] { OnHelp(); });
    onKeys(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { accept(); });
    onKeys(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { OnFind(); });
}

void CQuilloryDlg::ConnectCommands() {
    const auto onClick = [this](int id, void (CQuilloryDlg::*handler)()) {
        connect(controls_.Button(id), &QPushButton::clicked, this, handler);
    };
    onClick(kIdBrowseProject, &CQuilloryDlg::OnBrowseProject);
    onClick(kIdBrowseStyleSheet, &CQuilloryDlg::OnBrowseStyleSheet);
    onClick(kIdHtmlEdit, &CQuilloryDlg::OnHtmlEdit);
    onClick(kIdExploreProject, &CQuilloryDlg::OnExploreProject);
    onClick(kIdLaunchProject, &CQuilloryDlg::OnLaunchProject);
    onClick(kIdAddToContents, &CQuilloryDlg::OnAddToContents);
    onClick(kIdOk, &CQuilloryDlg::accept);
    onClick(kIdHelp, &CQuilloryDlg::OnHelp);
    connect(grid_, &CGridCtrl::GridDoubleClicked, this, &CQuilloryDlg::OnGridDblClick);
    // Enter on a row opens it as a double click does, and in the project edit it takes the
    // typed path as leaving the edit does.
    connect(grid_, &CGridCtrl::GridEnterPressed, this, &CQuilloryDlg::OnHtmlEdit);
    connect(projectEdit_, &QLineEdit::returnPressed, this, [this] { logic_.OnProjectPathEnter(); });
    connect(grid_, &CGridCtrl::FocusRowChanged, this, [this] { logic_.OnHighlightChanged(); });
    connect(grid_, &CGridCtrl::RowMenuRequested, this, &CQuilloryDlg::ShowRowMenu);
    connect(findBar_, &CFindBar::TextChanged, this,
            [this](const QString& text) { OnFindText(text, FindStart::kAtHighlight); });
    connect(findBar_, &CFindBar::NextRequested, this,
            [this](const QString& text) { OnFindText(text, FindStart::kAfterHighlight); });
}

QLineEdit* CQuilloryDlg::EditOf(DialogEdit edit) const {
    return edit == DialogEdit::kProjectPath ? projectEdit_ : styleSheetEdit_;
}

std::string CQuilloryDlg::EditText(DialogEdit edit) const {
    return PathFromQString(EditOf(edit)->text());
}

void CQuilloryDlg::SetEditText(DialogEdit edit, const std::string& text) {
    EditOf(edit)->setText(PathToQString(text));
}

int CQuilloryDlg::StartProgram(const std::vector<std::string>& arguments) {
    return startProgram_(arguments);
}

void CQuilloryDlg::EndDialog(DialogEnd end) {
    QDialog::done(end == DialogEnd::kQuit ? QDialog::Accepted : QDialog::Rejected);
}

void CQuilloryDlg::StopRefreshTimer() {
    if (refreshTimerId_ != 0) {
        killTimer(refreshTimerId_);
        refreshTimerId_ = 0;
    }
}

void CQuilloryDlg::timerEvent(QTimerEvent* event) {
    if (event->timerId() != refreshTimerId_) {
        QDialog::timerEvent(event);
        return;
    }
    logic_.OnTimer();
}

void CQuilloryDlg::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // Ctrl+Tab is the desktops' way out of a control that keeps Tab for itself; no control
    // here does, so it moves on as Tab does.
    if (tab && (modifiers & Qt::ControlModifier)) {
        focusNextPrevChild(event->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return;
    }
    // Escape hides the find bar before it ends the tool.
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        logic_.OnEscape();
        return;
    }
    // A dialog without a default button does nothing on Enter, as the Linux desktops have it,
    // rather than end the tool; a button that holds the focus takes Enter for a click.
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (IsPlainEnter(*event) && button != nullptr) {
        button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CQuilloryDlg::contextMenuEvent(QContextMenuEvent* event) {
    // The About item belongs in the window menu, which X11 and Wayland window managers draw
    // themselves and give applications no way to extend; the dialog's context menu has it.
    const QString aboutText = ToQString(CMainDialogLogic::AboutItemText());
    if (aboutText.isEmpty()) {
        return;
    }
    QMenu menu(this);
    const QAction* about = menu.addAction(aboutText);
    if (menu.exec(event->globalPos()) == about) {
        OnAbout();
    }
}

bool CQuilloryDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == projectEdit_ && event->type() == QEvent::FocusOut) {
        // A menu opening over the edit leaves it the focus, as the platform's menus do.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            OnKillFocusProjectPath();
        }
    }
    return QDialog::eventFilter(watched, event);
}
