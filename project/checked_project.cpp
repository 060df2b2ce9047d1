/*
 * Collects what a check needs from a project's files into one struct. The files are found first,
 * and the resource's help IDs are read before the header, because they stand in for a header that
 * was not found. Only a failed load of the project entries ends the work early with false.
 */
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
    std::string error;
    project.resource = ReadResourceHelpIds(context, error);
    if (!project.resource.read && !error.empty()) {
        errors += error + "\n";
    }
    error.clear();
    CLineList lines;
    std::string headerBytes;
    if (project.files.header.found &&
        ReadWholeFile(project.files.header.path, headerBytes, error)) {
        lines.AppendFileLines(headerBytes);
        project.header = ScanHelpIdHeader(lines.Lines());
        project.headerBytes = std::make_unique<const std::string>(std::move(headerBytes));
        HeaderLayout layout;
        // The layout views the bytes it is read from, so it is read from the block that project
        // owns, after the move, and not from the local string.
        if (ReadHeaderLayout(*project.headerBytes, layout)) {
            project.headerLayout = std::move(layout);
        }
    } else if (!project.files.header.found && project.resource.read) {
        lines.AppendFileLines(HeaderMadeInMemory(context, project.resource.helpIds.entries));
        project.header = ScanHelpIdHeader(lines.Lines());
        project.headerMadeInMemory = true;
    }
    std::string bytes;
    if (project.files.contents.found && ReadWholeFile(project.files.contents.path, bytes, error)) {
        project.contentsPages = ContentsLocalValues(bytes);
    }
    return true;
}
