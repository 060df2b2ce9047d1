/*
 * Shows messages, notices and questions on standard error after running the caller's clearing
 * hook, and settles each question from the preset answer or the terminal.
 */
#include "cli/console_user.h"

#include <cstdio>
#include <iostream>

#include "cli/standard_output.h"
#include "support/terminal.h"

void CConsoleUser::ShowMessage(const std::string& text) {
    if (beforeEachMessage_) {
        beforeEachMessage_();
    }
    ++messagesShown_;
    PrintError(text + "\n");
}

// Leaves messagesShown_ alone, so unlike a message, a notice cannot turn RunCheck's status into
// kExitFileTrouble.
void CConsoleUser::ShowNotice(const std::string& text) {
    if (beforeEachMessage_) {
        beforeEachMessage_();
    }
    PrintError(text);
    std::fputc('\n', stderr);
}

bool CConsoleUser::AskYesNo(const std::string& text, QuestionIcon /*icon*/) {
    ShowMessage(text);
    switch (answers_) {
        case Answers::kYes:
            return true;
        case Answers::kNo:
            return false;
        case Answers::kAsk:
            break;
    }
    if (!IsTerminal(StandardStream::kInput)) {
        return false;
    }
    std::fputs("[y/N] ", stderr);
    std::string answer;
    // At end of input the answer stays empty, which counts as No.
    std::getline(std::cin, answer);
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes";
}
