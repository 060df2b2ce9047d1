/*
 * Runs the main dialog as a modeless window and translates between Windows messages and the dialog
 * logic. A message passes from Run or ProcessPendingMessages through Dispatch, where Enter and the
 * shortcuts are taken first, then to DialogProc and OnMessage, which call the logic; the logic
 * answers through the view overrides, which act on the controls. Create must succeed before Run,
 * since WM_INITDIALOG builds the grid, tooltips, resizer and timer that the handlers use.
 * EndDialog sets ended_ and clears dialog_, which stops the loops and makes later control lookups
 * return null.
 */
#include "win32ui/quillory_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstring>
#include <iterator>

#include "dialog/remembered_choice.h"
#include "dialog/tool_tip_text.h"
#include "resources/dialog_layouts.h"
#include "resources/window_texts.h"
#include "support/processes.h"
#include "support/profile.h"
#include "support/wide_text_win32.h"
#include "win32ui/about_box_win32.h"
#include "win32ui/dialog_template_win32.h"
#include "win32ui/list_view_grid.h"
#include "win32ui/open_file_dialog.h"
#include "win32ui/tool_tips_win32.h"

namespace {

/// The About item of the window menu; the system's own commands keep the low four bits clear.
constexpr UINT kAboutCommand = 0x0010;
constexpr int kIconId = 129;

// WS_VISIBLE is left out, so the dialog is created hidden and appears only when Run shows it.
constexpr DWORD kMainDialogStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

/// The button that acts for `command`.
int ButtonIdOf(DialogCommand command) {
    switch (command) {
        case DialogCommand::kExploreProject:
            return kIdExploreProject;
        case DialogCommand::kLaunchProject:
            return kIdLaunchProject;
        case DialogCommand::kHtmlEdit:
            return kIdHtmlEdit;
        case DialogCommand::kAddToContents:
            return kIdAddToContents;
    }
    return kIdNone;
}

// Compares the window class without regard to case. A class name too long for the buffer is cut to
// 15 characters, which still cannot match the short button class name.
bool IsButton(HWND window) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    return lstrcmpiW(className, WC_BUTTONW) == 0;
}

std::string WindowText(HWND window) {
    // The extra character makes room for the NUL that GetWindowTextW writes; the resize below then
    // cuts the string to the characters really copied, which leaves it empty for a window without
    // text.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Utf8FromWide(text);
}

/// The folder of the running program, with its separator.
std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A returned length equal to the buffer size means the path was cut off, so the buffer
        // doubles and the call is repeated: 260 characters, then 520, and so on. Only a shorter
        // length is a complete path.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // The cut falls just after the last separator. Without one, npos + 1 wraps to 0 and the folder
    // is empty.
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

}  // namespace

// The logic receives this window as its view while the members declared after logic_ are not yet
// initialised, so its constructor must not call back into the view.
CQuilloryWindow::CQuilloryWindow(CUserInterface& user, UINT refreshMilliseconds)
    : logic_(user, *this), refreshMilliseconds_(refreshMilliseconds) {}

// After EndDialog the handle, grid and tooltips are already gone and each step does nothing.
// Otherwise the grid detaches from the project's table and the window is destroyed while the
// logic, which owns the project, still exists.
CQuilloryWindow::~CQuilloryWindow() {
    StopRefreshTimer();
    grid_.reset();
    toolTips_.reset();
    if (dialog_ != nullptr) {
        ended_ = true;
        DestroyWindow(dialog_);
    }
}

bool CQuilloryWindow::Create() {
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                       ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    // The list view class must be registered before the dialog is created, because a template
    // naming an unknown control class makes the creation fail.
    InitCommonControlsEx(&classes);
    const std::vector<DWORD> dialogTemplate =
        BuildDialogTemplate(MainDialogTemplate(), kMainDialogStyle);
    // WM_INITDIALOG arrives during this call, so dialog_ is already set by DialogProc and
    // OnInitDialog has finished when it returns. The pointer passed as the last argument is how
    // DialogProc finds this object.
    dialog_ = CreateDialogIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()),
        nullptr, &CQuilloryWindow::DialogProc, reinterpret_cast<LPARAM>(this));
    return dialog_ != nullptr;
}

void CQuilloryWindow::Run() {
    ShowWindow(dialog_, SW_SHOW);
    MSG message;
    // ended_ is tested before GetMessageW, which would otherwise block for a message after the
    // dialog is gone. The comparison with 0 also ends the loop on the error value -1.
    while (!ended_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
        Dispatch(message);
    }
}

