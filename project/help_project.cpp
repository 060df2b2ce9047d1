// The project context: opening a project file and building the rows from its help-ID header.

#include "project/help_project.h"

#include <ctime>
#include <string_view>

#include "project/columns.h"
#include "project/line_list.h"
#include "project/page_name.h"
#include "support/file_status.h"
#include "support/path.h"

namespace {

constexpr std::string_view kDialogSectionMarker = "// Dialogs (IDD_*)";
constexpr std::string_view kDialogIdDefine = "#define HIDD_";

std::int64_t SystemClock() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace

CHelpProject::CHelpProject(CUserInterface& user) : user_(user), clock_(SystemClock) {
    SetUpTable();
}

void CHelpProject::SetUpTable() {
    rows_.SetColumnCount(kColumnCount);
    rows_.SetRowCount(1);
    rows_.SetFixedRowCount(1);
    for (int column = 0; column < kColumnCount; ++column) {
        rows_.SetCellText(0, column, std::string(kColumnHeaders[static_cast<std::size_t>(column)]));
    }
}

void CHelpProject::Open(const std::string& projectFilePath) {
    Open(projectFilePath, FolderOfFile(projectFilePath));
}

void CHelpProject::Open(const std::string& projectFilePath, const std::string& projectFolder) {
    projectFilePath_ = projectFilePath;
    projectFolder_ = projectFolder;
    projectName_ = SplitPath(projectFilePath_).name;
    // Widths the user gave the columns were for the rows of the project before.
    rows_.ForgetHandSizedColumns();
    LoadDialogIds();
}

void CHelpProject::TakeTypedProjectPath(const std::string& typedPath) {
    projectFilePath_ = typedPath;
    if (lastTypedPath_ == typedPath) {
        return;
    }
    Open(typedPath);
    lastTypedPath_ = typedPath;
}

std::string CHelpProject::ProjectFileInFolder() const {
    return JoinWithSeparator(projectFolder_, projectName_ + ".hhp");
}

std::string CHelpProject::ContentsFileInFolder() const {
    return JoinWithSeparator(projectFolder_, projectName_ + ".hhc");
}

void CHelpProject::LoadDialogIds() {
    rows_.SetRedraw(false, false);
    rows_.DeleteNonFixedRows();

    CLineList header;
    if (header.ReadLines(JoinWithSeparator(projectFolder_, "HTMLDefines.h"), user_)) {
        const int marker = header.FindSubstring(kDialogSectionMarker, 0);
        CLineList pieces;
        for (int line = marker < 0 ? header.Count() : marker + 1; line < header.Count(); ++line) {
            const std::string& text = header.At(line);
            if (text.compare(0, kDialogIdDefine.size(), kDialogIdDefine) != 0) {
                break;
            }
            // The help ID is exactly the second piece between blanks; a tab after it makes
            // the tab and the value part of the ID.
            pieces.Split(text, " ");
            const std::string& helpId = pieces.At(1);
            const int row = rows_.InsertRow(std::string(kDialogRowType));
            rows_.SetCellText(row, kColumnDialogId, helpId);
            const std::string pageName = PageFileName(helpId);
            if (FileExists(projectFolder_ + pageName)) {
                rows_.SetCellText(row, kColumnFileName, pageName);
            }
        }
    }

    rows_.AutoSizeColumns();
    rows_.SetRedraw(true, true);
    Refresh();
}
