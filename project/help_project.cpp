// The project context: opening a project file and building the rows from its help-ID header.

#include "project/help_project.h"

#include <optional>
#include <string_view>

#include "project/columns.h"
#include "project/grid_rows.h"
#include "project/help_file_markers.h"
#include "project/help_id_header.h"
#include "project/help_id_page.h"
#include "project/line_list.h"
#include "project/page_name.h"
#include "project/project_entries.h"
#include "project/project_files.h"
#include "project/resource_header.h"
#include "support/disk_spelling.h"
#include "support/file_status.h"
#include "support/path.h"

CHelpProject::CHelpProject(CUserInterface& user)
    : user_(user), refresh_(user, rows_, context_), verbs_(user) {
    rows_.SetColumnCount(kColumnCount);
    rows_.SetRowCount(1);
    rows_.SetFixedRowCount(1);
    for (int column = 0; column < kColumnCount; ++column) {
        rows_.SetCellText(0, column, std::string(ColumnHeader(column)));
    }
}

void CHelpProject::Open(const std::string& projectFilePath, const std::string& projectFolder) {
    context_.projectFilePath = projectFilePath;
    context_.folder = projectFolder.empty() ? FolderOfFile(projectFilePath) : projectFolder;
    context_.name = SplitPath(projectFilePath).name;
    // Widths the user gave the columns were for the rows of the project before.
    rows_.ForgetHandSizedColumns();
    LoadDialogIds();
}

void CHelpProject::TakeTypedProjectPath(const std::string& typedPath) {
    context_.projectFilePath = typedPath;
    if (context_.lastTypedPath == typedPath) {
        return;
    }
    Open(typedPath);
    context_.lastTypedPath = typedPath;
}

bool CHelpProject::ReadGridHeader(CDiskSpeller& disk, CLineList& header) {
    const ProjectFile file = FindProjectFile(disk, std::string(kHeaderFileName));
    if (!file.found) {
        // The build makes the header from the resource header on Windows only: a fresh clone
        // or a Linux machine may have none, and the help IDs are still those it would give.
        std::string error;
        const ResourceHelpIds ids = ReadResourceHelpIds(context_, error);
        if (ids.read) {
            header.AppendFileLines(HeaderMadeInMemory(context_, ids.helpIds.entries));
            user_.ShowNotice(HeaderMadeInMemoryNotice(ids.file));
            return true;
        }
    }
    return header.ReadLines(file.path, user_);
}

void CHelpProject::LoadDialogIds() {
    rows_.SetRedraw(Drawing::kOff);
    rows_.DeleteNonFixedRows();
    refresh_.Restart();

    const std::string& folder = context_.folder;
    CDiskSpeller disk(folder);
    const CFolderHandle handle(folder);
    // The page looked for last and its status, when it was found in the folder as named.
    std::string foundName;
    FileStatus foundStatus;
    const DiskLookup lookup = [&](std::string_view name) {
        // Most help IDs' pages are there as named: one look-up in the open folder finds them,
        // and the refresh that follows takes the status it gives.
        foundName.clear();
        if (IsFolderEntryName(name) && handle.QueryStatus(std::string(name), foundStatus)) {
            foundName = name;
            return DiskSpelling{DiskSpelling::State::kExact, foundName,
                                JoinWithSeparator(folder, foundName)};
        }
        return disk.Find(name);
    };
    // The project file is read only once a help ID needs it. What cannot be read gives no
    // aliases: the refresh tells of the project file, and check of the rest.
    std::optional<PageAliases> aliases;
    const AliasesSource aliasesOnce = [&]() -> const PageAliases& {
        if (!aliases) {
            ProjectEntries entries;
            std::string errors;
            aliases =
                LoadProjectEntries(folder, disk.SpellingOf(context_.name + ".hhp"), entries, errors)
                    ? PageAliasesOf(std::move(entries))
                    : PageAliases{};
        }
        return *aliases;
    };
    // The sub-folders are searched only once a help ID has neither of those pages.
    std::optional<SubFolderPages> subFolderPages;
    const SubFolderPagesSource subFolderPagesOnce = [&]() -> const SubFolderPages& {
        if (!subFolderPages) {
            subFolderPages = SubFolderPagesOf(folder);
        }
        return *subFolderPages;
    };
    std::vector<std::optional<FileStatus>> statuses;
    CLineList header;
    if (ReadGridHeader(disk, header)) {
        const int marker = DialogSectionMarker(header.Lines());
        const int end = DialogSectionEnd(header.Lines(), marker);
        for (int line = marker < 0 ? end : marker + 1; line < end; ++line) {
            const std::string& text = header.At(line);
            // The help ID is exactly the second piece between blanks, which starts after the
            // blank of "#define "; a tab after it makes the tab and the value part of the ID.
            const std::size_t start = kDialogIdDefine.find(' ') + 1;
            const std::string helpId = text.substr(start, text.find(' ', start) - start);
            const int row = InsertRowOf(rows_, RowKind::kHelpId);
            rows_.SetCellText(row, kColumnDialogId, helpId);
            const std::string page = HelpIdPage(helpId, lookup, aliasesOnce, subFolderPagesOnce);
            rows_.SetCellText(row, kColumnFileName, page);
            statuses.resize(static_cast<std::size_t>(row) + 1);
            if (!page.empty() && page == foundName) {
                statuses.back() = foundStatus;
            }
        }
    }

    rows_.AutoSizeColumns();
    rows_.SetRedraw(Drawing::kOn, ScrollBars::kReset);
    refresh_.RefreshOpened(std::move(statuses));
}