bool CQuilloryWindow::ProcessPendingMessages() {
    MSG message;
    while (!ended_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        Dispatch(message);
    }
    return !ended_;
}

void CQuilloryWindow::Dispatch(MSG& message) {
    // The order matters: IsDialogMessageW would turn Enter into a press of the default button. A
    // handler that ends the dialog also reports its message as taken, so the cleared dialog_ is
    // not passed on.
    if (TakeEnter(message) || TakeShortcut(message) || IsDialogMessageW(dialog_, &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

bool CQuilloryWindow::TakeEnter(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_RETURN || dialog_ == nullptr ||
        (message.hwnd != dialog_ && !IsChild(dialog_, message.hwnd))) {
        return false;
    }
    // The focus decides what Enter does: the project path is confirmed, the grid opens the edit
    // command, a button is clicked. Elsewhere in the dialog the key is still taken and does
    // nothing, so it cannot reach the default button.
    const HWND focus = GetFocus();
    if (focus == Control(kIdProjectPath)) {
        logic_.OnProjectPathEnter();
    } else if (grid_ != nullptr && focus == grid_->Window()) {
        logic_.OnHtmlEdit();
    } else if (focus != nullptr && IsButton(focus)) {
        // A button that holds the focus takes Enter for a click, as it takes the space bar.
        SendMessageW(focus, BM_CLICK, 0, 0);
    }
    return true;
}

bool CQuilloryWindow::TakeShortcut(const MSG& message) {
    if (message.message != WM_KEYDOWN || dialog_ == nullptr ||
        (message.hwnd != dialog_ && !IsChild(dialog_, message.hwnd))) {
        return false;
    }
    // The high bit of GetKeyState tells whether the key is down; the low bit is only its toggle
    // state.
    const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (message.wParam == VK_F1 && !control) {
        logic_.OnHelp();
        return true;
    }
    if (message.wParam == 'Q' && control) {
        logic_.OnOK();
        return true;
    }
    return false;
}

HWND CQuilloryWindow::Control(int id) const {
    return dialog_ != nullptr ? GetDlgItem(dialog_, id) : nullptr;
}

INT_PTR CALLBACK CQuilloryWindow::DialogProc(HWND dialog, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The object pointer is stored before anything else, because the set-up below makes
        // controls send messages that come back through this procedure.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        auto* window = reinterpret_cast<CQuilloryWindow*>(lParam);
        window->dialog_ = dialog;
        window->OnInitDialog();
        return TRUE;
    }
    auto* window = reinterpret_cast<CQuilloryWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
    // Messages that arrive before WM_INITDIALOG find no stored pointer and are left to the
    // system's default handling.
    return window != nullptr ? window->OnMessage(message, wParam, lParam) : FALSE;
}

void CQuilloryWindow::OnInitDialog() {
    const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconId));
    if (icon != nullptr) {
        SendMessageW(dialog_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageW(dialog_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        for (HWND child = GetWindow(dialog_, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            // Style bits mean different things per class: an automatic check box has the same low
            // bits as SS_ICON, so buttons are ruled out by class.
            if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && !IsButton(child)) {
                SendMessageW(child, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
            }
        }
    }
    const std::wstring aboutText = WideFromUtf8(CMainDialogLogic::AboutItemText());
    // With FALSE, GetSystemMenu gives this window its own copy of the menu, so the added item
    // appears in no other window.
    if (HMENU menu = GetSystemMenu(dialog_, FALSE); menu != nullptr && !aboutText.empty()) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, kAboutCommand, aboutText.c_str());
    }
    // The grid is built before the logic's set-up so that it is attached to the table when that
    // set-up changes rows. Until its constructor has returned, grid_ is null and OnNotify declines
    // the list's notifications.
    grid_ = std::make_unique<CListViewGrid>(Project().Rows(), Control(kIdGrid));
    // The logic's set-up tells the buttons why they cannot act yet, in their tooltips.
    toolTips_ = std::make_unique<CToolTipsWin32>();
    toolTips_->Create(dialog_, kToolTipMaxWidth, kToolTipShowMilliseconds);
    for (const ControlToolTip& tip : MainDialogToolTips()) {
        toolTips_->SetText(tip.id, std::string(tip.text));
    }
    const CProfile profile(CProfile::DefaultPath());
    logic_.OnInitDialog(profile);
    // The saved size is applied only after the resizer has been created for the dialog and the
    // logic has set up its controls.
    resizer_.Create(dialog_);
    if (const std::optional<WindowSize> size =
            SavedSize(profile, kProfileDialog, kProfileDialogSize)) {
        resizer_.SetOuterSize(*size);
    }
    refreshTimer_ = SetTimer(dialog_, kRefreshTimerId, refreshMilliseconds_, nullptr);
}

