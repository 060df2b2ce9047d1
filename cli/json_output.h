#pragma once

#include <string>

#include "project/project_check.h"
#include "support/code_page.h"

class CRowTable;

/// The rows below the header as a JSON array: one object a row with its cells in the grid's
/// order, each under its column's JSON key ("type", "dialogId" and so on: ColumnJsonKey); a
/// text decoded as the window decodes it (by the table's TextCodePage), a flag true where the cell
/// holds "Y".
std::string RowsJson(const CRowTable& rows);

/// Writes findings as a JSON array one at a time, so that none need be held: one object a
/// finding with "kind" (its short name), "severity" ("error" or "warning"), "file", "line" (a
/// number, or null where no line should change), "subject" and "message", texts decoded as the
/// window decodes them. The pieces joined are the text that nlohmann's dump with an indent of
/// 2 gives the whole array.
class CFindingsJson {
public:
    /// Subjects and messages are decoded for `codePage`, the project file's (DisplayUtf8); a
    /// file's path is a name of the system's.
    explicit CFindingsJson(CodePage codePage = kNoCodePage) : codePage_(codePage) {}

    /// The text that adds `finding` to the array.
    std::string Item(const Finding& finding);
    /// The text that ends the array.
    std::string End() const;

private:
    CodePage codePage_;
    bool any_ = false;
};
