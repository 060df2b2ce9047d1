#include <string_view>

#include "project/help_project.h"
#include "project/line_list.h"
#include "resources/format.h"
#include "resources/messages.h"
#include "support/file_status.h"
#include "support/path.h"

namespace {

constexpr std::string_view kFilesHeader = "[FILES]";
constexpr std::string_view kAliasHeader = "[ALIAS]";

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

bool CHelpProject::CanBeListed(const std::string& fileName) {
    // A line break would end the entry's line and start another: the file would list names
    // that are not there, and never the page. Windows file names hold none.
    if (fileName.find_first_of("\r\n") == std::string::npos) {
        return true;
    }
    user_.ShowMessage(FillFormat(kNameHoldsLineBreak, {fileName}));
    return false;
}

std::string CHelpProject::ProjectFileInFolder() const {
    return JoinWithSeparator(projectFolder, projectName + ".hhp");
}

void CHelpProject::RegisterPage(const std::string& helpId, const std::string& fileName) {
    if (!CanBeListed(fileName)) {
        return;
    }
    const std::string path = ProjectFileInFolder();
    CLineList lines;
    // A project file that exists but cannot be read is never replaced: the rewrite would lose
    // everything the user could not see. One that does not exist yet is made.
    if (!ReadExisting(path, lines)) {
        return;
    }
    if (lines.FindLine(fileName) >= 0) {
        return;
    }
    InsertBelowHeader(lines, kFilesHeader, fileName);
    if (!helpId.empty()) {
        InsertBelowHeader(lines, kAliasHeader, helpId + " = " + fileName);
    }
    lines.WriteLines(path, user_);
}
