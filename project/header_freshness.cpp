/*
 * Turns the differences CompareHelpIds finds between the help-ID header and the resource header
 * into findings. Checks that end the comparison early come first, and StaleMessage words the
 * missing and wrong values.
 */
#include "project/header_freshness.h"

#include "project/help_id_differences.h"
#include "project/resource_symbols.h"

namespace {

std::string StaleMessage(const HelpIdDifference& difference, const std::string& resource) {
    if (difference.kind == HelpIdDifference::Kind::kOtherValue) {
        return difference.helpId + " is " + HexValue(difference.found) + " here and " +
               HexValue(difference.wanted) + " by " + resource +
               ": F1 sends a number the help does not map; quillory-cli defines writes it";
    }
    // Only kMissing gets here, as the caller words kExtra itself; `found` is kNoValue then, so
    // only the wanted value is told.
    return difference.helpId + " (" + HexValue(difference.wanted) + ") of " + resource +
           " is not in the header: F1 on it opens nothing; quillory-cli defines writes it";
}

}  // namespace

void CheckHeaderFreshness(const CheckedProject& project, const FindingSink& sink) {
    if (!project.header || project.headerMadeInMemory) {
        return;
    }
    const std::string& header = project.files.header.name;
    if (!project.resource.file.found) {
        sink({FindingKind::kNoResource, header, 0, std::string(kResourceFileName),
              "no " + std::string(kResourceFileName) +
                  " above the project folder or in it: the help IDs were not compared with it"});
        return;
    }
    // Must stay ahead of the loop, which dereferences headerLayout; this case ends without a
    // finding.
    if (!project.resource.read || !project.headerLayout) {
        return;
    }
    const std::string& resource = project.resource.file.name;
    for (const HelpIdDifference& difference :
         CompareHelpIds(*project.headerLayout, project.resource.helpIds.entries)) {
        // An extra define has kNoValue as its wanted value, so the text names no number.
        if (difference.kind == HelpIdDifference::Kind::kExtra) {
            sink({FindingKind::kExtraHeader, header, difference.line, difference.helpId,
                  difference.helpId + " is no longer given by " + resource});
        } else {
            // A missing help ID has no line of its own: its finding points at its section's
            // comment line.
            sink({FindingKind::kStaleHeader, header, difference.line, difference.helpId,
                  StaleMessage(difference, resource)});
        }
    }
}
