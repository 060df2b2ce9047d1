#pragma once

#include "support/user_interface.h"

/// The user of the command-line tool: messages and questions go to standard error, each
/// followed by a line feed, and the tool always counts as having the focus.
class CConsoleUser : public CUserInterface {
public:
    /// How questions are answered.
    enum class Answers { kAsk, kYes, kNo };

    explicit CConsoleUser(Answers answers = Answers::kAsk) : answers_(answers) {}

    void ShowMessage(const std::string& text) override;
    /// Answers as told; when told to ask, reads the answer from the terminal, and takes No when
    /// standard input is not a terminal.
    bool AskYesNo(const std::string& text, bool questionIcon) override;
    bool HasFocus() const override { return true; }

    /// How many messages and questions have been shown so far.
    int MessagesShown() const { return messagesShown_; }

private:
    Answers answers_;
    int messagesShown_ = 0;
};
