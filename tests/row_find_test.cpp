/*
 * Checks which row index FindRow returns for a search text and a start row, with -1 for no match.
 * Fill builds the table in memory with a fixed header as row 0, so the first pair it is given
 * lands in row 1 and the expected indexes count the header.
 */
#include "dialog/row_find.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/columns.h"
#include "project/row_table.h"

namespace {

/// A grid's table: the header row, then one row for each (help ID, file name).
void Fill(CRowTable& table, const std::vector<std::pair<std::string, std::string>>& rows) {
    table.SetColumnCount(kColumnCount);
    table.SetRowCount(1);
    table.SetFixedRowCount(1);
    for (const auto& [helpId, fileName] : rows) {
        const int row = table.InsertRow(helpId.empty() ? "Page" : "Dialog");
        table.SetCellText(row, kColumnDialogId, helpId);
        table.SetCellText(row, kColumnFileName, fileName);
        // The same words stand in each title, so a search that also looked at the title column
        // would return a row for "title" instead of -1.
        table.SetCellText(row, kColumnPageTitle, "options in the title only");
    }
}

TEST(RowFindTest, TheNextRowFromTheStartThatHoldsTheTextInItsHelpIdOrFileName) {
    CRowTable table;
    Fill(table, {{"HIDD_ABOUTBOX", "ABOUTBOX.htm"},
                 {"HIDD_OPTIONS", "OPTIONS.htm"},
                 {"", "Glossary.html"},
                 {"", "Caf\xe9.htm"},  // Windows-1252, as a page made on Windows may be named
                 {"HIDD_PRINT_SETUP", ""}});
    struct Case {
        const char* label;
        std::string text;
        int fromRow;
        int expected;
    };
    // The search wraps: "ABOUT" from row 3 passes rows 3 to 5, starts over at row 1 and matches
    // there. A start of 99 lies past the last row, 5, and is taken as row 1.
    const std::vector<Case> cases = {
        {"a help ID", "HIDD_OPTIONS", 1, 2},
        {"the start row itself", "OPTIONS", 2, 2},
        {"round from the first", "ABOUT", 3, 1},
        {"a file name without a help ID", "gloss", 1, 3},
        {"letter case of ASCII letters ignored", "hidd_print", 1, 5},
        {"as shown: the file name decoded", "Caf\xc3\xa9", 1, 4},
        {"not in the title", "title", 1, -1},
        {"nowhere", "HIDD_NONE", 1, -1},
        {"an empty text", "", 1, -1},
        {"a start outside the rows starts at the first", "HIDD_", 99, 1},
        {"the header row is no data row", "Dialog ID", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(FindRow(table, c.text, c.fromRow), c.expected);
    }
}

TEST(RowFindTest, ATableWithoutDataRowsHasNothingToFind) {
    CRowTable table;
    Fill(table, {});
    EXPECT_EQ(FindRow(table, "HIDD_", 1), -1);
}

}  // namespace
