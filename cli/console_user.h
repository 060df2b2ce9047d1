#pragma once

#include <functional>

#include "support/user_interface.h"

/// The user of the command-line tool: messages and questions go to standard error, each
/// followed by a line feed, and the tool always counts as having the focus.
class CConsoleUser : public CUserInterface {
public:
    /// How questions are answered.
    enum class Answers { kAsk, kYes, kNo };

    explicit CConsoleUser(Answers answers = Answers::kAsk) : answers_(answers) {}

    void ShowMessage(const std::string& text) override;
    void ShowNotice(const std::string& text) override;
    /// Answers as told; when told to ask, reads the answer from the terminal, and takes No when
    /// standard input is not a terminal.
    bool AskYesNo(const std::string& text, QuestionIcon icon) override;
    bool HasFocus() const override { return true; }

    /// How many messages and questions have been shown so far.
    int MessagesShown() const { return messagesShown_; }

    /// Has `clear` called before each message and question, so that one starts its own line
    /// (a progress line is taken away first); an empty function ends it.
    void SetBeforeEachMessage(std::function<void()> clear) {
        beforeEachMessage_ = std::move(clear);
    }

private:
    Answers answers_;
    std::function<void()> beforeEachMessage_;
    int messagesShown_ = 0;
};
