// The periodic refresh of the rows: page status, titles, dates, flags and new pages.

#include <algorithm>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "project/columns.h"
#include "project/help_project.h"
#include "project/page_name.h"
#include "project/page_title.h"
#include "support/disk_spelling.h"
#include "support/file_io.h"
#include "support/file_status.h"
#include "support/folder_search.h"
#include "support/path.h"
#include "support/user_interface.h"

namespace {

/// File times are kept at the granularity of the kernel's clock tick, so a page changed
/// within this span of its reading may change again with the same status; such a page is
/// read afresh on the next refresh.
constexpr std::int64_t kRacyChangeSeconds = 2;

/// The fewest rows for which a thread is started to ask for statuses: fewer cost less than
/// the thread.
constexpr std::size_t kRowsPerStatusThread = 4096;

/// The fewest rows for which a thread is started to read pages: a read costs more than a
/// status.
constexpr std::size_t kRowsPerReadThread = 1024;

/// Has `work(row)` done for each row below `rows`, the rows cut into `parts` stretches, each
/// on a thread of its own (the first on the caller's). What `work` reads stays put until all
/// have ended, as nothing else runs meanwhile; each writes only what belongs to its rows.
template <typename Work>
void InStretches(std::size_t rows, std::size_t parts, const Work& work) {
    const auto stretch = [&work](std::size_t first, std::size_t end) {
        for (std::size_t row = first; row < end; ++row) {
            work(row);
        }
    };
    std::vector<std::thread> workers;
    const std::size_t part = (rows + parts - 1) / parts;
    for (std::size_t first = part; first < rows; first += part) {
        workers.emplace_back(stretch, first, std::min(rows, first + part));
    }
    stretch(0, std::min(rows, part));
    for (std::thread& worker : workers) {
        worker.join();
    }
}

/// Threads that ask for the pages' statuses together: with 4 cores or more, up to 4.
int StatusThreadsOfThisMachine() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores >= 4 ? 4 : 1;
}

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

    // Names that are not there exactly are looked up ignoring letter case, in listings read
    // once in this tick.
    CDiskSpeller disk(projectFolder_);
    // Where the system reported every change since the last refresh, only the pages it named,
    // and those that a report may miss, are looked at; the project and contents files, which
    // it did not name, are as they were.
    WatchedChanges changes;
    const bool watched = TakeWatchedChanges(changes);
    if (!watched) {
        WatchFromNow();
        const std::uint64_t tableChanges = rows_.ChangeCount();
        ReadListFiles(disk);
        if (rows_.ChangeCount() != tableChanges) {
            // A message let the rows be sorted: what LoadDialogIds found for each row no
            // longer stands at the row's index.
            std::vector<std::optional<FileStatus>>().swap(loadStatuses_);
        }
    }

    // Unless the table or the flags' files changed since a refresh left every row showing its
    // facts, the facts are matched to the rows again; otherwise a row whose page is as it was
    // needs neither a look at its cells nor a change to them.
    const bool cellsShowFacts = shownFacts_ == CurrentShownFacts();
    if (!cellsShowFacts) {
        MatchFactsToRows();
    }
    if (knownNamesStale_) {
        CollectKnownNames();
    }
    const CFolderHandle folder(projectFolder_);
    if (cellsShowFacts && !watched) {
        QueryStatusesAhead(folder);
    } else {
        aheadUnchanged_.clear();
    }
    if (!loadStatuses_.empty()) {
        ReadTitlesAhead(folder);
    }
    // A message shown while a page is read runs the window's event loop, in which the rows may
    // be sorted, so that some are passed over and others visited twice. From the first message
    // on, the names are taken as the rows are visited, and those are the names seen.
    toldDuringRefresh_ = false;
    lastFormatted_.reset();
    std::optional<NameSet> visitedNames;
    rows_.SetRedraw(false, false);
    for (int row = 1; row < rows_.RowCount(); ++row) {
        if (toldDuringRefresh_ && !visitedNames) {
            visitedNames = VisitedBefore(row);
        }
        if (visitedNames && !rows_.CellText(row, kColumnFileName).empty()) {
            visitedNames->insert(rows_.CellText(row, kColumnFileName));
        }
        RefreshRow(row, disk, folder, cellsShowFacts && !toldDuringRefresh_, watched);
    }
    if (visitedNames) {
        knownNamesStale_ = true;
    }
    if (!projectFolder_.empty()) {
        const auto seen = [&](std::string_view name) {
            return visitedNames ? visitedNames->find(name) != visitedNames->end()
                                : IsKnownName(name);
        };
        // The pages made since the last refresh are all that a watched folder may have gained,
        // unless a message let rows be passed over: their names were not seen.
        const bool fromChanges = watched && !visitedNames;
        AppendNewPages(seen, folder, cellsShowFacts && !visitedNames, !visitedNames,
                       fromChanges ? &changes.entries : nullptr);
    }
    shownFacts_.reset();
    if (!toldDuringRefresh_ && !knownNamesStale_ &&
        rowFacts_.size() == static_cast<std::size_t>(rows_.RowCount())) {
        shownFacts_ = CurrentShownFacts();
    }
    // The files' bytes are not held between refreshes: their statuses tell whether they are
    // the same, and a refresh that needs them reads them again.
    contentsNames_.ReleaseBytes();
    projectNames_.ReleaseBytes();

    rows_.AutoSizeColumns();
    rows_.ExpandColumnsToFit(true);
    rows_.SetRedraw(true, false);
}