// TRUE tells the system that the message was dealt with; FALSE leaves it to the default dialog
// handling.
INT_PTR CQuilloryWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        case WM_NOTIFY:
            return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_SIZE:
            // A minimised window has no client area to follow; its restore gives the old one.
            if (wParam != SIZE_MINIMIZED) {
                resizer_.OnSize(LOWORD(lParam), HIWORD(lParam));
            }
            // A size change can arrive while the tooltips do not exist, for instance after
            // EndDialog has released them.
            if (toolTips_ != nullptr) {
                toolTips_->FollowControls();
            }
            return TRUE;
        case WM_GETMINMAXINFO:
            resizer_.OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
            return TRUE;
        case WM_TIMER:
            if (wParam == kRefreshTimerId) {
                logic_.OnTimer();
            }
            return TRUE;
        case WM_SYSCOMMAND:
            // The system may use the low four bits of the command for itself, so they are masked
            // off: 0x0012 still matches 0x0010.
            if ((wParam & 0xFFF0) == kAboutCommand) {
                logic_.OnAbout();
                return TRUE;
            }
            return FALSE;
        case WM_CONTEXTMENU:
            // The About item also where a right-click asks for a menu outside the grid.
            if (reinterpret_cast<HWND>(wParam) == dialog_) {
                logic_.OnAbout();
                return TRUE;
            }
            return FALSE;
        case WM_CLOSE:
            // Taking the message here keeps the default handling from turning it into IDCANCEL,
            // which OnCommand would send to OnEscape instead of OnCancel.
            logic_.OnCancel();
            return TRUE;
        default:
            return FALSE;
    }
}

void CQuilloryWindow::OnCommand(int id, int code) {
    if (id == kIdProjectPath) {
        if (code == EN_KILLFOCUS) {
            logic_.OnKillFocusProjectPath();
        }
        return;
    }
    // BN_CLICKED is 0, the code that the dialog manager's IDCANCEL for the Escape key also
    // carries, so Escape passes this test.
    if (code != BN_CLICKED) {
        return;
    }
    switch (id) {
        case kIdBrowseProject:
            Browse(kProfileProjectFolder, kProjectFilter, kProjectExtension,
                   &CMainDialogLogic::OnProjectChosen);
            return;
        case kIdBrowseStyleSheet:
            Browse(kProfileStyleSheetFolder, kStyleSheetFilter, kStyleSheetExtension,
                   &CMainDialogLogic::OnStyleSheetChosen);
            return;
        case kIdOk:
            logic_.OnOK();
            return;
        case IDCANCEL:
            logic_.OnEscape();
            return;
        case kIdHtmlEdit:
            logic_.OnHtmlEdit();
            return;
        case kIdAddToContents:
            logic_.OnAddToContents();
            return;
        case kIdLaunchProject:
            logic_.OnLaunchProject();
            return;
        case kIdExploreProject:
            logic_.OnExploreProject();
            return;
        case kIdHelp:
            logic_.OnHelp();
            return;
        default:
            return;
    }
}

// Both browse buttons share this path and differ only in their profile entry, filter, extension
// and the logic's method to call. A cancel yields no file and that method is not called.
void CQuilloryWindow::Browse(std::string_view entry, std::string_view filter,
                             std::string_view extension,
                             void (CMainDialogLogic::*chosen)(const ChosenFile&)) {
    CProfile profile(CProfile::DefaultPath());
    const std::optional<ChosenFile> file = ChooseRemembered(
        profile, std::string(kProfileLastSettings), std::string(entry),
        [&](const std::string& startFolder) {
            return chooser_ ? chooser_(startFolder, std::string(filter))
                            : RunOpenFileDialog(dialog_, startFolder, std::string(filter),
                                                std::string(extension));
        });
    if (file) {
        (logic_.*chosen)(*file);
    }
}

