#include "win32ui/about_box_win32.h"

#include <vector>

#include "resources/dialog_layouts.h"
#include "win32ui/dialog_template_win32.h"

namespace {

constexpr int kIconId = 129;

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    switch (message) {
        case WM_INITDIALOG: {
            const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconId));
            const HWND picture = GetWindow(dialog, GW_CHILD);
            if (icon != nullptr && picture != nullptr) {
                SendMessageW(picture, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
            }
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wParam));
            }
            return TRUE;
        case WM_CLOSE:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void ShowAboutBoxWin32(HWND owner) {
    const std::vector<DWORD> dialogTemplate = BuildDialogTemplate(
        AboutBoxTemplate(), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER);
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                            reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()), owner,
                            &AboutProc, 0);
}