void CHelpProject::MatchFactsToRows() {
    const auto rows = static_cast<std::size_t>(rows_.RowCount());
    bool matched = rowFacts_.size() == rows;
    for (std::size_t row = 1; matched && row < rows; ++row) {
        matched = rowFacts_[row].name == rows_.CellText(static_cast<int>(row), kColumnFileName);
    }
    if (!matched) {
        // Rows were added, sorted or built anew: the facts follow the names. The cells went
        // with their rows, so they still show the facts that one row alone had and has.
        std::unordered_map<std::string_view, std::size_t> kept;
        std::vector<int> holders(rowFacts_.size());
        for (std::size_t row = 1; row < rowFacts_.size(); ++row) {
            if (!rowFacts_[row].name.empty()) {
                ++holders[kept.emplace(rowFacts_[row].name, row).first->second];
            }
        }
        std::vector<std::size_t> taken(rows, 0);
        for (std::size_t row = 1; row < rows; ++row) {
            const auto known = kept.find(rows_.CellText(static_cast<int>(row), kColumnFileName));
            if (known != kept.end()) {
                taken[row] = known->second;
                ++holders[known->second];
            }
        }
        std::vector<PageFacts> facts(rows);
        for (std::size_t row = 1; row < rows; ++row) {
            if (taken[row] != 0) {
                facts[row] = rowFacts_[taken[row]];
                // Once held by one row and taken by one row: two in all.
                facts[row].cellsCurrent = facts[row].cellsCurrent && holders[taken[row]] == 2;
            } else {
                facts[row].name = rows_.CellText(static_cast<int>(row), kColumnFileName);
            }
        }
        rowFacts_ = std::move(facts);
        CollectKnownNames();
    }
    // The flags that the lines read may have changed are worked out with one automaton over
    // the names, in one pass over each file that changed.
    std::vector<std::size_t> unknown;
    std::vector<std::string_view> names;
    bool contentsUnknown = false;
    bool projectUnknown = false;
    for (std::size_t row = 1; row < rows; ++row) {
        const PageFacts& facts = rowFacts_[row];
        const bool contents = facts.contentsGeneration != contentsNames_.Generation();
        const bool project = facts.projectGeneration != projectNames_.Generation();
        if (!facts.name.empty() && (contents || project)) {
            unknown.push_back(row);
            names.push_back(facts.name);
            contentsUnknown = contentsUnknown || contents;
            projectUnknown = projectUnknown || project;
        }
    }
    // Rows built anew (a project just opened) have no flags, and the refresh ends with a row
    // for each further page, whose flags are worked out then: those pages are listed now, and
    // their names looked for in the same pass over each file.
    preListed_.reset();
    if (!matched && !projectFolder_.empty() && !unknown.empty()) {
        preListed_ = ListNewPages([this](std::string_view name) { return IsKnownName(name); },
                                  CFolderHandle(projectFolder_), false);
        names.insert(names.end(), preListed_->pages.begin(), preListed_->pages.end());
    }
    if (names.empty()) {
        return;
    }
    const ListedFlags flags =
        FlagsOf(names, contentsUnknown || preListed_, projectUnknown || preListed_);
    for (std::size_t i = 0; i < unknown.size(); ++i) {
        TakeFlags(rowFacts_[unknown[i]], flags, i);
    }
    if (preListed_) {
        const auto first = static_cast<std::ptrdiff_t>(unknown.size());
        preListed_->flags =
            ListedFlags{std::vector<bool>(flags.inContents.begin() + first, flags.inContents.end()),
                        std::vector<bool>(flags.inProject.begin() + first, flags.inProject.end())};
    }
}

