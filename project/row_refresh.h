#pragma once

#include <optional>
#include <string>
#include <vector>

#include "project/folder_pages.h"
#include "project/list_files.h"
#include "project/page_facts.h"
#include "project/read_ahead.h"
#include "project/refresh_settings.h"
#include "project/time_texts.h"
#include "support/file_status.h"

class CDiskSpeller;
class CRowTable;
class CUserInterface;
struct ProjectContext;

/// The periodic refresh of the rows: each row's page looked at (its title, date and time), the
/// HHP? and HHC? flags worked out from the project file and the contents file, and a row added
/// for each new page of the project folder. What it learns is kept, so that a refresh of rows
/// whose pages are as they were costs about the least file-system work it must do; where the
/// system reports the folder's changes, only the pages reported are looked at.
class CRowRefresh {
public:
    /// `user`, `rows` and `context` must outlive the refresh.
    CRowRefresh(CUserInterface& user, CRowTable& rows, const ProjectContext& context);

    /// Replaces the system clock (tests move time on to see what a later refresh reuses).
    void SetClock(RefreshSettings::Clock clock) { settings_.clock = std::move(clock); }
    /// See RefreshSettings::statusThreads (tests run the threads on small projects).
    void SetStatusThreads(int threads) { settings_.statusThreads = threads; }
    /// Whether a refresh may learn from the system's reports of the project folder's changes
    /// which pages to look at (the default), where the system makes such reports; without, every
    /// refresh looks at every page, as with a folder whose changes are not reported.
    void SetWatching(bool watching);

    /// Refreshes the rows. Does nothing while the application does not have the keyboard
    /// focus, or while another refresh is under way.
    void Refresh();
    /// The rows are about to be built anew: what the refresh kept of the last ones' folder (its
    /// listing) is not this folder's, and the new rows' cells are empty, whatever the facts of
    /// their names were.
    void Restart();
    /// The refresh that ends the opening of a project, given the statuses of the help IDs'
    /// pages that the opening found in the folder, by row (none where it found none).
    void RefreshOpened(std::vector<std::optional<FileStatus>> statuses);

private:
    /// Whether this refresh may look at the pages reported alone: the last refresh could trust
    /// the watch, it left every row showing its facts, the table is as it left it, and the
    /// watch reported every change since, none but to pages that are no links. The facts of
    /// the rows whose pages were reported are marked so; `entries` gets the pages made,
    /// removed or renamed.
    bool TakeWatchedChanges(std::vector<std::string>& entries);
    /// Whether the next refresh may trust the watch, as this one leaves things.
    bool CanTrustWatch() const;
    /// The table's change count and the flags' generations as they are now.
    ShownFacts CurrentShownFacts() const;

    /// Makes the facts hold an entry for every row, for the row's file name, taking over the
    /// facts of each name kept; then works out the flags that are not known for the lines read.
    void MatchFactsToRows();
    /// What the row pass knows of the rows as it visits them.
    struct RowVisit {
        /// The row's cells show its facts as they stand, so the cells of a page as it was are
        /// left alone.
        bool cellsShowFacts = false;
        /// The watch reported every change since the last refresh, so a row whose page is
        /// quiet (IsQuiet) is passed over.
        bool watched = false;
    };
    /// Refreshes the row's cells from its page.
    void RefreshRow(int row, CDiskSpeller& disk, const CFolderHandle& folder, RowVisit visit);
    /// Reads the page of `facts`, at `path`, or in `folder` by its name while `path` is empty
    /// (the name is there as given), of status `status`, and shows its title, date and time in
    /// the row.
    void ShowPage(int row, PageFacts& facts, const CFolderHandle& folder, const std::string& path,
                  const FileStatus& status);
    /// Reads the title of the page `fileName` into `title`: in `folder` by its name, or at
    /// `path` without a folder. False when the page could not be read (the user is told why).
    bool ReadPageTitle(const CFolderHandle* folder, const std::string& path,
                       const std::string& fileName, std::string& title);
    void SetFlags(int row, const PageFacts& facts);
    void SetFlagFormats(int row);
    /// Where the new pages of a refresh come from.
    struct NewPagesSource {
        CFolderPages::RowNames rowNames = CFolderPages::RowNames::kChanged;
        /// The names seen are those with which the pages were listed while the rows were
        /// matched to their facts in this refresh, if they were.
        bool listedBefore = false;
        /// Unless null, the folder is not listed: those of the entries made, removed or renamed
        /// in it since the last refresh (reported by the watch) that are pages not seen before
        /// are the new pages.
        const std::vector<std::string>* entries = nullptr;
    };
    /// Adds a row for each page of the folder whose name was not seen before.
    void AppendNewPages(const CFolderPages::SeenName& seenBefore, const CFolderHandle& folder,
                        const NewPagesSource& source);

    /// What one refresh is doing.
    struct Pass {
        bool underWay = false;
        /// Whether a page's title could not be read, and the user was told, in this refresh.
        bool told = false;
    };

    CUserInterface& user_;
    CRowTable& rows_;
    const ProjectContext& context_;
    RefreshSettings settings_;
    CPageFacts facts_;
    CListFiles listFiles_;
    CFolderPages folderPages_;
    CReadAhead ahead_;
    CTimeTexts timeTexts_;
    Pass pass_;
};
