#include "cli/console_user.h"

#include <cstdio>

void CConsoleUser::ShowMessage(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

bool CConsoleUser::AskYesNo(const std::string& text, bool /*questionIcon*/) {
    ShowMessage(text);
    return false;
}
