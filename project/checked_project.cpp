#include "project/checked_project.h"

#include "project/line_list.h"
#include "project/page_names.h"
#include "project/project_context.h"
#include "support/file_io.h"

bool ReadCheckedProject(const ProjectContext& context, CheckedProject& project,
                        std::string& errors) {
    project.files = FindProjectFiles(context);
    if (!LoadProjectEntries(context.folder, project.files.project.name, project.entries, errors)) {
        return false;
    }
    CLineList lines;
    std::string error;
    if (project.files.header.found && lines.ReadLines(project.files.header.path, error)) {
        project.header = ScanHelpIdHeader(lines.Lines());
    }
    std::string bytes;
    if (project.files.contents.found && ReadWholeFile(project.files.contents.path, bytes, error)) {
        project.contentsPages = ContentsLocalValues(bytes);
    }
    return true;
}