std::size_t CHelpProject::ThreadsFor(std::size_t rows, std::size_t rowsPerThread) const {
    const int threads = statusThreads_ > 0 ? statusThreads_ : StatusThreadsOfThisMachine();
    std::size_t parts = static_cast<std::size_t>(threads);
    if (statusThreads_ <= 0) {
        parts = std::min(parts, rows / rowsPerThread);
    }
    return parts < 2 || rows < parts ? 1 : parts;
}

void CHelpProject::QueryStatusesAhead(const CFolderHandle& folder) {
    const std::size_t rows = rowFacts_.size();
    const std::size_t parts = ThreadsFor(rows, kRowsPerStatusThread);
    aheadUnchanged_.clear();
    if (parts < 2) {
        return;
    }
    aheadUnchanged_.resize(rows);
    InStretches(rows, parts, [this, &folder](std::size_t row) {
        // Only whether the status is the one kept is held, a byte a row: the rows whose pages
        // changed are few, and the row pass asks for their statuses again.
        const PageFacts& facts = rowFacts_[row];
        FileStatus status;
        aheadUnchanged_[row] =
            !facts.name.empty() && folder.QueryStatus(facts.name, status) && status == facts.status;
    });
}

void CHelpProject::ReadTitlesAhead(const CFolderHandle& folder) {
    const std::size_t rows = loadStatuses_.size();
    const std::size_t parts = ThreadsFor(rows, kRowsPerReadThread);
    if (parts < 2) {
        return;
    }
    loadTitles_.resize(rows);
    InStretches(rows, parts, [this, &folder](std::size_t row) {
        // A page that cannot be read is read again by the row pass, which tells why.
        std::string bytes;
        if (loadStatuses_[row] && folder.TryReadFile(rowFacts_[row].name, bytes)) {
            loadTitles_[row] = ExtractPageTitle(bytes, rowFacts_[row].name);
        }
    });
}

