#include "win32ui/tool_tips_win32.h"

#include <commctrl.h>

#include <vector>

#include "support/wide_text_win32.h"

CToolTipsWin32::~CToolTipsWin32() {
    if (tips_ != nullptr) {
        DestroyWindow(tips_);
    }
}

bool CToolTipsWin32::Create(HWND dialog, int maxWidth, int showMilliseconds) {
    dialog_ = dialog;
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (tips_ == nullptr) {
        return false;
    }
    SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, maxWidth);
    SendMessageW(tips_, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(showMilliseconds, 0));
    return true;
}

TOOLINFOW CToolTipsWin32::ToolOf(int id) const {
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = dialog_;
    tool.uId = static_cast<UINT_PTR>(id);
    const HWND control = GetDlgItem(dialog_, id);
    if (control != nullptr) {
        GetWindowRect(control, &tool.rect);
        MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&tool.rect), 2);
    }
    return tool;
}

void CToolTipsWin32::SetText(int id, const std::string& text) {
    if (tips_ == nullptr) {
        return;
    }
    TOOLINFOW known = ToolOf(id);
    const bool exists =
        SendMessageW(tips_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&known)) != 0;
    std::wstring wide = WideFromUtf8(text);
    TOOLINFOW tool = ToolOf(id);
    tool.lpszText = wide.data();
    SendMessageW(tips_, exists ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0,
                 reinterpret_cast<LPARAM>(&tool));
}

std::string CToolTipsWin32::Text(int id) const {
    if (tips_ == nullptr) {
        return {};
    }
    TOOLINFOW tool = ToolOf(id);
    if (SendMessageW(tips_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)) == 0) {
        return {};
    }
    // TTM_GETTEXTW gives no length: the buffer is made larger until the text leaves room.
    std::vector<wchar_t> text(256);
    for (;;) {
        tool.lpszText = text.data();
        SendMessageW(tips_, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
        const std::wstring got(text.data());
        if (got.size() + 1 < text.size()) {
            return Utf8FromWide(got);
        }
        text.assign(text.size() * 2, L'\0');
    }
}

void CToolTipsWin32::FollowControls() {
    if (tips_ == nullptr) {
        return;
    }
    const int count = static_cast<int>(SendMessageW(tips_, TTM_GETTOOLCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        if (SendMessageW(tips_, TTM_ENUMTOOLSW, index, reinterpret_cast<LPARAM>(&tool)) != 0) {
            TOOLINFOW placed = ToolOf(static_cast<int>(tool.uId));
            SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&placed));
        }
    }
}
