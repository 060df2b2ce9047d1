/*
 * Checks the order of fallbacks by which AccessibleRowName names a row: help ID, then file name,
 * then a removed-page note followed by the title if there is one.
 */
#include "dialog/row_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/columns.h"
#include "project/row_table.h"

namespace {

TEST(RowNameTest, ARowGoesByItsHelpIdElseItsPageElseItsTitle) {
    struct Case {
        const char* label;
        std::string helpId;
        std::string fileName;
        std::string title;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a help ID with its page", "HIDD_OPTIONS", "OPTIONS.htm", "Options", "HIDD_OPTIONS"},
        {"a help ID without a page", "HIDD_PRINT_SETUP", "", "", "HIDD_PRINT_SETUP"},
        {"a page", "", "Glossary.html", "Glossary", "Glossary.html"},
        {"a page that was deleted", "", "", "Glossary", "(page removed) Glossary"},
        {"a page without a title that was deleted", "", "", "", "(page removed)"},
    };
    CRowTable table;
    table.SetColumnCount(kColumnCount);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The one-row table is reused for each case, so all three cells are written even when
        // empty; a help ID left from the case before would otherwise win. There is no header here,
        // hence row 0.
        table.SetRowCount(1);
        table.SetCellText(0, kColumnDialogId, c.helpId);
        table.SetCellText(0, kColumnFileName, c.fileName);
        table.SetCellText(0, kColumnPageTitle, c.title);
        EXPECT_EQ(AccessibleRowName(table, 0), c.expected);
    }
}

}  // namespace
