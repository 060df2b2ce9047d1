/*
 * Turns grid rows and check findings into JSON text. Rows are gathered into one array and dumped
 * at once, while findings come out piece by piece, with `any_` carried from Item to End so that
 * the joined pieces form one valid array.
 */
#include "cli/json_output.h"

#include <string>

#include "cli/json_text.h"
#include "project/columns.h"
#include "project/grid_rows.h"
#include "project/row_table.h"
#include "support/display_text.h"

std::string RowsJson(const CRowTable& rows) {
    Json array = Json::array();
    // Starting after the fixed rows keeps the header out of the array.
    for (int row = rows.FixedRowCount(); row < rows.RowCount(); ++row) {
        Json object = Json::object();
        for (int column = 0; column < kColumnCount; ++column) {
            const std::string& cell = rows.CellText(row, column);
            const std::string key(ColumnJsonKey(column));
            if (IsFlagColumn(column)) {
                object[key] = FlagShown(rows.Facts(row), column);
            } else {
                object[key] = DisplayUtf8(cell, rows.CellCodePage(row, column));
            }
        }
        array.push_back(std::move(object));
    }
    return Dumped(array);
}

std::string CFindingsJson::Item(const Finding& finding) {
    const Json object = {
        {"kind", std::string(FindingKindName(finding.kind))},
        {"severity", std::string(SeverityName(SeverityOf(finding.kind)))},
        {"file", DisplayUtf8(finding.file)},
        {"line", finding.line > 0 ? Json(finding.line) : Json(nullptr)},
        {"subject", DisplayUtf8(finding.subject, codePage_)},
        {"message", DisplayUtf8(finding.message, codePage_)},
    };
    // The separator goes before an item because Item cannot know whether another follows. Its two
    // blanks indent the object's first line, which DumpedAt leaves unindented.
    std::string text = any_ ? ",\n  " : "[\n  ";
    any_ = true;
    return text + DumpedAt(object, "  ");
}

std::string CFindingsJson::End() const {
    // Item ends without a line feed, so the closing text brings its own; with no findings the
    // bracket was never opened and the whole array is written here.
    return any_ ? "\n]\n" : "[]\n";
}
