#pragma once

// The edits of one page after another, each on the file the one before wrote: what the edits of
// many pages at once must equal. Header-only, because the kit's library links only
// quillory_support; whoever includes this links quillory_project.

#include <string>
#include <vector>

#include "project/contents_edit.h"
#include "project/line_list.h"
#include "project/project_file_edit.h"

/// The lines of a file holding bytes, as they are read from disk.
inline CLineList LinesOf(const std::string& bytes) {
    CLineList lines;
    lines.AppendFileLines(bytes);
    return lines;
}

/// What HTML Edit and then Add To Contents, page after page, each writing the file and the next
/// reading it again, leave of the project file's lines; after the first page the project is
/// pointed at contentsFileName, unless it is empty. Each page's edit is appended to edits.
inline CLineList ProjectOneAfterAnother(CLineList lines, const std::vector<ProjectPageEntry>& pages,
                                        const std::string& contentsFileName,
                                        std::vector<ProjectFileEdit>& edits) {
    bool first = true;
    for (const ProjectPageEntry& page : pages) {
        edits.push_back(
            EnterPageInProject(lines, page.helpId, page.fileName, page.alias, page.files));
        if (first && !contentsFileName.empty()) {
            PointProjectAtContentsFile(lines, contentsFileName);
        }
        first = false;
        lines = LinesOf(lines.FileBytes());
    }
    return lines;
}

/// What Add To Contents, page after page, each writing the contents file and the next reading it
/// again, leaves of the contents file's lines. Each page's edit is appended to edits.
inline CLineList ContentsOneAfterAnother(CLineList lines,
                                         const std::vector<ContentsPageEntry>& pages,
                                         std::vector<ContentsEdit>& edits) {
    for (const ContentsPageEntry& page : pages) {
        std::string title;
        edits.push_back(EnterPageInContents(
            lines, page.fileName, page.helpId, [&page] { return page.title; }, title));
        lines = LinesOf(lines.FileBytes());
    }
    return lines;
}
