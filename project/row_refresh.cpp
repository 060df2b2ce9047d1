// The periodic refresh of the rows: page status, titles, dates, flags and new pages.

#include "project/row_refresh.h"

#include <algorithm>
#include <cassert>
#include <ctime>
#include <optional>
#include <string_view>
#include <vector>

#include "project/columns.h"
#include "project/grid_rows.h"
#include "project/page_name.h"
#include "project/page_title_reader.h"
#include "project/project_context.h"
#include "project/project_files.h"
#include "project/row_table.h"
#include "support/disk_spelling.h"
#include "support/file_io.h"
#include "support/file_status.h"
#include "support/folder_search.h"
#include "support/user_interface.h"

namespace {

/// File times are kept at the granularity of the kernel's clock tick, so a page changed
/// within this span of its reading may change again with the same status; such a page is
/// read afresh on the next refresh.
constexpr std::int64_t kRacyChangeSeconds = 2;

std::int64_t SystemClock() {
    return static_cast<std::int64_t>(std::time(nullptr));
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

/// `names` sorted, each once.
void SortUnique(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
}

/// Whether the page of `facts` is as the last refresh left it, the watch having reported
/// nothing that could have changed it.
bool IsQuiet(const PageFacts& facts) {
    // A page read just after a change, or whose read failed, is read again at every refresh.
    return facts.cellsCurrent && facts.watched && !facts.reported;
}

}  // namespace

bool RefreshSettings::ChangedRecently(const FileStatus& status) const {
    return clock() - status.changedSeconds <= kRacyChangeSeconds;
}

CRowRefresh::CRowRefresh(CUserInterface& user, CRowTable& rows, const ProjectContext& context)
    : user_(user), rows_(rows), context_(context) {
    settings_.clock = SystemClock;
}

void CRowRefresh::SetWatching(bool watching) {
    settings_.watching = watching;
    if (!watching) {
        folderPages_.StopWatching();
    }
}

void CRowRefresh::Restart() {
    // A project that gives no rows leaves the table's change count as it was.
    facts_.SetShown(std::nullopt);
    facts_.ForgetShownCells();
}

void CRowRefresh::RefreshOpened(std::vector<std::optional<FileStatus>> statuses) {
    ahead_.TakeOpeningStatuses(std::move(statuses));
    Refresh();
    ahead_.ForgetOpening();
}

void CRowRefresh::Refresh() {
    // A message box of a refresh runs its own event loop, in which further ticks arrive;
    // those are skipped, so refreshes never pile up.
    if (pass_.underWay || !user_.HasFocus()) {
        return;
    }
    RefreshGuard guard(pass_.underWay);

    // Names that are not there exactly are looked up ignoring letter case, in listings read
    // once in this tick.
    CDiskSpeller disk(context_.folder);
    // Where the system reported every change since the last refresh, only the pages it named,
    // and those that a report may miss, are looked at; the project and contents files, which
    // it did not name, are as they were.
    std::vector<std::string> entries;
    const bool watched = TakeWatchedChanges(entries);
    if (!watched) {
        folderPages_.WatchFromNow(context_.folder, settings_.watching);
        const std::uint64_t tableChanges = rows_.ChangeCount();
        listFiles_.Read(disk, context_.name, settings_, user_);
        if (rows_.ChangeCount() != tableChanges) {
            // A message let the rows be sorted: what the opening found for each row no longer
            // stands at the row's index.
            ahead_.ForgetOpeningStatuses();
        }
        rows_.SetTextCodePage(listFiles_.ProjectCodePage());
    }

    // Unless the table or the flags' files changed since a refresh left every row showing its
    // facts, the facts are matched to the rows again; otherwise a row whose page is as it was
    // needs neither a look at its cells nor a change to them.
    const bool cellsShowFacts = facts_.Shown() == CurrentShownFacts();
    if (!cellsShowFacts) {
        MatchFactsToRows();
    }
    if (facts_.KnownNamesStale()) {
        facts_.CollectKnownNames();
    }
    const CFolderHandle folder(context_.folder);
    if (cellsShowFacts && !watched) {
        ahead_.QueryStatuses(facts_.ByRow(), folder, settings_.statusThreads);
    } else {
        ahead_.ForgetStatuses();
    }
    if (ahead_.HasOpeningStatuses()) {
        ahead_.ReadOpeningTitles(facts_.ByRow(), folder, settings_.statusThreads);
    }
    // A message shown while a page is read runs the window's event loop, in which the rows may
    // be sorted, so that some are passed over and others visited twice. From the first message
    // on, the names are taken as the rows are visited, and those are the names seen.
    pass_.told = false;
    timeTexts_.Forget();
    std::optional<CPageFacts::NameSet> visitedNames;
    rows_.SetRedraw(Drawing::kOff);
    for (int row = 1; row < rows_.RowCount(); ++row) {
        if (pass_.told && !visitedNames) {
            visitedNames = facts_.VisitedBefore(row);
        }
        if (visitedNames && !rows_.CellText(row, kColumnFileName).empty()) {
            visitedNames->insert(rows_.CellText(row, kColumnFileName));
        }
        RefreshRow(row, disk, folder,
                   {.cellsShowFacts = cellsShowFacts && !pass_.told, .watched = watched});
    }
    if (visitedNames) {
        facts_.MarkKnownNamesStale();
    }
    if (!context_.folder.empty()) {
        const auto seen = [&](std::string_view name) {
            return visitedNames ? visitedNames->find(name) != visitedNames->end()
                                : facts_.IsKnownName(name);
        };
        // The pages made since the last refresh are all that a watched folder may have gained,
        // unless a message let rows be passed over: their names were not seen.
        const bool fromChanges = watched && !visitedNames;
        AppendNewPages(
            seen, folder,
            {.rowNames = cellsShowFacts && !visitedNames ? CFolderPages::RowNames::kAsListedLast
                                                         : CFolderPages::RowNames::kChanged,
             .listedBefore = !visitedNames,
             .entries = fromChanges ? &entries : nullptr});
    }
    facts_.SetShown(std::nullopt);
    if (!pass_.told && !facts_.KnownNamesStale() &&
        facts_.ByRow().size() == static_cast<std::size_t>(rows_.RowCount())) {
        facts_.SetShown(CurrentShownFacts());
    }
    listFiles_.ReleaseBytes();

    rows_.AutoSizeColumns();
    rows_.ExpandColumnsToFit();
    rows_.SetRedraw(Drawing::kOn);
}

bool CRowRefresh::TakeWatchedChanges(std::vector<std::string>& entries) {
    facts_.ForgetReports();
    std::vector<CFolderWatch::Change> reported;
    if (!folderPages_.TakeChanges(reported)) {
        return false;
    }
    // What CanTrustWatch asks is as the last refresh that looked at everything left it, while
    // each refresh since left every row showing its facts: such a refresh reads no list file,
    // and lists the folder only after a message, which leaves no facts shown.
    if (facts_.Shown() != CurrentShownFacts() || !CanTrustWatch()) {
        return false;
    }
    for (const CFolderWatch::Change& change : reported) {
        // Any other file may be the project file or the contents file, or a file that makes a
        // row's page or a link of the folder come or go.
        if (change.folder != 0 || !MatchesWildcard(change.name, kPagePattern)) {
            return false;
        }
        facts_.MarkReported(change.name);
        if (change.madeOrRemoved) {
            entries.push_back(change.name);
        }
    }
    SortUnique(entries);
    // A page made as a link may lead out of the folder, where its changes go unreported.
    const CFolderHandle folder(context_.folder);
    return std::none_of(entries.begin(), entries.end(),
                        [&folder](const std::string& name) { return folder.MayBeLink(name); });
}

bool CRowRefresh::CanTrustWatch() const {
    // The files named after the project are made under those names when they are missing.
    return settings_.watching && folderPages_.WatchStands() && listFiles_.AsWatched() &&
           !folderPages_.ListingHasLinks() &&
           !MatchesWildcard(context_.name + ".hhp", kPagePattern) &&
           !MatchesWildcard(context_.name + ".hhc", kPagePattern);
}

ShownFacts CRowRefresh::CurrentShownFacts() const {
    return ShownFacts{rows_.ChangeCount(), listFiles_.ContentsGeneration(),
                      listFiles_.ProjectGeneration()};
}

void CRowRefresh::MatchFactsToRows() {
    const bool matched = facts_.FollowRows(rows_);
    // The flags that the lines read may have changed are worked out with one automaton over
    // the names, in one pass over each file that changed.
    std::vector<PageFacts>& byRow = facts_.ByRow();
    std::vector<std::size_t> unknown;
    std::vector<std::string_view> names;
    bool contentsUnknown = false;
    bool projectUnknown = false;
    for (std::size_t row = 1; row < byRow.size(); ++row) {
        const PageFacts& facts = byRow[row];
        const bool contents = facts.contentsGeneration != listFiles_.ContentsGeneration();
        const bool project = facts.projectGeneration != listFiles_.ProjectGeneration();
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
    std::optional<NewPages>& preListed = folderPages_.PreListed();
    preListed.reset();
    if (!matched && !context_.folder.empty() && !unknown.empty()) {
        preListed = folderPages_.ListNew(
            context_.folder, CFolderHandle(context_.folder),
            [this](std::string_view name) { return facts_.IsKnownName(name); },
            CFolderPages::RowNames::kChanged);
        names.insert(names.end(), preListed->pages.begin(), preListed->pages.end());
    }
    if (names.empty()) {
        return;
    }
    const ListedFlags flags =
        listFiles_.FlagsOf(names, {.contents = contentsUnknown || preListed.has_value(),
                                   .project = projectUnknown || preListed.has_value()});
    for (std::size_t i = 0; i < unknown.size(); ++i) {
        listFiles_.TakeFlags(byRow[unknown[i]], flags, i);
    }
    if (preListed) {
        const auto first = static_cast<std::ptrdiff_t>(unknown.size());
        preListed->flags =
            ListedFlags{std::vector<bool>(flags.inContents.begin() + first, flags.inContents.end()),
                        std::vector<bool>(flags.inProject.begin() + first, flags.inProject.end())};
    }
}

void CRowRefresh::RefreshRow(int row, CDiskSpeller& disk, const CFolderHandle& folder,
                             RowVisit visit) {
    const bool cellsShowFacts = visit.cellsShowFacts;
    const auto index = static_cast<std::size_t>(row);
    if (cellsShowFacts) {
        const PageFacts& facts = facts_.ByRow()[index];
        if (facts.name.empty() || (visit.watched && IsQuiet(facts))) {
            return;
        }
    } else {
        const std::string& cell = rows_.CellText(row, kColumnFileName);
        if (cell.empty()) {
            SetFlagFormats(row);
            return;
        }
        if (index >= facts_.ByRow().size() || facts_.ByRow()[index].name != cell) {
            // A message shown earlier in this refresh ran the window's event loop, in which the
            // table changed.
            MatchFactsToRows();
        }
    }
    // The name is used from the facts, not from the cell: the table may change while the
    // page is read, the facts do not.
    PageFacts& facts = facts_.ByRow()[index];
    FileStatus status;
    std::string path;  // empty while the name is there as given
    bool found = false;
    const std::optional<FileStatus>* opened = pass_.told ? nullptr : ahead_.OpeningStatus(index);
    if (cellsShowFacts && ahead_.Unchanged(index)) {
        found = true;
        status = facts.status;
    } else if (opened != nullptr) {
        // The opening has just asked for it; the rows stand as it made them until a message
        // runs the window's event loop.
        found = true;
        status = **opened;
    } else {
        found = folder.QueryStatus(facts.name, status);
    }
    if (!found) {
        const ProjectFile page = FindProjectFile(disk, facts.name);
        path = page.found ? page.path : std::string();
        found = page.found && QueryFileStatus(path, status);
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
        facts_.MarkKnownNamesStale();
    }
    SetFlagFormats(row);
}

void CRowRefresh::SetFlagFormats(int row) {
    rows_.SetCellTextFormat(row, kColumnInProject, kTextFormatCentre);
    rows_.SetCellTextFormat(row, kColumnInContents, kTextFormatCentre);
}

void CRowRefresh::SetFlags(int row, const PageFacts& facts) {
    const std::string& name = rows_.CellText(row, kColumnFileName);
    if (name != facts.name) {
        // The rows moved while a message was shown: the row is flagged for the name it has now.
        ShowListed(
            rows_, row,
            {.inProject = listFiles_.InProject(name), .inContents = listFiles_.InContents(name)});
        return;
    }
    // MatchFactsToRows worked out the flags of every row with a name, and AppendNewPages those
    // of every page it adds, for the lines read: the bytes of a file not searched are not read
    // again.
    assert(facts.contentsGeneration == listFiles_.ContentsGeneration() &&
           facts.projectGeneration == listFiles_.ProjectGeneration());
    ShowListed(rows_, row, {.inProject = facts.inProject, .inContents = facts.inContents});
}

void CRowRefresh::AppendNewPages(const CFolderPages::SeenName& seenBefore,
                                 const CFolderHandle& folder, const NewPagesSource& source) {
    std::optional<NewPages>& preListed = folderPages_.PreListed();
    NewPages found;
    if (source.entries != nullptr) {
        found = CFolderPages::NewAmong(*source.entries, folder, seenBefore);
        if (!source.entries->empty()) {
            folderPages_.ForgetListing();
        }
    } else {
        found = source.listedBefore && preListed
                    ? std::move(*preListed)
                    : folderPages_.ListNew(context_.folder, folder, seenBefore, source.rowNames);
        folderPages_.KeepListing(found);
    }
    preListed.reset();
    if (found.pages.empty()) {
        return;
    }
    if (!found.flags) {
        found.flags = listFiles_.FlagsOf(
            std::vector<std::string_view>(found.pages.begin(), found.pages.end()),
            {.contents = true, .project = true});
    }
    facts_.ByRow().reserve(facts_.ByRow().size() + found.pages.size());
    for (std::size_t i = 0; i < found.pages.size(); ++i) {
        const std::string& name = found.pages[i];
        const int row = InsertRowOf(rows_, RowKind::kPage);
        rows_.SetCellText(row, kColumnFileName, name);
        PageFacts facts;
        facts.name = name;
        listFiles_.TakeFlags(facts, *found.flags, i);
        SetFlags(row, facts);
        if (facts_.ByRow().size() == static_cast<std::size_t>(row)) {
            facts_.Append(std::move(facts));
        } else {
            // The facts no longer follow the rows; the next refresh matches them again.
            facts_.MarkKnownNamesStale();
        }
    }
}

void CRowRefresh::ShowPage(int row, PageFacts& facts, const CFolderHandle& folder,
                           const std::string& path, const FileStatus& status) {
    facts.status = status;
    facts.cellsCurrent = false;
    std::string title;
    const auto index = static_cast<std::size_t>(row);
    // Read ahead for this row, which no message has moved since.
    const bool read = (!pass_.told && ahead_.TakeTitle(index, title)) ||
                      ReadPageTitle(path.empty() ? &folder : nullptr, path, facts.name, title);
    const CTimeTexts::Texts& times = timeTexts_.Of(status.modifiedSeconds);
    rows_.SetCellText(row, kColumnPageTitle, title);
    rows_.SetCellText(row, kColumnDate, times.date);
    rows_.SetCellText(row, kColumnTime, times.time);
    facts.cellsCurrent = read && !settings_.ChangedRecently(status);
}

bool CRowRefresh::ReadPageTitle(const CFolderHandle* folder, const std::string& path,
                                const std::string& fileName, std::string& title) {
    std::string error;
    if (ReadTitle(folder, path, fileName, title, error) != TitleRead::kFailed) {
        return true;
    }
    pass_.told = true;
    // The message runs the window's event loop, in which the rows may be sorted: the cells that
    // the refresh writes next may then land in other rows than those they were meant for.
    const std::uint64_t changes = rows_.ChangeCount();
    user_.ShowMessage(error);
    if (rows_.ChangeCount() != changes) {
        facts_.ForgetShownCells();
    }
    return false;
}