void CHelpProject::RefreshRow(int row, CDiskSpeller& disk, const CFolderHandle& folder,
                              bool cellsShowFacts, bool watched) {
    const auto index = static_cast<std::size_t>(row);
    if (cellsShowFacts) {
        if (rowFacts_[index].name.empty() || (watched && IsQuiet(rowFacts_[index]))) {
            return;
        }
    } else {
        const std::string& cell = rows_.CellText(row, kColumnFileName);
        if (cell.empty()) {
            SetFlagFormats(row);
            return;
        }
        if (index >= rowFacts_.size() || rowFacts_[index].name != cell) {
            // A message shown earlier in this refresh ran the window's event loop, in which the
            // table changed.
            MatchFactsToRows();
        }
    }
    // The name is used from the facts, not from the cell: the table may change while the
    // page is read, the facts do not.
    PageFacts& facts = rowFacts_[index];
    FileStatus status;
    std::string path;  // empty while the name is there as given
    bool found = false;
    if (cellsShowFacts && index < aheadUnchanged_.size() && aheadUnchanged_[index] != 0) {
        found = true;
        status = facts.status;
    } else if (!toldDuringRefresh_ && index < loadStatuses_.size() && loadStatuses_[index]) {
        // LoadDialogIds has just asked for it; the rows stand as it made them until a message
        // runs the window's event loop.
        found = true;
        status = *loadStatuses_[index];
    } else {
        found = folder.QueryStatus(facts.name, status);
    }
    if (!found) {
        path = PathOnDisk(disk, facts.name, JoinWithSeparator(projectFolder_, facts.name));
        found = !path.empty() && QueryFileStatus(path, status);
    }
    if (found) {
        facts.watched = path.empty() && IsFolderEntryName(facts.name) && !status.isDirectory &&
                        status.links <= 1;
        if (facts.status == status && facts.cellsCurrent) {
            // The cells show the page as it is; of the rest, only the flags may be behind.
            if (cellsShowFacts) {
                return;
            }
        } else {
            ShowPage(row, facts, folder, path, status);
        }
        SetFlags(row, facts);
    } else {
        // The page is gone: the row names no file any more, but keeps its title and flags.
        rows_.SetCellText(row, kColumnFileName, {});
        rows_.SetCellText(row, kColumnDate, {});
        rows_.SetCellText(row, kColumnTime, {});
        // Its facts go once the next refresh matches the rows to their names again.
        knownNamesStale_ = true;
    }
    SetFlagFormats(row);
}

void CHelpProject::SetFlagFormats(int row) {
    rows_.SetCellTextFormat(row, kColumnInProject, kTextFormatCentre);
    rows_.SetCellTextFormat(row, kColumnInContents, kTextFormatCentre);
}

CHelpProject::NewPages CHelpProject::ListNewPages(const SeenName& seenBefore,
                                                  const CFolderHandle& folder,
                                                  bool rowsAsListedLast) const {
    // The listing is kept, each name followed by a NUL and whether a row has the name once this
    // refresh ends. While the rows stay as they were, a listing in the same order as the last
    // is checked against that byte after byte, which reads memory in order, rather than by a
    // look-up of each name, which does not.
    std::size_t at = rowsAsListedLast ? 0 : std::string::npos;
    const auto seen = [&](std::string_view entry) {
        const std::size_t end = at + entry.size();
        if (at != std::string::npos && end + 2 <= lastListing_.size() &&
            lastListing_.compare(at, entry.size(), entry) == 0 && lastListing_[end] == '\0') {
            at = end + 2;
            return lastListing_[end + 1] == '1';
        }
        at = std::string::npos;
        return seenBefore(entry);
    };
    NewPages found;
    found.listing.reserve(lastListing_.size());
    found.pages =
        SearchFolder(projectFolder_, kPagePattern, [&](std::string_view entry, bool maybeLink) {
            // A link that leads nowhere (dangling, or a loop) is listed but names no file: its
            // row would lose the name at the next refresh and get it back with a new row at the
            // one after, one more row every other refresh for as long as the tool runs. Any
            // other entry is there for its row.
            found.maybeLinks = found.maybeLinks || maybeLink;
            const bool known = seen(entry);
            FileStatus status;
            const bool added =
                !known && (!maybeLink || folder.QueryStatus(std::string(entry), status));
            found.listing.append(entry);
            found.listing += '\0';
            found.listing += known || added ? '1' : '0';
            return added;
        });
    return found;
}

