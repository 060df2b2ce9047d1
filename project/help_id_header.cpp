/*
 * Finds the dialog section of a help-ID header and sorts out the defines around it. The scan takes
 * the marker's index, derives the section's end from it, then passes once over the lines with a
 * flag for whether the section still goes on. Indexes count from 0, but the line numbers handed
 * out count from 1, which leaves 0 for none.
 */
#include "project/help_id_header.h"

#include "project/project_entries.h"

namespace {

constexpr std::string_view kDialogSectionEnd = "(IDD_*)";
/// The comment by which a define gives a help ID defined before one more value.
constexpr std::string_view kAliasComment = "// alias:";

bool IsComment(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && line.substr(first).starts_with("//");
}

}  // namespace

int DialogSectionMarker(const std::vector<std::string>& lines) {
    const int count = static_cast<int>(lines.size());
    for (int line = 0; line < count; ++line) {
        if (lines[static_cast<std::size_t>(line)].find(kDialogSectionMarker) != std::string::npos) {
            return line;
        }
    }
    // Reached only when the whole first pass failed, so an exact marker wins even over a
    // translated comment above it.
    for (int line = 0; line < count; ++line) {
        std::string_view text = lines[static_cast<std::size_t>(line)];
        // On a blank line npos + 1 wraps to 0, which leaves an empty text.
        text = text.substr(0, text.find_last_not_of(" \t") + 1);
        if (text.starts_with("//") && text.ends_with(kDialogSectionEnd)) {
            return line;
        }
    }
    return -1;
}

int DialogSectionEnd(const std::vector<std::string>& lines, int marker) {
    const int count = static_cast<int>(lines.size());
    int end = marker < 0 ? count : marker + 1;
    while (end < count && lines[static_cast<std::size_t>(end)].starts_with(kDialogIdDefine)) {
        ++end;
    }
    return end;
}

HelpIdHeader ScanHelpIdHeader(const std::vector<std::string>& lines) {
    HelpIdHeader header;
    const int marker = DialogSectionMarker(lines);
    header.markerLine = marker + 1;
    // Where the grid stops reading; help IDs below it, before the next section, are hidden.
    const int end = DialogSectionEnd(lines, marker);
    bool sectionGoesOn = marker >= 0;
    for (int index = 0; index < static_cast<int>(lines.size()); ++index) {
        const std::string& text = lines[static_cast<std::size_t>(index)];
        std::string_view name;
        std::string_view value;
        if (ReadDefineLine(text, name, value)) {
            header.defines.push_back({std::string(name), std::string(value), index + 1,
                                      text.find(kAliasComment) != std::string::npos});
            if (index > end && sectionGoesOn && text.starts_with(kDialogIdDefine)) {
                header.hidden.push_back(header.defines.back());
                header.sectionEndLine = end + 1;
            }
        } else if (index >= end && IsComment(text)) {
            // Comments above end, the marker among them, must not close the section.
            sectionGoesOn = false;
        }
    }
    return header;
}
