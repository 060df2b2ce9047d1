/*
 * Records shown texts in call order and answers questions with a preset value.
 */
#include "tests/recording_user.h"

void CRecordingUser::ShowMessage(const std::string& text) {
    messages.push_back(text);
}

bool CRecordingUser::AskYesNo(const std::string& text, bool /*questionIcon*/) {
    questions.push_back(text);
    return answer;
}
