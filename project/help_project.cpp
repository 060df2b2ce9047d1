// The project context: opening a project file and building the rows from its help-ID header.

#include "project/help_project.h"

#include <ctime>
#include <optional>
#include <string_view>

#include "project/columns.h"
#include "project/help_file_markers.h"
#include "project/help_id_header.h"
#include "project/help_id_page.h"
#include "project/line_list.h"
#include "project/page_name.h"
#include "project/project_entries.h"
#include "support/disk_spelling.h"
#include "support/file_io.h"
#include "support/file_status.h"
#include "support/path.h"
#include "support/text.h"

namespace {

/// `name`, found as `spelling`, as the disk spells it, with '/' between folders; `name` itself
/// when it is not there.
std::string SpelledOnDisk(const DiskSpelling& spelling, const std::string& name) {
    return spelling.state == DiskSpelling::State::kAbsent ? name : spelling.onDisk;
}

/// CHelpProject::PathOnDisk's path of `name`, found as `spelling`.
std::string PathFound(const DiskSpelling& spelling, const std::string& name,
                      const std::string& asGiven) {
    if (spelling.state == DiskSpelling::State::kAbsent) {
        return {};
    }
    if (spelling.state == DiskSpelling::State::kExact && name.find('\\') == std::string::npos) {
        return asGiven;
    }
    return spelling.path;
}

/// The value of the project file's option that names the contents file; empty without one.
std::string ContentsOption(std::string_view projectBytes) {
    return FindProjectOption(projectBytes, kContentsOptionKey);
}

std::int64_t SystemClock() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace

CHelpProject::CHelpProject(CUserInterface& user) : user_(user), clock_(SystemClock) {
    SetUpTable();
}

void CHelpProject::SetUpTable() {
    rows_.SetColumnCount(kColumnCount);
    rows_.SetRowCount(1);
    rows_.SetFixedRowCount(1);
    for (int column = 0; column < kColumnCount; ++column) {
        rows_.SetCellText(0, column, std::string(ColumnHeader(column)));
    }
}

void CHelpProject::Open(const std::string& projectFilePath) {
    Open(projectFilePath, FolderOfFile(projectFilePath));
}

void CHelpProject::Open(const std::string& projectFilePath, const std::string& projectFolder) {
    projectFilePath_ = projectFilePath;
    projectFolder_ = projectFolder;
    projectName_ = SplitPath(projectFilePath_).name;
    // Widths the user gave the columns were for the rows of the project before.
    rows_.ForgetHandSizedColumns();
    LoadDialogIds();
}

void CHelpProject::TakeTypedProjectPath(const std::string& typedPath) {
    projectFilePath_ = typedPath;
    if (lastTypedPath_ == typedPath) {
        return;
    }
    Open(typedPath);
    lastTypedPath_ = typedPath;
}

std::string CHelpProject::PathOnDisk(CDiskSpeller& disk, const std::string& name,
                                     const std::string& asGiven) const {
    return PathFound(disk.Find(name), name, asGiven);
}

std::string CHelpProject::PathToUse(CDiskSpeller& disk, const std::string& name,
                                    const std::string& asGiven) const {
    std::string path = PathOnDisk(disk, name, asGiven);
    return path.empty() ? asGiven : path;
}

std::string CHelpProject::ProjectFileOnDisk(CDiskSpeller& disk, const std::string& asGiven) const {
    return PathOnDisk(disk, projectName_ + ".hhp", asGiven);
}

std::string CHelpProject::ContentsFileNamed(CDiskSpeller& disk, const std::string& option,
                                            DiskSpelling& found) const {
    // HTML Help Workshop names a new contents file "Table of Contents.hhc": the option, not
    // the project's name, tells which file the compiled help takes its contents from.
    if (!option.empty()) {
        found = disk.Find(option);
        if (found.state != DiskSpelling::State::kAbsent) {
            return option;
        }
    }
    std::string named = projectName_ + ".hhc";
    found = disk.Find(named);
    return named;
}

bool CHelpProject::LoadOwnProjectEntries(CDiskSpeller& disk, ProjectEntries& entries) const {
    std::string errors;
    return LoadProjectEntries(projectFolder_, disk.SpellingOf(projectName_ + ".hhp"), entries,
                              errors);
}

std::string CHelpProject::ContentsFileOnDisk(CDiskSpeller& disk, const std::string& option,
                                             const std::string& asGiven) const {
    DiskSpelling found;
    const std::string named = ContentsFileNamed(disk, option, found);
    return PathFound(
        found, named,
        named == projectName_ + ".hhc" ? asGiven : JoinWithSeparator(projectFolder_, named));
}

std::string CHelpProject::ProjectBytes(CDiskSpeller& disk) const {
    std::string bytes;
    std::string error;
    // A project file that cannot be read names no contents file; its reader tells why.
    ReadIfPresent(ProjectFileOnDisk(disk, JoinWithSeparator(projectFolder_, projectName_ + ".hhp")),
                  bytes, error);
    return bytes;
}

std::string CHelpProject::ProjectFileName() const {
    CDiskSpeller disk(projectFolder_);
    const std::string name = projectName_ + ".hhp";
    return SpelledOnDisk(disk.Find(name), name);
}

std::string CHelpProject::ContentsFileName() const {
    CDiskSpeller disk(projectFolder_);
    DiskSpelling found;
    const std::string named = ContentsFileNamed(disk, ContentsOption(ProjectBytes(disk)), found);
    return SpelledOnDisk(found, named);
}

std::string CHelpProject::ProjectFileInFolder() const {
    CDiskSpeller disk(projectFolder_);
    return PathToUse(disk, projectName_ + ".hhp",
                     JoinWithSeparator(projectFolder_, projectName_ + ".hhp"));
}

std::string CHelpProject::ContentsFileInFolder() const {
    CDiskSpeller disk(projectFolder_);
    return ContentsFileToUse(disk, ContentsOption(ProjectBytes(disk)));
}

std::string CHelpProject::ContentsFileToUse(CDiskSpeller& disk, const std::string& option) const {
    const std::string asGiven = JoinWithSeparator(projectFolder_, projectName_ + ".hhc");
    const std::string path = ContentsFileOnDisk(disk, option, asGiven);
    return path.empty() ? asGiven : path;
}

void CHelpProject::LoadDialogIds() {
    rows_.SetRedraw(false, false);
    rows_.DeleteNonFixedRows();
    // A project that gives no rows leaves the table's change count as it was; what the refresh
    // kept of the last one's folder (its listing) is not this folder's. The new rows' cells
    // are empty, whatever the facts of their names were.
    shownFacts_.reset();
    ForgetShownCells();

    CDiskSpeller disk(projectFolder_);
    const CFolderHandle folder(projectFolder_);
    // The page looked for last and its status, when it was found in the folder as named.
    std::string foundName;
    FileStatus foundStatus;
    const DiskLookup lookup = [&](std::string_view name) {
        // Most help IDs' pages are there as named: one look-up in the open folder finds them,
        // and the refresh that follows takes the status it gives.
        foundName.clear();
        if (IsFolderEntryName(name) && folder.QueryStatus(std::string(name), foundStatus)) {
            foundName = name;
            return DiskSpelling{DiskSpelling::State::kExact, foundName,
                                JoinWithSeparator(projectFolder_, foundName)};
        }
        return disk.Find(name);
    };
    // The project file is read only once a help ID needs it. What cannot be read gives no
    // aliases: the refresh tells of the project file, and check of the rest.
    std::optional<PageAliases> aliases;
    const AliasesSource aliasesOnce = [&]() -> const PageAliases& {
        if (!aliases) {
            ProjectEntries entries;
            aliases = LoadOwnProjectEntries(disk, entries) ? PageAliasesOf(std::move(entries))
                                                           : PageAliases{};
        }
        return *aliases;
    };
    CLineList header;
    if (header.ReadLines(
            PathToUse(disk, "HTMLDefines.h", JoinWithSeparator(projectFolder_, "HTMLDefines.h")),
            user_)) {
        const int marker = DialogSectionMarker(header.Lines());
        const int end = DialogSectionEnd(header.Lines(), marker);
        for (int line = marker < 0 ? end : marker + 1; line < end; ++line) {
            const std::string& text = header.At(line);
            // The help ID is exactly the second piece between blanks, which starts after the
            // blank of "#define "; a tab after it makes the tab and the value part of the ID.
            const std::size_t start = kDialogIdDefine.find(' ') + 1;
            const std::string helpId = text.substr(start, text.find(' ', start) - start);
            const int row = rows_.InsertRow(std::string(kDialogRowType));
            rows_.SetCellText(row, kColumnDialogId, helpId);
            const std::string page = HelpIdPage(helpId, lookup, aliasesOnce);
            rows_.SetCellText(row, kColumnFileName, page);
            loadStatuses_.resize(static_cast<std::size_t>(row) + 1);
            if (!page.empty() && page == foundName) {
                loadStatuses_.back() = foundStatus;
            }
        }
    }

    rows_.AutoSizeColumns();
    rows_.SetRedraw(true, true);
    Refresh();
    std::vector<std::optional<FileStatus>>().swap(loadStatuses_);
    std::vector<std::optional<std::string>>().swap(loadTitles_);
}
