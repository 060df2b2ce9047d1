// The periodic refresh of the rows: page status, titles, dates, flags and new pages.

#include <vector>

#include "project/columns.h"
#include "project/help_project.h"
#include "project/page_title.h"
#include "support/disk_spelling.h"
#include "support/file_io.h"
#include "support/file_status.h"
#include "support/folder_search.h"
#include "support/path.h"
#include "support/user_interface.h"

namespace {

constexpr std::string_view kPagePattern = "*.ht*";

/// File times are kept at the granularity of the kernel's clock tick, so a page changed
/// within this span of its reading may change again with the same status; such a page is
/// read afresh on the next refresh.
constexpr std::int64_t kRacyChangeSeconds = 2;

/// Marks the end of a refresh however it is left.
class RefreshGuard {
public:
    explicit RefreshGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~RefreshGuard() { flag_ = false; }
    RefreshGuard(const RefreshGuard&) = delete;
    RefreshGuard& operator=(const RefreshGuard&) = delete;

private:
    bool& flag_;
};

}  // namespace

void CHelpProject::Refresh() {
    // A message box of a refresh runs its own event loop, in which further ticks arrive;
    // those are skipped, so refreshes never pile up.
    if (refreshing_ || !user_.HasFocus()) {
        return;
    }
    RefreshGuard guard(refreshing_);
    ++refreshNumber_;

    // Names that are not there exactly are looked up ignoring letter case, in listings read
    // once in this tick.
    CDiskSpeller disk(projectFolder_);
    std::string projectBytes;
    std::string projectError;
    ReadIfPresent(ProjectFileOnDisk(disk, projectFolder_ + projectName_ + ".hhp"), projectBytes,
                  projectError);
    std::string contentsBytes;
    std::string contentsError;
    ReadIfPresent(ContentsFileOnDisk(disk, projectBytes, projectFolder_ + projectName_ + ".hhc"),
                  contentsBytes, contentsError);
    // The project file names the contents file, so it is read first; its failure is told
    // second all the same, as always.
    for (const std::string* error : {&contentsError, &projectError}) {
        if (!error->empty()) {
            user_.ShowMessage(*error);
        }
    }
    contentsNames_.SetFileBytes(std::move(contentsBytes));
    projectNames_.SetFileBytes(std::move(projectBytes));

    std::vector<std::string_view> named;
    for (int row = 1; row < rows_.RowCount(); ++row) {
        const std::string& name = rows_.CellText(row, kColumnFileName);
        if (!name.empty()) {
            named.push_back(name);
        }
    }
    contentsNames_.Prepare(named);
    projectNames_.Prepare(named);

    std::unordered_set<std::string> namesSeen;
    namesSeen.reserve(named.size());
    rows_.SetRedraw(false, false);
    for (int row = 1; row < rows_.RowCount(); ++row) {
        RefreshRow(row, namesSeen, disk);
    }
    if (!projectFolder_.empty()) {
        AppendNewPages(namesSeen);
    }
    std::erase_if(pages_,
                  [this](const auto& page) { return page.second.refreshNumber != refreshNumber_; });

    rows_.AutoSizeColumns();
    rows_.ExpandColumnsToFit(true);
    rows_.SetRedraw(true, false);
}

void CHelpProject::ReadIfPresent(const std::string& path, std::string& bytes,
                                 std::string& error) const {
    // Read as CLineList::ReadLines reads, but the bytes are handed on whole: a file as it was
    // last time is then not copied out line by line.
    if (!path.empty() && !ReadWholeFile(path, bytes, error)) {
        bytes.clear();
    }
}

