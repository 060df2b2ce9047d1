#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "support/user_interface.h"

/// A user that records every message and question, so that a check can name the exact words;
/// answers each question from `answers` while it holds one, else with `answer`; and has the
/// focus unless told otherwise.
class CRecordingUser : public CUserInterface {
public:
    struct Question {
        std::string text;
        QuestionIcon icon = QuestionIcon::kNone;
    };

    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text, QuestionIcon icon) override;
    bool HasFocus() const override;

    /// How many messages and questions there were in all.
    std::size_t TimesTold() const { return messages.size() + questions.size(); }

    std::vector<std::string> messages;
    std::vector<Question> questions;
    /// The answers to the next questions, the first one first.
    std::deque<bool> answers;
    /// The answer once `answers` is used up.
    bool answer = false;
    bool hasFocus = true;
    /// How often the focus was asked for; the refresh asks at every tick.
    mutable int focusQueries = 0;
    /// Given each message and question text as it comes, for a program that shows them as well
    /// (a benchmark or a tool that runs without anyone to read a message box).
    std::function<void(const std::string& text)> echo;
};
