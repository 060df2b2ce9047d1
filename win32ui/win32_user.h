#pragma once

#include <windows.h>

#include "support/user_interface.h"

/// The user of the Windows window: messages and questions in the system's message box, titled
/// "Quillory" and owned by the main dialog while it exists.
class CWin32User : public CUserInterface {
public:
    /// The window that owns the message boxes; none before the dialog exists.
    void SetOwner(HWND owner) { owner_ = owner; }

    /// An OK button and no icon.
    void ShowMessage(const std::string& text) override;
    /// Yes and No, Yes the default button; the question icon when asked for.
    bool AskYesNo(const std::string& text, QuestionIcon icon) override;
    /// Whether a window of this thread holds the keyboard focus (GetFocus).
    bool HasFocus() const override;

private:
    HWND owner_ = nullptr;
};
