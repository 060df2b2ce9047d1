/*
 * Rebuilds the grid's rows from the dialog section of HTMLDefines.h, one row for each help ID
 * there, with its page's name when that file exists. The old rows go first, so a header that
 * cannot be read leaves the grid with its fixed rows only. Redrawing is off while rows go in and
 * is turned on again on either path.
 */
#include <string_view>

#include "project/columns.h"
#include "project/help_project.h"
#include "project/line_list.h"
#include "project/page_name.h"
#include "support/file_status.h"
#include "support/path.h"

namespace {

constexpr std::string_view kDialogSectionMarker = "// Dialogs (IDD_*)";
constexpr std::string_view kDialogIdDefine = "#define HIDD_";

}  // namespace

void CHelpProject::LoadDialogIds() {
    rows_.SetRedraw(false, false);
    rows_.DeleteNonFixedRows();

    CLineList header;
    if (header.ReadLines(JoinWithSeparator(projectFolder, "HTMLDefines.h"), user_)) {
        const int marker = header.FindSubstring(kDialogSectionMarker, 0);
        CLineList pieces;
        // Without a marker the loop starts at the line count and adds no rows.
        for (int line = marker < 0 ? header.Count() : marker + 1; line < header.Count(); ++line) {
            const std::string& text = header.At(line);
            if (text.compare(0, kDialogIdDefine.size(), kDialogIdDefine) != 0) {
                break;
            }
            // The help ID is exactly the second piece between blanks; a tab after it makes
            // the tab and the value part of the ID.
            pieces.Split(text, " ");
            // The prefix tested above holds a blank after "#define", so a second piece exists.
            const std::string& helpId = pieces.At(1);
            const int row = rows_.InsertRow(std::string(kDialogRowType));
            rows_.SetCellText(row, kColumnDialogId, helpId);
            const std::string pageName = PageFileName(helpId);
            // The names are joined without a separator, so projectFolder has to end with one.
            if (FileExists(projectFolder + pageName)) {
                rows_.SetCellText(row, kColumnFileName, pageName);
            }
        }
    }

    rows_.AutoSizeColumns();
    rows_.SetRedraw(true, true);
    OnTimer(0);
}
