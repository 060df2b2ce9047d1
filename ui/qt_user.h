#pragma once

#include "support/user_interface.h"

/// The user of the window: messages and questions in the toolkit's message box, titled
/// "Quillory" and owned by the window that is active when they are shown.
class CQtUser : public CUserInterface {
public:
    /// An OK button and no icon.
    void ShowMessage(const std::string& text) override;
    /// Yes and No, Yes being the default button as the platform's message box has it; Escape
    /// and closing the box answer No.
    bool AskYesNo(const std::string& text, QuestionIcon icon) override;
    /// Whether a window of this application is active, which is where the keyboard goes.
    bool HasFocus() const override;
};
