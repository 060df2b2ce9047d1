/*
 * Records each text before echoing it, so the echo callback already finds it in the list.
 */
#include "testkit/recording_user.h"

void CRecordingUser::ShowMessage(const std::string& text) {
    messages.push_back(text);
    if (echo) {
        echo(text);
    }
}

bool CRecordingUser::AskYesNo(const std::string& text, QuestionIcon icon) {
    questions.push_back({text, icon});
    if (echo) {
        echo(text);
    }
    // With `answers` {true} and `answer` false, two questions get true, then false.
    if (answers.empty()) {
        return answer;
    }
    const bool next = answers.front();
    answers.pop_front();
    return next;
}

bool CRecordingUser::HasFocus() const {
    ++focusQueries;
    return hasFocus;
}
