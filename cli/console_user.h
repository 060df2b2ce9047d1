#pragma once

#include "support/user_interface.h"

/// The user of the command-line tool: messages go to standard error, each followed by a line
/// feed; the tool always counts as having the focus.
class CConsoleUser : public CUserInterface {
public:
    void ShowMessage(const std::string& text) override;
    /// No one is there to answer: every question is answered No.
    bool AskYesNo(const std::string& text, bool questionIcon) override;
    bool HasFocus() const override { return true; }
};
