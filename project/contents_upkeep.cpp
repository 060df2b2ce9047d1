/*
 * Enters the page of the grid's focus row in the contents file and, when that file has to be
 * started from the template, makes the project file name it. The handler works on lines in memory:
 * it reads or builds them, stops when the page is listed, makes sure the folder entry is there,
 * puts the page's entry below it and writes once at the end. An early return therefore leaves the
 * contents file on disk as it was.
 */
#include <string_view>

#include "project/columns.h"
#include "project/help_project.h"
#include "project/line_list.h"
#include "project/page_name.h"
#include "resources/format.h"
#include "resources/messages.h"
#include "resources/string_table.h"
#include "support/file_status.h"
#include "support/path.h"
#include "support/user_interface.h"

namespace {

constexpr std::string_view kFolderMarker = "Quillory pages";
constexpr std::string_view kListStart = "<UL>";
constexpr std::string_view kObjectEnd = "</OBJECT>";
constexpr std::string_view kContentsOption = "Contents file=";
constexpr std::string_view kOptionsHeader = "[OPTIONS]";

/// The format of a page's entry. A page without a help ID has no short ID to name it by, so
/// its entry names the file itself, extension and all; the already-listed test then finds it.
std::string PageEntryFormat(bool hasHelpId) {
    std::string format(LoadResourceString(kStringPageEntry));
    if (!hasHelpId) {
        // The resource text must hold "%s.htm": without it find gives npos and replace throws
        // std::out_of_range. The 6 is the length of "%s.htm".
        format.replace(format.find("%s.htm"), 6, "%s");
    }
    return format;
}

}  // namespace

std::string CHelpProject::ContentsFileInFolder() const {
    return JoinWithSeparator(projectFolder, projectName + ".hhc");
}

// A missing file counts as success and leaves `lines` untouched; false means that the file exists
// but could not be read.
bool CHelpProject::ReadExisting(const std::string& path, CLineList& lines) {
    return !FileExists(path) || lines.ReadLines(path, user_);
}

void CHelpProject::PointProjectAtContents() {
    const std::string path = ProjectFileInFolder();
    CLineList lines;
    // A project file that exists but cannot be read is never replaced.
    if (!ReadExisting(path, lines)) {
        return;
    }
    const std::string option = std::string(kContentsOption) + projectName + ".hhc";
    const int optionLine = lines.FindSubstring(kContentsOption, 0);
    if (optionLine >= 0) {
        // The whole line is replaced, whatever file it named before, rather than a second option
        // line added.
        lines.SetAt(optionLine, option);
    } else if (const int options = lines.FindLine(kOptionsHeader); options >= 0) {
        lines.InsertAt(options + 1, option);
    } else {
        // Both go in at index 0, so the option comes first here: the header then pushes it to
        // index 1, directly below itself.
        lines.InsertAt(0, option);
        lines.InsertAt(0, std::string(kOptionsHeader));
    }
    lines.WriteLines(path, user_);
}

void CHelpProject::OnAddToContents() {
    const CellId focus = rows_.FocusCell();
    if (focus.row < 0 || focus.column < 0) {
        return;
    }
    const std::string fileName = rows_.CellText(focus.row, kColumnFileName);
    if (!CanBeListed(fileName)) {
        return;
    }
    const std::string helpId = rows_.CellText(focus.row, kColumnDialogId);
    const std::string shortId = ShortId(helpId);
    const std::string contentsPath = ContentsFileInFolder();

    CLineList contents;
    if (FileExists(contentsPath)) {
        // What cannot be read is not rewritten: the file error ends the run.
        if (!contents.ReadLines(contentsPath, user_)) {
            return;
        }
    } else {
        // Only a contents file that is not there yet is started from the template; for an existing
        // one the project file is left alone.
        contents.Split(CResourceText(kStringContentsTemplate).text, "\n");
        PointProjectAtContents();
    }

    // The quotes around the value belong to the marker, so a listed "xa.htm" does not pass for
    // "a.htm".
    const std::string listedMarker = FillFormat("<param name=\"Local\" value=\"%s\">", {fileName});
    if (contents.FindSubstring(listedMarker, 0) >= 0) {
        user_.ShowMessage(FillFormat(kAlreadyInContents, {shortId, contentsPath}));
        return;
    }
    if (contents.FindSubstring(kFolderMarker, 0) < 0) {
        const int listStart = contents.FindSubstring(kListStart, 0);
        if (listStart < 0) {
            user_.ShowMessage(std::string(kMissingListTags));
            return;
        }
        contents.InsertAt(listStart + 1, CResourceText(kStringFolderEntry).text);
    }
    // Searched anew, since the folder entry may have gone in just above.
    const int folderLine = contents.FindSubstring(kFolderMarker, 0);
    const int objectEnd = contents.FindSubstring(kObjectEnd, folderLine);
    if (objectEnd < 0) {
        user_.ShowMessage(std::string(kMissingObjectEnd));
        return;
    }

    // The title is read only now, so a page that is not entered is not opened for it.
    const std::string title = GetPageTitle(fileName);
    const bool hasHelpId = !helpId.empty();
    const std::string& name = hasHelpId ? shortId : fileName;
    // With "</OBJECT>" at index 9 the entry goes in at 10 and earlier pages move down, so the
    // newest stands first.
    contents.InsertAt(objectEnd + 1,
                      FillFormat(PageEntryFormat(hasHelpId), {title, name, name, name}));
    if (contents.WriteLines(contentsPath, user_)) {
        user_.ShowMessage(FillFormat(kPageAddedToContents, {title}));
    }
}
