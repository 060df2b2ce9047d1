/*
 * Searches the data rows as a ring, testing each at most once, help ID before file name, on the
 * decoded text.
 */
#include "dialog/row_find.h"

#include <algorithm>
#include <cctype>

#include "project/columns.h"
#include "project/row_table.h"
#include "support/display_text.h"

namespace {

char FoldedCase(char c) {
    // std::tolower is undefined for negative values other than EOF, hence the cast for bytes above
    // 127.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool HoldsIgnoringCase(const std::string& cell, const std::string& text, CodePage codePage) {
    // Only ASCII letters fold: a byte of a UTF-8 sequence never equals an ASCII letter.
    const std::string shown = DisplayUtf8(cell, codePage);
    return std::search(shown.begin(), shown.end(), text.begin(), text.end(), [](char a, char b) {
               return FoldedCase(a) == FoldedCase(b);
           }) != shown.end();
}

}  // namespace

int FindRow(const CRowTable& table, const std::string& text, int fromRow) {
    const int first = table.FixedRowCount();
    const int count = table.RowCount() - first;
    // std::search finds an empty pattern at the beginning of any non-empty cell, so an empty text
    // must stop here.
    if (text.empty() || count <= 0) {
        return -1;
    }
    const int start = fromRow >= first && fromRow < table.RowCount() ? fromRow - first : 0;
    for (int step = 0; step < count; ++step) {
        // With 2 fixed rows, 5 data rows and fromRow 5, start is 3 and the rows tried are 5, 6, 2,
        // 3, 4.
        const int row = first + (start + step) % count;
        if (HoldsIgnoringCase(table.CellText(row, kColumnDialogId), text,
                              table.CellCodePage(row, kColumnDialogId)) ||
            HoldsIgnoringCase(table.CellText(row, kColumnFileName), text,
                              table.CellCodePage(row, kColumnFileName))) {
            return row;
        }
    }
    return -1;
}
