/*
 * Turns a resource header's bytes into help IDs, and help IDs into the bytes of a header, without
 * writing a file. Finding the file, decoding its text and laying out the result are left to the
 * helpers called here.
 */
#include "project/resource_header.h"

#include "project/line_ends.h"
#include "project/project_context.h"
#include "project/resource_file.h"
#include "project/resource_symbols.h"
#include "support/file_io.h"

// `decoded` owns the text of a UTF-16 header, so it has to outlive the view passed on.
MadeHelpIds HelpIdsOfResource(std::string_view bytes) {
    std::string decoded;
    return HelpIdsOfResourceText(ResourceText(bytes, decoded));
}

ResourceHelpIds ReadResourceHelpIds(const ProjectContext& context, std::string& error,
                                    const std::string& given) {
    ResourceHelpIds ids;
    ids.file = FindResourceFile(context, given);
    std::string bytes;
    // When no file is found nothing is read, so `error` keeps what the caller had in it.
    if (ids.file.found && ReadWholeFile(ids.file.path, bytes, error)) {
        ids.helpIds = HelpIdsOfResource(bytes);
        ids.read = true;
    }
    return ids;
}

std::string HeaderMadeInMemory(const ProjectContext& context, const SectionEntries& ids) {
    return HeaderBytes(
        NewHeaderLayout(std::string(LineEndText(ProjectFileLineEnds(context.projectFilePath)))),
        ids);
}

std::string HeaderMadeInMemoryNotice(const ProjectFile& resource) {
    return std::string(kHeaderFileName) + " is missing: the help IDs come from " + resource.name +
           "; quillory-cli defines writes it";
}

bool DefinedHeader(const std::string* existing, const SectionEntries& ids,
                   const std::string& lineEnd, std::string& bytes) {
    HeaderLayout layout;
    if (existing == nullptr) {
        layout = NewHeaderLayout(lineEnd);
    } else if (!ReadHeaderLayout(*existing, layout)) {
        // `bytes` is still untouched here, as it is assigned only once a layout is at hand.
        return false;
    }
    bytes = HeaderBytes(layout, ids);
    return true;
}
