#pragma once

#include <string>
#include <vector>

#include "support/user_interface.h"

/// A user that records every message and question, answers questions as told and has the
/// focus unless told otherwise.
class CRecordingUser : public CUserInterface {
public:
    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text, bool questionIcon) override;
    bool HasFocus() const override { return hasFocus; }

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    bool answer = false;
    bool hasFocus = true;
};
