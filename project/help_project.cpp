#include "project/help_project.h"

#include <ctime>

#include "project/columns.h"
#include "support/path.h"

namespace {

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

void CHelpProject::TakeTypedProjectPath() {
    if (projectFilePath == lastProjectPath) {
        return;
    }
    OpenProject();
    lastProjectPath = projectFilePath;
}

void CHelpProject::OpenProject() {
    projectFolder = FolderOfFile(projectFilePath);
    projectName = SplitPath(projectFilePath).name;
    LoadDialogIds();
}
