#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "project/help_id_header.h"
#include "project/project_entries.h"
#include "project/project_files.h"
#include "project/resource_header.h"

struct ProjectContext;

/// What check takes of a project besides its rows: where its files are, the entries of its
/// project file and of the files that includes, and its help-ID header.
struct CheckedProject {
    ProjectFiles files;
    ProjectEntries entries;
    /// None when the header is not there or cannot be read, which the rows have told already.
    std::optional<HelpIdHeader> header;
    /// The pages that the contents file's entries name, as written (ContentsLocalValues); none
    /// when it is not there or cannot be read.
    std::vector<std::string> contentsPages;
    /// The help IDs of the resource header; not `read` when it is not there or cannot be read.
    ResourceHelpIds resource;
    /// The header's bytes as read, which `headerLayout` views; a block of their own, so that
    /// moving the project leaves them where they are.
    std::unique_ptr<const std::string> headerBytes;
    /// The header cut at its sections when it was read and holds all five; compared with
    /// `resource`.
    std::optional<HeaderLayout> headerLayout;
    /// Whether `header` was made from `resource`, the header being missing: nothing is compared.
    bool headerMadeInMemory = false;
};

/// Reads `project` for the project of `context`, finding its files as the window and the
/// writers find them. False when the project file cannot be read; `errors` gets what could not
/// be read, one message a line.
bool ReadCheckedProject(const ProjectContext& context, CheckedProject& project,
                        std::string& errors);
