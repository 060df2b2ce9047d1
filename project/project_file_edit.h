#pragma once

#include <string>

class CLineList;

/// What entering a page in a project file's lines did.
enum class ProjectFileEdit {
    kEntered,        ///< the page's entries were inserted
    kAlreadyListed,  ///< some line already is the file name: nothing changed
};

/// Enters `fileName` in the lines of a project file: directly below the first line holding
/// "[FILES]" and, when `helpId` is not empty, the alias line "`helpId` = `fileName`" directly
/// below the first line holding "[ALIAS]"; a header that no line holds is added at the end
/// first. Nothing changes when some line is the file name as a whole.
ProjectFileEdit EnterPageInProject(CLineList& lines, const std::string& helpId,
                                   const std::string& fileName);

/// Points the lines of a project file at the contents file `contentsFileName`: the first line
/// holding "Contents file=" becomes "Contents file=" and the name; without one, that line goes
/// directly below the line "[OPTIONS]", and without that line both go first.
void PointProjectAtContentsFile(CLineList& lines, const std::string& contentsFileName);
