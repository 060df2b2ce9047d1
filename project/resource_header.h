#pragma once

#include <string>
#include <string_view>

#include "project/help_id_defines.h"
#include "project/project_files.h"

struct ProjectContext;

/// The help IDs that the project's resource header gives, as read for a header that is missing.
struct ResourceHelpIds {
    /// Where the resource header is (FindResourceFile).
    ProjectFile file;
    /// Whether it was found and read.
    bool read = false;
    MadeHelpIds helpIds;
};

/// The help IDs of the resource header `bytes`, in any of its encodings (ResourceText).
MadeHelpIds HelpIdsOfResource(std::string_view bytes);

/// Reads the help IDs of the resource header of `context` (`given`, else where
/// FindResourceFile looks). Not `read`, with the file-error text in `error` when it is there
/// but cannot be read, when there is none or it cannot be read.
ResourceHelpIds ReadResourceHelpIds(const ProjectContext& context, std::string& error,
                                    const std::string& given = {});

/// The bytes of the header that `ids` give for a project without one: the English comments,
/// the project file's line ends, no standard part.
std::string HeaderMadeInMemory(const ProjectContext& context, const SectionEntries& ids);

/// What the window and the commands tell once when the header is missing and the help IDs come
/// from the resource header `resource` instead.
std::string HeaderMadeInMemoryNotice(const ProjectFile& resource);

/// The header that `defines` writes for the help IDs `ids`: `existing` (null for none) with its
/// entries replaced and all else kept byte for byte, or without one, a new header with the line
/// ends `lineEnd`. False, making nothing, when `existing` does not hold the five sections.
bool DefinedHeader(const std::string* existing, const SectionEntries& ids,
                   const std::string& lineEnd, std::string& bytes);
