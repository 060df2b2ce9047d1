#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/help_project.h"
#include "testkit/recording_user.h"
#include "testkit/temp_folder.h"

/// A project "App" in a fresh folder, with a user that records what it is shown.
class ProjectFixture : public ::testing::Test {
protected:
    /// Opens App.hhp of the folder as if its path had been typed in.
    void Open() { project.Open(folder.File("App.hhp")); }
    /// Opens `name`.hhp of the folder while the folder holds no help-ID header and no page, so
    /// that the rows stay for the test to build; the opening's report of the missing header is
    /// dropped.
    void OpenWithoutHeader(const std::string& name) {
        project.Open(folder.File(name + ".hhp"));
        ASSERT_EQ(user.messages.size(), 1u);
        user.messages.clear();
    }
    /// The cells of a row, column 0 first.
    std::vector<std::string> Row(int row) const {
        std::vector<std::string> cells;
        for (int column = 0; column < project.Rows().ColumnCount(); ++column) {
            cells.push_back(project.Rows().CellText(row, column));
        }
        return cells;
    }
    /// One column of the rows below the header.
    std::vector<std::string> Column(int column) const {
        std::vector<std::string> cells;
        for (int row = 1; row < project.Rows().RowCount(); ++row) {
            cells.push_back(project.Rows().CellText(row, column));
        }
        return cells;
    }
    /// Writes a help-ID header whose dialog section holds `lines`.
    void WriteHeader(const std::vector<std::string>& lines) {
        std::string text = "// Generated Help Map file.\r\n\r\n// Dialogs (IDD_*) \r\n";
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        folder.Write("HTMLDefines.h", text);
    }

    CTempFolder folder;
    CRecordingUser user;
    CHelpProject project{user};
};
