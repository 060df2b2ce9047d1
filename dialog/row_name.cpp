/*
 * Names a row by its first cell that is not empty, falling back to a fixed text plus the title.
 */
#include "dialog/row_name.h"

#include "project/columns.h"
#include "project/row_table.h"
#include "resources/window_texts.h"

std::string AccessibleRowName(const CRowTable& table, int row) {
    for (const int column : {kColumnDialogId, kColumnFileName}) {
        if (!table.CellText(row, column).empty()) {
            return table.CellText(row, column);
        }
    }
    std::string name(kRowPageRemoved);
    const std::string& title = table.CellText(row, kColumnPageTitle);
    // Without a title no separating space is added.
    if (!title.empty()) {
        name += ' ' + title;
    }
    return name;
}
