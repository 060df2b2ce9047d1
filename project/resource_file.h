#pragma once

#include <string>

#include "project/project_files.h"

struct ProjectContext;

/// The resource header that the project's help IDs come from: `given` (as given, relative to
/// the working folder) when not empty, else "resource.h" in the folder above the project
/// folder, where the application wizard puts the help folder, else in the project folder,
/// letter case as Windows sees it. Its name is relative to the project folder ("../resource.h")
/// or, when given, as given. Not found when none is there.
ProjectFile FindResourceFile(const ProjectContext& context, const std::string& given = {});
