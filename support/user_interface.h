#pragma once

#include <string>

/// Whether a question is shown with the question icon.
enum class QuestionIcon { kNone, kShown };

/// What the logic may ask of the person in front of the tool. The dialog, the command-line tool
/// and the tests each implement it; nothing below the window layer ever touches a widget.
class CUserInterface {
public:
    virtual ~CUserInterface() = default;

    /// Shows the text with an OK button and no icon, and returns once the user has read it.
    virtual void ShowMessage(const std::string& text) = 0;
    /// Tells what the user should know and nothing failed for (a help-ID header made from the
    /// resource header in memory): a front that counts the messages as failures does not count
    /// this one. The window shows it as any message.
    virtual void ShowNotice(const std::string& text) { ShowMessage(text); }

    /// Asks a question with Yes and No buttons, with or without the question icon; true for Yes.
    virtual bool AskYesNo(const std::string& text, QuestionIcon icon) = 0;

    /// Whether some window of the application holds the keyboard focus.
    virtual bool HasFocus() const = 0;
};
