#include <cerrno>

#include "project/columns.h"
#include "project/help_project.h"
#include "project/line_list.h"
#include "project/page_name.h"
#include "resources/messages.h"
#include "resources/string_table.h"
#include "support/command_runner.h"
#include "support/file_error.h"
#include "support/file_status.h"
#include "support/path.h"
#include "support/text.h"
#include "support/user_interface.h"

namespace {

/// Whether `command` is one path in double quotes that the command runner hands on as it is.
bool IsWholeQuotedPath(const std::string& command) {
    if (command.size() < 2 || command.front() != '"' || command.back() != '"') {
        return false;
    }
    const std::string path = command.substr(1, command.size() - 2);
    // With every folder empty, any token in the path changes it.
    return path.find('"') == std::string::npos && ExpandTokens(path, CommandFolders{}) == path;
}

}  // namespace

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
    // A help ID is a C name, so a separator in one comes from a damaged or hostile header: its
    // page would be written outside the project folder, or into a folder the project does not
    // know.
    if (pageName.find(kPathSeparator) != std::string::npos) {
        user_.ShowMessage(DescribeFileError(pagePath, EINVAL));
        return false;
    }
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
    // A Windows file name holds neither double quotes nor angle brackets, so there a quoted
    // path reached the program whole. Here the runner would end the path at a quote inside it,
    // handing the rest of the name to the program as arguments of its own, or put a folder in
    // for a token: another file would be opened, or the name would choose the arguments.
    if (!IsWholeQuotedPath(command)) {
        user_.ShowMessage(FormatLastError(std::string(kCommandFailed), EINVAL) + "\r\n\r\n" +
                          command);
        return;
    }
    if (runVerb_) {
        runVerb_(command, verb);
    } else {
        CCommandRunner(command, 0, 1, verb, user_, programs_);
    }
}
