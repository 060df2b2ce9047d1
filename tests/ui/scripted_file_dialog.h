#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/vell_file_dialog.h"

/// Puts a script in place of the system's file dialog for as long as it lives: each run takes
/// the next answer (a path, or nothing for a cancel; a cancel when the script is used up) and
/// records the folder the dialog would have started in and its filter.
class CScriptedFileDialog {
public:
    CScriptedFileDialog() {
        CVellFileDialog::SetChooser(
            [this](const std::string& startFolder, const std::string& filter) {
                startFolders.push_back(startFolder);
                filters.push_back(filter);
                if (answers.empty()) {
                    return std::optional<std::string>();
                }
                std::optional<std::string> answer = answers.front();
                answers.pop_front();
                return answer;
            });
    }
    ~CScriptedFileDialog() { CVellFileDialog::SetChooser({}); }
    CScriptedFileDialog(const CScriptedFileDialog&) = delete;
    CScriptedFileDialog& operator=(const CScriptedFileDialog&) = delete;

    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> startFolders;
    std::vector<std::string> filters;
};