void CHelpProject::RefreshRow(int row, std::unordered_set<std::string>& namesSeen,
                              CDiskSpeller& disk) {
    const std::string& cell = rows_.CellText(row, kColumnFileName);
    if (!cell.empty()) {
        // The name is used from the set, which keeps it unmoved for the whole refresh, not from
        // the cell: a message shown while the page is read runs the window's event loop, in
        // which the table may change.
        const std::string& name = *namesSeen.insert(cell).first;
        FileStatus status;
        std::string path = JoinWithSeparator(projectFolder_, name);
        bool found = QueryFileStatus(projectFolder_ + name, status);
        if (!found) {
            path = PathOnDisk(disk, name, path);
            found = !path.empty() && QueryFileStatus(path, status);
        }
        if (found) {
            const PageFacts& facts = FactsOf(name, path, status);
            rows_.SetCellText(row, kColumnPageTitle, facts.title);
            rows_.SetCellText(row, kColumnDate, facts.date);
            rows_.SetCellText(row, kColumnTime, facts.time);
            SetFlags(row);
        } else {
            // The page is gone: the row names no file any more, but keeps its title and flags.
            rows_.SetCellText(row, kColumnFileName, {});
            rows_.SetCellText(row, kColumnDate, {});
            rows_.SetCellText(row, kColumnTime, {});
        }
    }
    rows_.SetCellTextFormat(row, kColumnInProject, kTextFormatCentre);
    rows_.SetCellTextFormat(row, kColumnInContents, kTextFormatCentre);
}

void CHelpProject::SetFlags(int row) {
    const std::string& name = rows_.CellText(row, kColumnFileName);
    const std::string listedInContents(contentsNames_.IsListed(name) ? kFlagFound : "");
    const std::string listedInProject(projectNames_.IsListed(name) ? kFlagFound : "");
    rows_.SetCellText(row, kColumnInContents, listedInContents);
    rows_.SetCellText(row, kColumnInProject, listedInProject);
}

void CHelpProject::AppendNewPages(const std::unordered_set<std::string>& namesSeen) {
    std::vector<std::string> newPages;
    for (std::string& entry : SearchFolder(projectFolder_, kPagePattern)) {
        // A link that leads nowhere (dangling, or a loop) is listed but names no file: its row
        // would lose the name at the next refresh and get it back with a new row at the one
        // after, one more row every other refresh for as long as the tool runs.
        if (namesSeen.find(entry) == namesSeen.end() && FileExists(projectFolder_ + entry)) {
            newPages.push_back(std::move(entry));
        }
    }
    const std::vector<std::string_view> names(newPages.begin(), newPages.end());
    contentsNames_.Prepare(names);
    projectNames_.Prepare(names);
    for (const std::string& name : newPages) {
        const int row = rows_.InsertRow(std::string(kPageRowType));
        rows_.SetCellText(row, kColumnFileName, name);
        SetFlags(row);
    }
}

bool CHelpProject::ChangedRecently(const FileStatus& status) const {
    return clock_() - status.changedSeconds <= kRacyChangeSeconds;
}

const CHelpProject::PageFacts& CHelpProject::FactsOf(const std::string& fileName,
                                                     const std::string& path,
                                                     const FileStatus& status) {
    PageFacts& facts = pages_[fileName];
    facts.refreshNumber = refreshNumber_;
    if (facts.status != status) {
        facts.status = status;
        facts.titleKnown = false;
        facts.date = formatter_.DateText(status.modifiedSeconds);
        facts.time = formatter_.TimeText(status.modifiedSeconds);
    }
    if (!facts.titleKnown) {
        const bool read = ReadPageTitle(path, fileName, facts.title);
        facts.titleKnown = read && !ChangedRecently(status);
    }
    return facts;
}

std::string CHelpProject::GetPageTitle(const std::string& fileName) {
    std::string title;
    ReadTitleOf(fileName, title);
    return title;
}

bool CHelpProject::ReadTitleOf(const std::string& fileName, std::string& title) {
    CDiskSpeller disk(projectFolder_);
    const std::string asGiven = JoinWithSeparator(projectFolder_, fileName);
    const std::string path = PathOnDisk(disk, fileName, asGiven);
    return ReadPageTitle(path.empty() ? asGiven : path, fileName, title);
}

bool CHelpProject::ReadPageTitle(const std::string& path, const std::string& fileName,
                                 std::string& title) {
    std::string bytes;
    std::string error;
    if (ReadWholeFile(path, bytes, error)) {
        title = ExtractPageTitle(bytes, fileName);
        return true;
    }
    title = fileName;
    // A sub-folder named like a page gets a row of its own; it has no lines to read, and
    // telling the user so on every refresh would help nobody. Its status is asked only once
    // the read failed, which spares every page a second look-up of its path.
    FileStatus status;
    if (QueryFileStatus(path, status) && status.isDirectory) {
        return true;
    }
    user_.ShowMessage(error);
    return false;
}
