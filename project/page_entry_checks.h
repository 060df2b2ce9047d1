#pragma once

#include <string>
#include <vector>

#include "project/project_file_edit.h"

class CLineList;
class CUserInterface;
struct DiskSpelling;
struct ProjectContext;

// What HTML Edit and fix both make sure of before a page is written or entered. Each check that
// fails tells the user why.

/// Whether a project is open.
bool IsProjectOpen(const ProjectContext& context, CUserInterface& user);

/// Whether `fileName` (in the system's form, support/name_form.h) fits on one line of the
/// project file and the contents file, and they can hold it (NameInProjectFiles).
bool CanBeListed(const std::string& fileName, CUserInterface& user);

/// Whether the page `pageName` of a help ID lies in the project folder `folder` itself.
bool PageFitsInFolder(const std::string& folder, const std::string& pageName, CUserInterface& user);

/// Whether the page `pageName`, found on disk as `found`, is to be written from the template
/// rather than taken as it is. Tells no one.
bool PageToBeMade(const DiskSpelling& found, const std::string& pageName);

/// What to do with the alias of each of `pages` that no line of the project file of `project`
/// names yet (or that is entered with FilesEntry::kPresent), into its `alias`, as HTML Edit
/// entering them one after another in the file as read would: asks before an alias line of the
/// project file is changed, and tells when the alias stands in a file the project file includes
/// (read from `context`'s folder).
void ChooseAliasChanges(const CLineList& project, const ProjectContext& context,
                        CUserInterface& user, std::vector<ProjectPageEntry>& pages);
