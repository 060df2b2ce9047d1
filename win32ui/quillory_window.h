#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/main_dialog_logic.h"
#include "dialog/main_dialog_view.h"
#include "win32ui/resizer_win32.h"

class CListViewGrid;
class CToolTipsWin32;
class CUserInterface;

/// The main dialog on Windows: a modeless dialog built from the shared template, whose list
/// view shows the project's row table. It holds the controls and the message plumbing; what
/// each command and event does is the logic's (CMainDialogLogic), which it owns and forwards
/// every handler to, and for which it is the view. What the project has to say goes to the user
/// given at construction.
class CQuilloryWindow : private CMainDialogView {
public:
    /// The id of the refresh timer's WM_TIMER.
    static constexpr UINT_PTR kRefreshTimerId = 1;

    /// `user` must outlive the window. `refreshMilliseconds` is the refresh timer's period.
    explicit CQuilloryWindow(CUserInterface& user, UINT refreshMilliseconds = 2000);
    ~CQuilloryWindow() override;
    CQuilloryWindow(const CQuilloryWindow&) = delete;
    CQuilloryWindow& operator=(const CQuilloryWindow&) = delete;

    /// Creates the dialog, hidden; false when the system refused it.
    bool Create();
    /// Shows the dialog and runs its message loop until it ends.
    void Run();
    /// Handles every message waiting in this thread's queue as Run does, then returns; false
    /// once the dialog has ended. Tests drive the dialog with it.
    bool ProcessPendingMessages();

    HWND Window() const { return dialog_; }
    /// The control with the template id `id`; null when there is none.
    HWND Control(int id) const;
    CHelpProject& Project() { return logic_.Project(); }
    /// The tooltips of the controls.
    const CToolTipsWin32& ToolTips() const { return *toolTips_; }
    bool HasEnded() const { return ended_; }

    /// What stands for the system's open dialog: given the folder it would start in and its
    /// filter, the path the user confirms, or nothing for a cancel.
    using FileChooser = std::function<std::optional<std::string>(const std::string& startFolder,
                                                                 const std::string& filter)>;
    /// Replaces the system's open dialog (tests answer it themselves); empty restores it.
    void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    /// Replaces the opening of the help page in the default browser (tests count it instead);
    /// empty restores it.
    void SetHelpShower(std::function<void()> shower) { helpShower_ = std::move(shower); }
    DialogEnd End() const { return end_; }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog();
    void OnCommand(int id, int code);
    INT_PTR OnNotify(const NMHDR& header);
    /// Enter goes to the control that has the focus before the dialog manager sees it, which
    /// would take it for "Quit" (id 1): true when the message was taken.
    bool TakeEnter(const MSG& message);
    /// F1 and Ctrl+Q, wherever the focus is in the dialog: true when the message was taken.
    bool TakeShortcut(const MSG& message);
    void Dispatch(MSG& message);
    /// Runs the chooser of `entry` (its filter and extension given) and hands a confirmed file
    /// to `chosen`.
    void Browse(std::string_view entry, std::string_view filter, std::string_view extension,
                void (CMainDialogLogic::*chosen)(const ChosenFile&));
    HWND EditOf(DialogEdit edit) const;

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
    UINT refreshMilliseconds_;
    HWND dialog_ = nullptr;
    std::unique_ptr<CListViewGrid> grid_;
    std::unique_ptr<CToolTipsWin32> toolTips_;
    CResizerWin32 resizer_;
    UINT_PTR refreshTimer_ = 0;
    FileChooser chooser_;
    std::function<void()> helpShower_;
    bool ended_ = false;
    DialogEnd end_ = DialogEnd::kCancel;
};
