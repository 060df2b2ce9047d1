#pragma once

#include <array>
#include <cassert>
#include <string_view>

#include "support/enum_table.h"

/// The columns of the row table.
enum Column : int {
    kColumnType = 0,
    kColumnDialogId = 1,
    kColumnFileName = 2,
    kColumnPageTitle = 3,
    kColumnDate = 4,
    kColumnTime = 5,
    kColumnInProject = 6,
    kColumnInContents = 7,
    kColumnCount  ///< not a column: how many there are
};

/// What the grid and the JSON output show of a column.
struct ColumnFacts {
    Column column;
    std::string_view header;   ///< its text in the header row
    std::string_view jsonKey;  ///< the key of its cell in the JSON of `rows --json`
    bool flag;                 ///< "Y" or empty, given in JSON as true or false
};

/// One row a column, in the order of the columns.
inline constexpr std::array<ColumnFacts, kColumnCount> kColumns = {{
    {kColumnType, "Type", "type", false},
    {kColumnDialogId, "Dialog ID", "dialogId", false},
    {kColumnFileName, "Filename", "fileName", false},
    {kColumnPageTitle, "Page title", "pageTitle", false},
    {kColumnDate, "Date", "date", false},
    {kColumnTime, "Time", "time", false},
    {kColumnInProject, "HHP?", "inProject", true},
    {kColumnInContents, "HHC?", "inContents", true},
}};
static_assert(IsIndexedByKey(kColumns, &ColumnFacts::column), "one row a column, in order");

/// The row of `column`, which is one of the grid's columns.
constexpr const ColumnFacts& FactsOfColumn(int column) {
    assert(column >= 0 && column < kColumnCount);
    return kColumns[static_cast<std::size_t>(column)];
}

/// The text of `column` in the header row.
constexpr std::string_view ColumnHeader(int column) {
    return FactsOfColumn(column).header;
}

/// The key of `column`'s cell in the JSON of the rows.
constexpr std::string_view ColumnJsonKey(int column) {
    return FactsOfColumn(column).jsonKey;
}

/// Whether `column` holds a flag ("Y" where the file names the page) rather than a text.
constexpr bool IsFlagColumn(int column) {
    return FactsOfColumn(column).flag;
}

/// Column 0 of a row made for a help ID of the header.
inline constexpr std::string_view kDialogRowType = "Dialog";
/// Column 0 of a row made for another page of the project folder.
inline constexpr std::string_view kPageRowType = "Page";
/// A flag cell whose file names the page.
inline constexpr std::string_view kFlagFound = "Y";