void CHelpProject::AppendNewPages(const SeenName& seenBefore, const CFolderHandle& folder,
                                  bool rowsAsListedLast, bool listedBefore,
                                  const NameList* entries) {
    NewPages found;
    if (entries != nullptr) {
        found = NewPagesAmong(*entries, seenBefore, folder);
        // The last listing no longer lists the folder as it is.
        if (!entries->empty()) {
            lastListing_.clear();
        }
    } else {
        found = listedBefore && preListed_ ? std::move(*preListed_)
                                           : ListNewPages(seenBefore, folder, rowsAsListedLast);
        lastListing_ = std::move(found.listing);
        listingHasLinks_ = found.maybeLinks;
    }
    preListed_.reset();
    if (found.pages.empty()) {
        return;
    }
    if (!found.flags) {
        found.flags = FlagsOf(std::vector<std::string_view>(found.pages.begin(), found.pages.end()),
                              true, true);
    }
    rowFacts_.reserve(rowFacts_.size() + found.pages.size());
    for (std::size_t i = 0; i < found.pages.size(); ++i) {
        const std::string& name = found.pages[i];
        const int row = rows_.InsertRow(std::string(kPageRowType));
        rows_.SetCellText(row, kColumnFileName, name);
        PageFacts facts;
        facts.name = name;
        TakeFlags(facts, *found.flags, i);
        SetFlags(row, facts);
        if (rowFacts_.size() == static_cast<std::size_t>(row)) {
            rowFacts_.push_back(std::move(facts));
            AddKnownName(rowFacts_.size() - 1);
        } else {
            // The facts no longer follow the rows; the next refresh matches them again.
            knownNamesStale_ = true;
        }
    }
}

bool CHelpProject::ChangedRecently(const FileStatus& status) const {
    return clock_() - status.changedSeconds <= kRacyChangeSeconds;
}

void CHelpProject::ShowPage(int row, PageFacts& facts, const CFolderHandle& folder,
                            const std::string& path, const FileStatus& status) {
    facts.status = status;
    facts.cellsCurrent = false;
    std::string title;
    const auto index = static_cast<std::size_t>(row);
    bool read = false;
    if (!toldDuringRefresh_ && index < loadTitles_.size() && loadTitles_[index]) {
        // Read ahead for this row, which no message has moved since.
        title = std::move(*loadTitles_[index]);
        read = true;
    } else {
        read = ReadPageTitle(path.empty() ? &folder : nullptr, path, facts.name, title);
    }
    // Pages written together share their times; each time is put into words once a refresh.
    if (!lastFormatted_ || lastFormatted_->seconds != status.modifiedSeconds) {
        lastFormatted_ =
            FormattedTime{status.modifiedSeconds, formatter_.DateText(status.modifiedSeconds),
                          formatter_.TimeText(status.modifiedSeconds)};
    }
    rows_.SetCellText(row, kColumnPageTitle, title);
    rows_.SetCellText(row, kColumnDate, lastFormatted_->date);
    rows_.SetCellText(row, kColumnTime, lastFormatted_->time);
    facts.cellsCurrent = read && !ChangedRecently(status);
}

void CHelpProject::ForgetShownCells() {
    for (PageFacts& facts : rowFacts_) {
        facts.cellsCurrent = false;
    }
}

std::string CHelpProject::GetPageTitle(const std::string& fileName) {
    std::string title;
    ReadTitleOf(fileName, title);
    return title;
}

bool CHelpProject::ReadTitleOf(const std::string& fileName, std::string& title) {
    CDiskSpeller disk(projectFolder_);
    return ReadPageTitle(nullptr,
                         PathToUse(disk, fileName, JoinWithSeparator(projectFolder_, fileName)),
                         fileName, title);
}

bool CHelpProject::ReadPageTitle(const CFolderHandle* folder, const std::string& path,
                                 const std::string& fileName, std::string& title) {
    std::string bytes;
    std::string error;
    if (folder != nullptr ? folder->ReadFile(fileName, bytes, error)
                          : ReadWholeFile(path, bytes, error)) {
        title = ExtractPageTitle(bytes, fileName);
        return true;
    }
    title = fileName;
    // A sub-folder named like a page gets a row of its own; it has no lines to read, and
    // telling the user so on every refresh would help nobody. Its status is asked only once
    // the read failed, which spares every page a second look-up of its path.
    FileStatus status;
    if ((folder != nullptr ? folder->QueryStatus(fileName, status)
                           : QueryFileStatus(path, status)) &&
        status.isDirectory) {
        return true;
    }
    toldDuringRefresh_ = true;
    // The message runs the window's event loop, in which the rows may be sorted: the cells that
    // the refresh writes next may then land in other rows than those they were meant for.
    const std::uint64_t changes = rows_.ChangeCount();
    user_.ShowMessage(error);
    if (rows_.ChangeCount() != changes) {
        ForgetShownCells();
    }
    return false;
}
