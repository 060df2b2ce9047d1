#pragma once

#include <deque>
#include <string>
#include <vector>

#include "support/user_interface.h"

/// A user for the window's tests: records every message and question (with whether it came
/// with the question icon), answers from a queue (No when it is empty), and counts how often
/// the refresh asked for the focus, which shows that the refresh timer ticks.
class CUiTestUser : public CUserInterface {
public:
    struct Question {
        std::string text;
        bool questionIcon = false;
    };

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool AskYesNo(const std::string& text, bool questionIcon) override {
        questions.push_back({text, questionIcon});
        if (answers.empty()) {
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool HasFocus() const override {
        ++focusQueries;
        return hasFocus;
    }

    std::vector<std::string> messages;
    std::vector<Question> questions;
    std::deque<bool> answers;
    bool hasFocus = true;
    mutable int focusQueries = 0;
};
