#include "win32ui/win32_user.h"

#include "resources/window_texts.h"
#include "support/wide_text_win32.h"

void CWin32User::ShowMessage(const std::string& text) {
    MessageBoxW(owner_, WideFromUtf8(text).c_str(), WideFromUtf8(kAppTitle).c_str(), MB_OK);
}

bool CWin32User::AskYesNo(const std::string& text, QuestionIcon icon) {
    const UINT type = MB_YESNO | (icon == QuestionIcon::kShown ? MB_ICONQUESTION : 0);
    return MessageBoxW(owner_, WideFromUtf8(text).c_str(), WideFromUtf8(kAppTitle).c_str(), type) ==
           IDYES;
}

bool CWin32User::HasFocus() const {
    return GetFocus() != nullptr;
}
