#include "project/project_file_edit.h"

#include <string_view>

#include "project/help_file_markers.h"
#include "project/line_list.h"
#include "project/project_entries.h"
#include "support/text.h"

namespace {

/// Inserts `entry` directly below the first line containing `header`, adding the header at the
/// end of the list when no line contains it.
void InsertBelowHeader(CLineList& lines, std::string_view header, std::string entry) {
    int at = lines.FindSubstring(header, 0);
    if (at < 0) {
        lines.Append(std::string(header));
        at = lines.Count() - 1;
    }
    lines.InsertAt(at + 1, std::move(entry));
}

}  // namespace

ProjectFileEdit EnterPageInProject(CLineList& lines, const std::string& helpId,
                                   const std::string& fileName, AliasChange alias) {
    if (lines.FindLine(fileName) >= 0) {
        return ProjectFileEdit::kAlreadyListed;
    }
    InsertBelowHeader(lines, kFilesHeader, fileName);
    if (helpId.empty()) {
        return ProjectFileEdit::kEntered;
    }
    std::string aliasLine = helpId + " = " + fileName;
    std::string target;
    const int mapped = alias == AliasChange::kReplace ? FindAliasLine(lines, helpId, target) : -1;
    if (mapped >= 0) {
        lines.SetAt(mapped, std::move(aliasLine));
    } else if (alias != AliasChange::kKeep) {
        InsertBelowHeader(lines, kAliasHeader, std::move(aliasLine));
    }
    return ProjectFileEdit::kEntered;
}

int FindAliasLine(const CLineList& lines, const std::string& helpId, std::string& target) {
    bool inAliases = false;
    for (int index = 0; index < lines.Count(); ++index) {
        std::string_view section;
        std::string_view id;
        std::string_view page;
        if (ReadSectionHeader(lines.At(index), section)) {
            inAliases = EqualIgnoringCase(section, "ALIAS");
        } else if (inAliases && ReadAliasLine(lines.At(index), id, page) &&
                   EqualIgnoringCase(id, helpId)) {
            target = std::string(page);
            return index;
        }
    }
    return -1;
}

void PointProjectAtContentsFile(CLineList& lines, const std::string& contentsFileName) {
    std::string option = std::string(kContentsOption) + contentsFileName;
    const int optionLine = lines.FindSubstring(kContentsOption, 0);
    if (optionLine >= 0) {
        lines.SetAt(optionLine, std::move(option));
    } else if (const int options = lines.FindLine(kOptionsHeader); options >= 0) {
        lines.InsertAt(options + 1, std::move(option));
    } else {
        lines.InsertAt(0, std::move(option));
        lines.InsertAt(0, std::string(kOptionsHeader));
    }
}
