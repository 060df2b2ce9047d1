// The JSON output of quillory-cli: RowsJson and FindingsJson on arbitrary cell and finding
// texts. Whatever the bytes, a script must get valid JSON that gives back every text as the
// window decodes it, and every flag as its cell says, and a terminal that shows the document
// or the texts themselves must find no control in them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/json_output.h"
#include "fuzz/fuzz_checks.h"
#include "project/columns.h"
#include "project/grid_rows.h"
#include "project/project_check.h"
#include "project/row_table.h"
#include "support/display_text.h"

namespace {

using Json = nlohmann::ordered_json;

/// The cells of one row and the texts of one finding, cut from the input.
constexpr std::size_t kFieldCount = kColumnCount + 3;

/// The output parsed, after checking that it is one JSON array and a line end.
Json ParsedArray(const std::string& output) {
    Require(!output.empty() && output.back() == '\n', "the output ends with a line end");
    Require(Json::accept(output), "the output is valid JSON");
    Require(!HoldsTerminalControl(output), "the output escapes every control, on a terminal too");
    const Json parsed = Json::parse(output);
    Require(parsed.is_array(), "the output is an array");
    return parsed;
}

/// The member `key` of `object`, which must have it.
const Json& Member(const Json& object, const char* key) {
    Require(object.contains(key), "an object has each of its keys");
    return object.at(key);
}

/// A text of the output: the bytes as the window shows them, nothing lost or added. A terminal
/// is shown the same text but for its controls.
void RequireText(const Json& value, std::string_view bytes) {
    Require(value.is_string() && value.get<std::string>() == DisplayUtf8(bytes),
            "a text decodes to the bytes as the window shows them");
    const std::string shown = TerminalText(bytes);
    Require(!HoldsTerminalControl(shown) && shown.find('\n') == std::string::npos,
            "a terminal is shown no control");
    Require(HoldsTerminalControl(DisplayUtf8(bytes)) ||
                DisplayUtf8(bytes).find('\n') != std::string::npos || shown == DisplayUtf8(bytes),
            "a text without a control is shown on a terminal as it is");
}

/// Two rows below a header: the cells in the order given, and the same cells reversed, so
/// that every text stands in every column.
void CheckRows(const std::vector<std::string>& fields) {
    CRowTable rows;
    rows.SetColumnCount(kColumnCount);
    rows.SetRowCount(3);
    rows.SetFixedRowCount(1);
    for (int column = 0; column < kColumnCount; ++column) {
        rows.SetCellText(0, column, std::string(ColumnHeader(column)));
        rows.SetCellText(1, column, fields[static_cast<std::size_t>(column)]);
        rows.SetCellText(2, column, fields[static_cast<std::size_t>(kColumnCount - 1 - column)]);
    }
    // The flags come from the rows' facts, which the fuzzed fields set as a refresh would.
    for (int row = 1; row <= 2; ++row) {
        rows.SetFacts(row,
                      RowFacts{RowKind::kNone, rows.CellText(row, kColumnInProject) == kFlagFound,
                               rows.CellText(row, kColumnInContents) == kFlagFound});
    }
    const Json parsed = ParsedArray(RowsJson(rows));
    Require(parsed.size() == 2, "one object a row below the header");
    for (int row = 1; row <= 2; ++row) {
        const Json& object = parsed[static_cast<std::size_t>(row - 1)];
        Require(object.is_object() && object.size() == kColumns.size(),
                "a row is an object of its cells, one a column");
        int column = 0;
        for (const auto& item : object.items()) {
            Require(item.key() == ColumnJsonKey(column), "the cells come in the grid's order");
            const std::string& cell = rows.CellText(row, column);
            if (IsFlagColumn(column)) {
                Require(item.value().is_boolean() &&
                            item.value().get<bool>() == FlagShown(rows.Facts(row), column),
                        "a flag is true exactly where the row's facts hold it");
            } else {
                RequireText(item.value(), cell);
            }
            ++column;
        }
    }
}

/// Two findings of a kind the input chooses, one with a line and one without: the texts in the
/// order given, and rotated; written one at a time, as check streams them.
void CheckFindings(const std::vector<std::string>& fields, std::uint8_t choice) {
    const FindingKind kind = kFindingKinds[choice % kFindingKinds.size()].kind;
    const std::string& a = fields[kColumnCount];
    const std::string& b = fields[kColumnCount + 1];
    const std::string& c = fields[kColumnCount + 2];
    const std::vector<Finding> findings = {{kind, a, choice + 1, b, c}, {kind, b, 0, c, a}};
    CFindingsJson json;
    std::string text;
    for (const Finding& finding : findings) {
        text += json.Item(finding);
    }
    const Json parsed = ParsedArray(text + json.End());
    Require(parsed.size() == findings.size(), "one object a finding");
    for (std::size_t index = 0; index < findings.size(); ++index) {
        const Json& object = parsed[index];
        const Finding& finding = findings[index];
        Require(object.is_object() && object.size() == 6, "a finding has its 6 members");
        Require(Member(object, "kind") == FindingKindName(finding.kind),
                "the kind is its short name");
        Require(Member(object, "severity") == SeverityName(SeverityOf(finding.kind)),
                "the severity is the kind's");
        Require(finding.line > 0 ? Member(object, "line") == finding.line
                                 : Member(object, "line").is_null(),
                "the line is its number, or null without one");
        RequireText(Member(object, "file"), finding.file);
        RequireText(Member(object, "subject"), finding.subject);
        RequireText(Member(object, "message"), finding.message);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> fields = SplitFields(InputText(data, size), kFieldCount);
    CheckRows(fields);
    CheckFindings(fields, size == 0 ? 0 : data[size - 1]);
    return 0;
}
