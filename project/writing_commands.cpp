// The commands that write the project's files: HTML Edit (page creation and registration) and
// Add To Contents. Each reads the file, has a pure edit change its lines, writes them back and
// tells the user the outcome.

#include <cerrno>
#include <optional>

#include "project/columns.h"
#include "project/contents_edit.h"
#include "project/help_project.h"
#include "project/line_list.h"
#include "project/page_name.h"
#include "project/page_template.h"
#include "project/project_file_edit.h"
#include "resources/format.h"
#include "resources/messages.h"
#include "resources/string_table.h"
#include "support/command_runner.h"
#include "support/file_error.h"
#include "support/file_status.h"
#include "support/path.h"
#include "support/user_interface.h"

bool CHelpProject::CanBeListed(const std::string& fileName) {
    // A line break would end the entry's line and start another: the file would list names
    // that are not there, and never the page. Windows file names hold none.
    if (fileName.find_first_of("\r\n") == std::string::npos) {
        return true;
    }
    user_.ShowMessage(FillFormat(kNameHoldsLineBreak, {fileName}));
    return false;
}

void CHelpProject::RegisterPage(const std::string& helpId, const std::string& fileName) {
    if (!CanBeListed(fileName)) {
        return;
    }
    // A project file that does not exist yet is made; one that cannot be read is never
    // replaced, as the rewrite would lose everything the user could not see.
    EditFileLines(
        ProjectFileInFolder(),
        [&helpId, &fileName](CLineList& lines, bool) {
            return EnterPageInProject(lines, helpId, fileName) == ProjectFileEdit::kEntered;
        },
        user_);
}

void CHelpProject::EditFocusedPage() {
    const CellId focus = rows_.FocusCell();
    if (focus.row < 0 || focus.column < 0) {
        return;
    }
    if (rows_.CellText(focus.row, kColumnFileName).empty()) {
        if (!CreatePage(focus.row)) {
            return;
        }
    } else if (rows_.CellText(focus.row, kColumnInProject).empty() &&
               user_.AskYesNo(std::string(kAskAddPageToProject), false)) {
        RegisterPage({}, rows_.CellText(focus.row, kColumnFileName));
    }
    OpenWithVerb(projectFolder_ + rows_.CellText(focus.row, kColumnFileName), "edit");
}

bool CHelpProject::CreatePage(int row) {
    const std::string helpId = rows_.CellText(row, kColumnDialogId);
    // A "Page" row whose file has gone has no help ID to make a page for.
    if (helpId.empty()) {
        return false;
    }
    const std::string pageName = PageFileName(helpId);
    const std::string pagePath = projectFolder_ + pageName;
    // A help ID is a C name, so a separator in one comes from a damaged or hostile header: its
    // page would be written outside the project folder, or into a folder the project does not
    // know.
    if (pageName.find(kPathSeparator) != std::string::npos) {
        user_.ShowMessage(DescribeFileError(pagePath, EINVAL));
        return false;
    }
    // A page made outside the tool since the rows were built is kept as it is, never emptied;
    // a link of the page's name that leads nowhere is refused, wherever it would lead.
    if (!FileExists(pagePath) &&
        !NewPageLines(helpId, styleSheetPath_).WriteNewFile(pagePath, user_)) {
        return false;
    }
    rows_.SetCellText(row, kColumnFileName, pageName);
    RegisterPage(helpId, pageName);
    return true;
}

void CHelpProject::OpenWithVerb(const std::string& file, const std::string& verb) {
    if (runVerb_) {
        runVerb_(file, verb);
    } else {
        OpenFileWithVerb(file, verb, programs_, user_);
    }
}

void CHelpProject::PointProjectAtContents() {
    EditFileLines(
        ProjectFileInFolder(),
        [this](CLineList& lines, bool) {
            PointProjectAtContentsFile(lines, projectName_ + ".hhc");
            return true;
        },
        user_);
}

std::optional<ContentsEdit> CHelpProject::EnterInContentsFile(const std::string& path,
                                                              const std::string& fileName,
                                                              const std::string& helpId,
                                                              std::string& title) {
    // The edit runs again when another program changed the file meanwhile; the page's title is
    // read once.
    std::optional<std::string> pageTitle;
    const auto readTitle = [this, &fileName, &pageTitle] {
        if (!pageTitle) {
            pageTitle = GetPageTitle(fileName);
        }
        return *pageTitle;
    };
    std::optional<ContentsEdit> outcome;
    const bool written = EditFileLines(
        path,
        [&](CLineList& contents, bool existed) {
            if (!existed) {
                contents.Split(LoadResourceString(kStringContentsTemplate), "\n");
            }
            outcome = EnterPageInContents(contents, fileName, helpId, readTitle, title);
            return outcome == ContentsEdit::kAdded;
        },
        user_);
    // What cannot be read is not rewritten, and what cannot be written is not added: the file
    // error ends the run.
    if (outcome == ContentsEdit::kAdded && !written) {
        return std::nullopt;
    }
    return outcome;
}

void CHelpProject::AddFocusedPageToContents() {
    const CellId focus = rows_.FocusCell();
    if (focus.row < 0 || focus.column < 0) {
        return;
    }
    const std::string fileName = rows_.CellText(focus.row, kColumnFileName);
    if (!CanBeListed(fileName)) {
        return;
    }
    const std::string helpId = rows_.CellText(focus.row, kColumnDialogId);
    const std::string contentsPath = ContentsFileInFolder();

    if (!FileExists(contentsPath)) {
        PointProjectAtContents();
    }
    std::string title;
    const std::optional<ContentsEdit> outcome =
        EnterInContentsFile(contentsPath, fileName, helpId, title);
    if (!outcome) {
        return;
    }
    switch (*outcome) {
        case ContentsEdit::kAdded:
            user_.ShowMessage(FillFormat(kPageAddedToContents, {title}));
            break;
        case ContentsEdit::kAlreadyListed:
            user_.ShowMessage(FillFormat(kAlreadyInContents, {ShortId(helpId), contentsPath}));
            break;
        case ContentsEdit::kMissingListTags:
            user_.ShowMessage(std::string(kMissingListTags));
            break;
        case ContentsEdit::kMissingObjectEnd:
            user_.ShowMessage(std::string(kMissingObjectEnd));
            break;
    }
}
