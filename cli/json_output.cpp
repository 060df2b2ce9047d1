#include "cli/json_output.h"

#include <string>

#include <nlohmann/json.hpp>

#include "project/columns.h"
#include "project/grid_rows.h"
#include "project/row_table.h"
#include "support/display_text.h"

namespace {

// Ordered, so that the keys come in the order of the grid's columns.
using Json = nlohmann::ordered_json;

std::string Dumped(const Json& json) {
    // Every text has gone through DisplayUtf8, so nothing is replaced; the handler only keeps a
    // broken text from ever throwing.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
}

}  // namespace

std::string RowsJson(const CRowTable& rows) {
    Json array = Json::array();
    for (int row = rows.FixedRowCount(); row < rows.RowCount(); ++row) {
        Json object = Json::object();
        for (int column = 0; column < kColumnCount; ++column) {
            const std::string& cell = rows.CellText(row, column);
            const std::string key(ColumnJsonKey(column));
            if (IsFlagColumn(column)) {
                object[key] = FlagShown(rows.Facts(row), column);
            } else {
                object[key] = DisplayUtf8(cell);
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
        {"subject", DisplayUtf8(finding.subject)},
        {"message", DisplayUtf8(finding.message)},
    };
    // The object as it stands inside the array: each of its lines indented once more.
    std::string text = any_ ? ",\n  " : "[\n  ";
    any_ = true;
    const std::string dumped = Dumped(object);
    for (std::size_t at = 0; at + 1 < dumped.size(); ++at) {
        text += dumped[at];
        if (dumped[at] == '\n') {
            text += "  ";
        }
    }
    return text;
}

std::string CFindingsJson::End() const {
    return any_ ? "\n]\n" : "[]\n";
}