INT_PTR CQuilloryWindow::OnNotify(const NMHDR& header) {
    GridEvent event = GridEvent::kNone;
    // False from the grid means the notification came from another control or is of a kind it does
    // not handle. A handled one need not carry an event for the logic.
    if (grid_ == nullptr || !grid_->OnNotify(header, event)) {
        return FALSE;
    }
    if (event == GridEvent::kDoubleClick) {
        logic_.OnGridDblClick();
    } else if (event == GridEvent::kHighlightChanged) {
        logic_.OnHighlightChanged();
    }
    return TRUE;
}

HWND CQuilloryWindow::EditOf(DialogEdit edit) const {
    return Control(edit == DialogEdit::kProjectPath ? kIdProjectPath : kIdStyleSheetPath);
}

std::string CQuilloryWindow::EditText(DialogEdit edit) const {
    return WindowText(EditOf(edit));
}

void CQuilloryWindow::SetEditText(DialogEdit edit, const std::string& text) {
    SetWindowTextW(EditOf(edit), WideFromUtf8(text).c_str());
}

int CQuilloryWindow::StartProgram(const std::vector<std::string>& arguments) {
    return StartDetached(arguments, ProgramLookup::kInPath);
}

void CQuilloryWindow::ShowHelp() {
    // A replacement set through SetHelpShower takes the place of the browser; otherwise the page
    // is looked for beside the program, whatever the current directory is.
    if (helpShower_) {
        helpShower_();
        return;
    }
    const std::wstring page = ProgramFolder() + L"quillory-help.html";
    ShellExecuteW(dialog_, L"open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CQuilloryWindow::ShowAboutBox() {
    ShowAboutBoxWin32(dialog_);
}

// May be called repeatedly: the logic, EndDialog and the destructor can each call it, and the
// zeroed id turns later calls into no-ops. It needs dialog_, so it must run before that is
// cleared.
void CQuilloryWindow::StopRefreshTimer() {
    if (refreshTimer_ != 0 && dialog_ != nullptr) {
        KillTimer(dialog_, refreshTimer_);
    }
    refreshTimer_ = 0;
}

// Ends the dialog from within a handler, so this object stays alive and only the window goes. The
// grid and tooltips are released while their windows still exist, and dialog_ is cleared before
// DestroyWindow so that messages sent during destruction find no controls and the destructor does
// not destroy the window again.
void CQuilloryWindow::EndDialog(DialogEnd end) {
    end_ = end;
    ended_ = true;
    StopRefreshTimer();
    grid_.reset();
    toolTips_.reset();
    const HWND dialog = dialog_;
    dialog_ = nullptr;
    DestroyWindow(dialog);
}

void CQuilloryWindow::SetCommandEnabled(DialogCommand command, bool enabled,
                                        const std::string& reason) {
    const int id = ButtonIdOf(command);
    EnableWindow(Control(id), enabled);
    for (const ControlToolTip& tip : MainDialogToolTips()) {
        if (tip.id == id) {
            // The text is built each time from the fixed tip and the current reason, so an earlier
            // reason does not linger. The tooltips must exist by now, which is why OnInitDialog
            // creates them before the logic's set-up.
            toolTips_->SetText(id, CommandToolTip(tip.text, reason));
        }
    }
}

void CQuilloryWindow::SetTitle(const std::string& title) {
    SetWindowTextW(dialog_, WideFromUtf8(title).c_str());
}

void CQuilloryWindow::CopyToClipboard(const std::string& text) {
    const std::wstring wide = WideFromUtf8(text);
    // CF_UNICODETEXT needs its closing NUL, so one character is added: 3 characters take (3 + 1) *
    // 2 = 8 bytes.
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    // The clipboard takes only movable global memory. Until SetClipboardData succeeds the block
    // belongs to this method, so both failure paths below free it.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) {
        return;
    }
    std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
    GlobalUnlock(memory);
    if (!OpenClipboard(dialog_)) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    // The clipboard owns the memory once it took it.
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
        GlobalFree(memory);
    }
    CloseClipboard();
}

// No key shows the find bar in this window yet, so the logic never asks for it.
void CQuilloryWindow::ShowFindBar(bool /*shown*/) {}

WindowSize CQuilloryWindow::OuterSize() const {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (dialog_ == nullptr || !GetWindowPlacement(dialog_, &placement)) {
        return {};
    }
    // The normal position is the restored rectangle even while the window is maximised or
    // minimised, so those states do not change the reported size. Edges at 100 and 740 give a
    // width of 640.
    const RECT& normal = placement.rcNormalPosition;
    return {normal.right - normal.left, normal.bottom - normal.top};
}
