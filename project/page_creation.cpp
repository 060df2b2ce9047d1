#include "project/columns.h"
#include "project/help_project.h"
#include "project/line_list.h"
#include "project/page_name.h"
#include "resources/messages.h"
#include "resources/string_table.h"
#include "support/file_status.h"
#include "support/path.h"
#include "support/text.h"
#include "support/user_interface.h"

void CHelpProject::OnHtmlEdit() {
    const CellId focus = rows_.FocusCell();
    if (focus.row < 0 || focus.column < 0) {
        return;
    }
    if (rows_.CellText(focus.row, kColumnFileName).empty()) {
        if (!CreatePage(focus.row)) {
            return;
        }
    } else if (rows_.CellText(focus.row, kColumnInProject).empty() &&
               user_.AskYesNo(std::string(kAskAddPageToProject), false)) {
        RegisterPage({}, rows_.CellText(focus.row, kColumnFileName));
    }
    RunVerb("\"" + projectFolder + rows_.CellText(focus.row, kColumnFileName) + "\"", "edit");
}

bool CHelpProject::CreatePage(int row) {
    const std::string helpId = rows_.CellText(row, kColumnDialogId);
    // A "Page" row whose file has gone has no help ID to make a page for.
    if (helpId.empty()) {
        return false;
    }
    const std::string pageName = PageFileName(helpId);
    const std::string pagePath = projectFolder + pageName;
    // A page made outside the tool since the rows were built is kept as it is, never emptied.
    if (!FileExists(pagePath)) {
        std::string page(CResourceText(kStringPageTemplate).text);
        ReplaceAll(page, "<ID>", helpId);
        ReplaceAll(page, "<CSS>", SplitPath(styleSheetPath).name + ".css");
        CLineList lines;
        lines.Split(page, "\n");
        if (!lines.WriteLines(pagePath, user_)) {
            return false;
        }
    }
    rows_.SetCellText(row, kColumnFileName, pageName);
    RegisterPage(helpId, pageName);
    return true;
}

void CHelpProject::RunVerb(const std::string& command, const std::string& verb) {
    if (runVerb_) {
        runVerb_(command, verb);
    } else {
        CCommandRunner(command, 0, 1, verb, user_, programs_);
    }
}
