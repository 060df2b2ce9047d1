#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "project/command_outcome.h"
#include "project/listed_names.h"
#include "project/missing_pages.h"
#include "project/project_file_edit.h"
#include "project/row_table.h"
#include "support/command_runner.h"
#include "support/file_status.h"
#include "support/folder_watch.h"
#include "support/locale_formatter.h"
#include "support/text.h"

class CDiskSpeller;
class CFolderHandle;
struct AliasEntry;
struct ProjectEntries;
struct DiskSpelling;
class CLineList;
class CUserInterface;

/// The help project that is open: its paths, the row table that shows its help IDs and pages,
/// and the operations that fill that table and write the project's files. The window owns one
/// and forwards its handlers to it; it shows nothing itself and asks the user only through
/// CUserInterface. The file edits themselves are pure functions (project_file_edit.h,
/// contents_edit.h, page_template.h); this class reads, calls them, writes and reports.
class CHelpProject {
public:
    /// `user` must outlive the project. The table starts with its header row only.
    explicit CHelpProject(CUserInterface& user);

    // The context and opening (help_project.cpp).

    /// Takes `projectFilePath` as the project file, derives the project folder and name from
    /// it, then rebuilds the rows (LoadDialogIds); columns the user sized by hand are sized
    /// by the table again.
    void Open(const std::string& projectFilePath);
    /// As above, with the project folder given rather than derived: `projectFolder` ends with a
    /// separator (a file chooser gives its chosen folder and one more, "//" for the root).
    void Open(const std::string& projectFilePath, const std::string& projectFolder);
    /// What leaving the project edit does with its text `typedPath`: takes it as the project
    /// file path and opens the project, unless the path is the one opened last this way. The
    /// first time, any path opens, the empty one too.
    void TakeTypedProjectPath(const std::string& typedPath);
    /// Rebuilds the rows from the help-ID header of the project folder, then refreshes them.
    void LoadDialogIds();

    /// Full path of the project file as chosen or typed; empty before the first.
    const std::string& ProjectFilePath() const { return projectFilePath_; }
    /// The project file's folder, ending with a separator once a project is open.
    const std::string& ProjectFolder() const { return projectFolder_; }
    /// The project file's name without folder and extension.
    const std::string& ProjectName() const { return projectName_; }
    /// Full path of the optional style sheet that new pages link to.
    const std::string& StyleSheetPath() const { return styleSheetPath_; }
    void SetStyleSheetPath(std::string path) { styleSheetPath_ = std::move(path); }
    /// The path for which the project was last opened from a typed path; none before the first.
    const std::optional<std::string>& LastTypedPath() const { return lastTypedPath_; }

    /// The project file that registration and contents upkeep rewrite: the project name with
    /// ".hhp" in the project folder, found ignoring letter case when it is not there as given.
    std::string ProjectFileInFolder() const;
    /// The contents file that the refresh reads and contents upkeep rewrites: the one that the
    /// project file's option "Contents file=" names when that is there, else the project name
    /// with ".hhc", found as the project file is.
    std::string ContentsFileInFolder() const;
    /// The project file's name in the project folder as the disk spells it ("App.HHP"); the
    /// project name with ".hhp" when there is none.
    std::string ProjectFileName() const;
    /// The contents file's name relative to the project folder as the disk spells it, with '/'
    /// between folders; the project name with ".hhc" when there is none.
    std::string ContentsFileName() const;

    CRowTable& Rows() { return rows_; }
    const CRowTable& Rows() const { return rows_; }

    // The refresh (refresh.cpp).

    /// Seconds since 1970 now; the refresh asks it to tell pages changed just now.
    using Clock = std::function<std::int64_t()>;
    /// Replaces the system clock (tests move time on to see what a later refresh reuses).
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    /// The number of threads that ask for the pages' statuses in a refresh whose rows are as
    /// they were; 0, the default, chooses by the machine's cores and the number of rows, while
    /// another number is used for any number of rows (tests run the threads on small projects).
    void SetStatusThreads(int threads) { statusThreads_ = threads; }
    /// Whether a refresh may learn from the system's reports of the project folder's changes
    /// which pages to look at (the default), where the system makes such reports; without, every
    /// refresh looks at every page, as with a folder whose changes are not reported.
    void SetWatching(bool watching);

    /// The periodic refresh. Does nothing while the application does not have the keyboard
    /// focus, or while another refresh is under way.
    void Refresh();
    /// The title of the page `fileName` of the project folder, read afresh; the file name itself
    /// when the page has no title element or cannot be read (the user is then told why).
    std::string GetPageTitle(const std::string& fileName);

    // The writing commands (writing_commands.cpp).

    /// Enters `fileName` in the project file: directly below its "[FILES]" line and, when
    /// `helpId` is not empty, an alias line directly below its "[ALIAS]" line (a missing header
    /// is added at the end first). Nothing is written when some line already is the file name,
    /// when the name holds a line break, nor when an existing project file cannot be read;
    /// problems are shown to the user. Returns kInformed when the file already lists the name.
    CommandOutcome RegisterPage(const std::string& helpId, const std::string& name);
    /// "HTML Edit" and the grid's double click: for the focus row without a page, writes the
    /// page of its help ID from the page template and registers it; for a row with a page, offers
    /// to register it when the project file does not list it. Then opens the page with the verb
    /// "edit". Without a focus cell, or for a row with neither page nor help ID, nothing happens;
    /// a help ID holding a separator gets no page (it would lie outside the project folder),
    /// and the user is told. Returns the worst outcome of its steps (kInformed when the page
    /// was not registered on request).
    CommandOutcome EditFocusedPage();
    /// "Add To Contents": enters the page of the focus row in the contents file, under the
    /// tool's folder entry, making the contents file (and pointing the project file at it) when
    /// it does not exist. Every outcome is shown to the user; without a focus cell nothing happens,
    /// and nothing is written for a file name holding a line break. A page already listed is
    /// kInformed, and a page whose title cannot be read is kFileTrouble although it goes in.
    CommandOutcome AddFocusedPageToContents();

    // Making the pages of the help IDs that have none (missing_pages.cpp).

    /// How far a long run has come: `done` of `total` steps.
    using Progress = std::function<void(int done, int total)>;
    /// What `fix` would do, worked out without writing anything: for each help ID of the rows
    /// that has no page (its row names none), in the rows' order, its page from the page
    /// template as HTML Edit writes it, entered in the project file as HTML Edit enters it (the
    /// questions that asks are asked now) and, with `contents`, in the contents file as Add To
    /// Contents enters it. A help ID that stands twice, or whose page name differs only in
    /// letter case from one planned before, gets no second page; one whose page would lie
    /// outside the project folder, or whose name holds a line break, is refused, and the user
    /// told. When the project file or the contents file exists but cannot be read, the user is
    /// told and no page is planned.
    MissingPagesPlan PlanMissingPages(bool contents);
    /// Carries out `plan`: makes its pages, telling `progress` of each, then rewrites the project
    /// file once for all of them and, for a plan with contents, the contents file once, each as
    /// the writing commands rewrite it; the plan's pages and flags then tell what was done.
    /// Should a page or the project file fail to be written, the pages made are removed again,
    /// so that every file is as it was; should only the contents file fail, the pages and the
    /// project file stay complete. Either way the user is told what was left. No editor is
    /// started. Returns the worst outcome of the plan and of its steps.
    CommandOutcome MakeMissingPages(MissingPagesPlan& plan, const Progress& progress);

    /// Opens `file` with the program of the shell verb `verb`.
    using VerbRunner = std::function<void(const std::string& file, const std::string& verb)>;
    /// Replaces the command runner (tests record what would run instead); an empty runner
    /// restores the real one.
    void SetVerbRunner(VerbRunner runner) { runVerb_ = std::move(runner); }
    /// The programs that carry out the verbs "open" and "edit".
    void SetVerbPrograms(VerbPrograms programs) { programs_ = std::move(programs); }
    /// Opens `file` with the program of `verb` ("open" or "edit"), handing it the path as one
    /// argument whatever it holds; a failed start is shown to the user. Returns whether the
    /// program was started (a replaced runner always counts as started).
    bool OpenWithVerb(const std::string& file, const std::string& verb);

private:
    /// What the refresh learnt of the page of one row, reused while the row names the same page
    /// and the page's status stays the same (a new entry's status, all zero, matches no file).
    /// The title, date and time are not kept here but in the row's cells, which the facts
    /// vouch for while `cellsCurrent`.
    struct PageFacts {
        /// The row's file name when the facts were taken; the facts' own copy, which stays put
        /// while a message shown during the refresh runs the window's event loop.
        std::string name;
        FileStatus status;
        /// Whether the row's title, date and time cells show the page as of `status`: its
        /// title was read, not just after a change, and the cells went with the row since.
        bool cellsCurrent = false;
        /// Whether the watch of the project folder reports the page's changes: a file (not a
        /// folder, whose own entries change unreported) of the folder itself, found as named,
        /// with no other hard link through which it could change unreported.
        bool watched = false;
        /// Whether the watch reported a change of the page for this refresh; unmarked as the
        /// next one takes the watch's reports.
        bool reported = false;
        bool inContents = false;
        bool inProject = false;
        /// The generations of contentsNames_ and projectNames_ that the two flags hold for.
        std::uint64_t contentsGeneration = 0;
        std::uint64_t projectGeneration = 0;
    };

    void SetUpTable();

    /// Where the file `name` of the project folder is, found as Windows finds it: the name as
    /// given, else the entry that equals it ignoring letter case, '\\' and '/' both between
    /// folders. `asGiven` when the name is there as given (the path as the caller spells it in
    /// its messages); empty when nothing is found.
    std::string PathOnDisk(CDiskSpeller& disk, const std::string& name,
                           const std::string& asGiven) const;
    /// The path by which `name` is read or written: PathOnDisk's, or `asGiven` when nothing is
    /// found (a file to be made, or a read whose failure names the path as given).
    std::string PathToUse(CDiskSpeller& disk, const std::string& name,
                          const std::string& asGiven) const;
    /// The project file on disk; empty when it is not there.
    std::string ProjectFileOnDisk(CDiskSpeller& disk, const std::string& asGiven) const;
    /// The contents file on disk, given the value of the project file's option "Contents
    /// file=" (empty without one): the file that it names when that is there, else the project
    /// name with ".hhc"; empty when neither is there.
    std::string ContentsFileOnDisk(CDiskSpeller& disk, const std::string& option,
                                   const std::string& asGiven) const;
    /// The name of the contents file as given (the option's value, or the project name with
    /// ".hhc"), by the rule of ContentsFileOnDisk; `found` gets what the disk has of it.
    std::string ContentsFileNamed(CDiskSpeller& disk, const std::string& option,
                                  DiskSpelling& found) const;
    /// The path by which the contents file is read or written, given the project file's
    /// contents option: ContentsFileOnDisk's, or the project name with ".hhc" in the project
    /// folder when that finds nothing.
    std::string ContentsFileToUse(CDiskSpeller& disk, const std::string& option) const;
    /// The project file's bytes, read without a word to the user; none when it cannot be read.
    std::string ProjectBytes(CDiskSpeller& disk) const;
    /// The entries of the project file and of the files it includes (LoadProjectEntries), into
    /// `entries`; false, telling no one, when the project file cannot be read.
    bool LoadOwnProjectEntries(CDiskSpeller& disk, ProjectEntries& entries) const;

    /// Makes rowFacts_ hold an entry for every row, for the row's file name, taking over the
    /// facts of each name kept; then works out the flags that are not known for the lines read.
    void MatchFactsToRows();
    using NameSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;
    /// The names of pages that the watch reported, sorted.
    using NameList = std::vector<std::string>;

    /// Makes the known names those of all rows' facts.
    void CollectKnownNames();
    /// Where the probes for `name` in knownSlots_ start.
    std::size_t FirstKnownSlot(std::string_view name) const;
    /// The first slot of knownSlots_ along the probes from `from` that holds a row of `name`,
    /// or the empty one that ends the probes.
    std::size_t KnownSlotOf(std::string_view name, std::size_t from) const;
    /// Whether the facts of some row name `name`, as of the last CollectKnownNames and the
    /// pages added since.
    bool IsKnownName(std::string_view name) const;
    /// Adds the name of the facts of `row` to the known names.
    void AddKnownName(std::size_t row);
    /// Whether a name of the folder's listing is one of the names seen in this refresh.
    using SeenName = std::function<bool(std::string_view name)>;
    /// The names of the rows above `row` as they were visited, in a refresh that has shown no
    /// message before.
    NameSet VisitedBefore(int row) const;
    /// Refreshes the row's cells from its page. With `cellsShowFacts`, the row's cells show its
    /// facts as they stand, so the cells of a page as it was are left alone.
    /// With `watched`, a row whose page is quiet (IsQuiet) is passed over.
    void RefreshRow(int row, CDiskSpeller& disk, const CFolderHandle& folder, bool cellsShowFacts,
                    bool watched);
    void SetFlagFormats(int row);
    /// The threads to start for `rows` rows, at least `rowsPerThread` each unless the number of
    /// threads was set; 1 where one thread does as well.
    std::size_t ThreadsFor(std::size_t rows, std::size_t rowsPerThread) const;
    /// Asks for the status of every row's page on several threads, for the next row pass to
    /// use; asks for none where one thread does as well.
    void QueryStatusesAhead(const CFolderHandle& folder);
    /// Reads the titles of the help IDs' pages that LoadDialogIds found on several threads, for
    /// the row pass of the refresh that ends it; reads none where one thread does as well.
    void ReadTitlesAhead(const CFolderHandle& folder);
    void SetFlags(int row, const PageFacts& facts);
    /// Whether the contents file and the project file list each of some names; a flag of a
    /// file not searched has no answers.
    struct ListedFlags {
        std::vector<bool> inContents;
        std::vector<bool> inProject;
    };
    /// The flags of `names` in the files of the lines read: those of the contents file when
    /// `contents`, those of the project file when `project`, one automaton for both.
    ListedFlags FlagsOf(const std::vector<std::string_view>& names, bool contents, bool project);
    /// Takes over the answers at `index` of the files searched.
    void TakeFlags(PageFacts& facts, const ListedFlags& flags, std::size_t index) const;
    /// The pages of a listing of the folder that are to get rows of their own.
    struct NewPages {
        /// The listing, as lastListing_ keeps it.
        std::string listing;
        /// Those of its pages whose names are not among the names seen, as SearchFolder orders
        /// them.
        std::vector<std::string> pages;
        /// Their flags, when worked out with those of the rows.
        std::optional<ListedFlags> flags;
        /// Whether some entry of the listing may be a link.
        bool maybeLinks = false;
    };
    /// Lists the folder's pages, taking those whose names were not seen before. With
    /// `rowsAsListedLast`, the rows' names are those that the last listing was checked against,
    /// with the pages it added.
    NewPages ListNewPages(const SeenName& seenBefore, const CFolderHandle& folder,
                          bool rowsAsListedLast) const;
    /// Adds a row for each page of the folder whose name was not seen before. With
    /// `listedBefore`, the names seen are those with which the pages were listed while the
    /// rows were matched to their facts in this refresh (preListed_), if they were.
    /// With `entries`, the folder is not listed: those of the entries made, removed or renamed
    /// in it since the last refresh (reported by the watch) that are pages not seen before are
    /// the new pages.
    void AppendNewPages(const SeenName& seenBefore, const CFolderHandle& folder,
                        bool rowsAsListedLast, bool listedBefore, const NameList* entries);

    // The watch of the project folder (refresh_watch.cpp).

    /// What the watch reported since the last refresh, of the project folder's pages.
    struct WatchedChanges {
        NameList entries;  ///< made, removed or renamed
    };
    /// Whether this refresh may look at the pages reported alone: the last refresh could trust
    /// the watch, it left every row showing its facts, the table is as it left it, and the
    /// watch reported every change since, none but to pages that are no links. The facts of
    /// the rows whose pages were reported are marked so; `changes` gets the rest.
    bool TakeWatchedChanges(WatchedChanges& changes);
    /// Watches the project folder from now on, for the refreshes after this one, which looks at
    /// everything.
    void WatchFromNow();
    /// Whether a report of the watch reaches the file at `path` of the project folder (or there
    /// is none): it lies in the folder itself under a name that no page has.
    bool ListFileIsWatched(const std::string& path) const;
    /// Whether the project file's contents option `option`, if any, names a file of the project
    /// folder.
    static bool ContentsOptionIsPlain(const std::string& option);
    /// Whether the next refresh may trust the watch, as this one leaves things.
    bool CanTrustWatch() const;
    /// Whether the page of `facts` is as the last refresh left it, the watch having reported
    /// nothing that could have changed it.
    static bool IsQuiet(const PageFacts& facts);
    /// Marks the facts of every row named `name` as reported by the watch.
    void MarkReported(std::string_view name);
    /// Unmarks every row's facts.
    void ForgetReports();
    /// Those of `entries` that are new pages, ordered as SearchFolder orders them.
    NewPages NewPagesAmong(const NameList& entries, const SeenName& seenBefore,
                           const CFolderHandle& folder) const;
    /// Reads the project file and the contents file for the flags, unless they are as last
    /// read; a failure is told.
    void ReadListFiles(CDiskSpeller& disk);
    /// What the refresh knows of one of the two files whose lines it searches for the flags.
    struct ListFile {
        std::string path;  ///< as last looked for; empty when there was none
        FileStatus status;
        /// Whether the file was read more than two seconds after its last change: while its
        /// status stays the same, its bytes are those read then.
        bool trusted = false;
    };
    /// Reads the file at `path` (none when empty) into `bytes` and makes `file` stand for it,
    /// unless `file` stood for it with the status it has: then it returns false and reads
    /// nothing. A failure leaves no bytes and its text in `error`.
    bool ReadListFile(const std::string& path, ListFile& file, std::string& bytes,
                      std::string& error);
    /// Reads again the bytes of the files that the flags are worked out from, where they were
    /// not read in this refresh: the contents file's with `contents`, the project file's with
    /// `project`.
    void LoadListBytes(bool contents, bool project);

    /// Reads the page of `facts`, at `path`, or in `folder` by its name while `path` is empty
    /// (the name is there as given), of status `status`, and shows its title, date and time in
    /// the row.
    void ShowPage(int row, PageFacts& facts, const CFolderHandle& folder, const std::string& path,
                  const FileStatus& status);
    /// No row's cells are vouched for any more: they may have been moved or made anew.
    void ForgetShownCells();
    /// Reads the title of the page `fileName` into `title`: in `folder` by its name, or at
    /// `path` without a folder. False when the page could not be read (the user is told why).
    bool ReadPageTitle(const CFolderHandle* folder, const std::string& path,
                       const std::string& fileName, std::string& title);
    /// GetPageTitle's title to `title`; false when the page could not be read.
    bool ReadTitleOf(const std::string& fileName, std::string& title);
    void ReadIfPresent(const std::string& path, std::string& bytes, std::string& error) const;
    bool ChangedRecently(const FileStatus& status) const;

    /// Whether `fileName` fits on one line of the project file and the contents file; the
    /// user is told when it does not.
    bool CanBeListed(const std::string& fileName);
    /// Whether a project is open; the user is told when none is.
    bool IsOpen();
    /// What to do with the alias of each of `pages` that no line of the project file of `lines`
    /// names yet, into its `alias`, as HTML Edit entering them one after another in the file as
    /// read would: asks before an alias line of the project file is changed, and tells when the
    /// alias stands in a file the project file includes.
    void ChooseAliasChanges(const CLineList& lines, std::vector<ProjectPageEntry>& pages);
    /// What to do with the alias of `helpId`, whose page `fileName` is being entered, given what
    /// was found: `mappedTo`, the page of the project file's own first alias line for `helpId`,
    /// or else `included`, its first alias of the project's entries (LoadProjectEntries); null
    /// for what there is none of.
    AliasChange DecideAliasChange(const std::string& helpId, const std::string& fileName,
                                  const std::string* mappedTo, const AliasEntry* included);
    /// Whether the page `pageName` of a help ID lies in the project folder itself; the user is
    /// told when it does not.
    bool PageFitsInFolder(const std::string& pageName);
    /// Whether the page `pageName`, found on disk as `found`, is to be written from the
    /// template rather than taken as it is.
    static bool PageToBeMade(const DiskSpelling& found, const std::string& pageName);
    /// Gives the help ID of `row` its page and registers it. Returns whether the row has its page
    /// now; `outcome` gets what the page's writing and registration came to.
    bool CreatePage(int row, CommandOutcome& outcome);
    CommandOutcome PointProjectAtContents();
    /// Puts into `contents` the lines a contents file starts with when Add To Contents makes it.
    static void StartContents(CLineList& contents);

    /// The steps of PlanMissingPages and MakeMissingPages.
    void CollectMissingPages(MissingPagesPlan& plan);
    /// `projectBytes`: the project file as the plan read it (none when there is none).
    void PlanContentsEntries(MissingPagesPlan& plan, std::string_view projectBytes);
    /// The contents file that the project file is pointed at after the first page; empty when
    /// the contents file is there.
    std::string PointedContentsName(const MissingPagesPlan& plan) const;
    /// Puts the page of each help ID that has one now into its rows.
    void ShowPagesInRows(const MissingPagesPlan& plan);
    /// Makes the plan's pages; false, after telling the user, at the first that fails.
    bool WriteMissingPages(MissingPagesPlan& plan, const Progress& progress);
    /// Removes the pages made again and tells the user what is left.
    void TakeBackPages(MissingPagesPlan& plan);
    CommandOutcome EnterMissingPagesInContents(MissingPagesPlan& plan);
    bool ReadExisting(const std::string& path, CLineList& lines);

    CUserInterface& user_;
    std::string projectFilePath_;
    std::string projectFolder_;
    std::string projectName_;
    std::string styleSheetPath_;
    std::optional<std::string> lastTypedPath_;

    Clock clock_;
    VerbPrograms programs_;
    VerbRunner runVerb_;
    CRowTable rows_;
    CLocaleFormatter formatter_;
    CListedNames contentsNames_;
    CListedNames projectNames_;
    ListFile contentsFile_;
    ListFile projectFile_;
    /// The contents option of the project file as last read.
    std::string contentsOption_;
    /// Indexed by row, as of the last refresh (the header row's entry is unused); the rows of a
    /// steady refresh name the same pages, so their facts are found without a look-up by name.
    std::vector<PageFacts> rowFacts_;
    /// The file names of the rows, which the search for new pages passes over: the rows of
    /// rowFacts_ by a hash of their names, 0 for an empty slot (row 0 is the header), rather
    /// than a copy of each name.
    std::vector<std::uint32_t> knownSlots_;
    std::size_t knownCount_ = 0;
    /// Whether the known names may be other than the names of the rows.
    bool knownNamesStale_ = true;
    /// The table's change count and the flags' generations with which a refresh left every row's
    /// cells showing the row's facts.
    struct ShownFacts {
        std::uint64_t tableChanges = 0;
        std::uint64_t contentsGeneration = 0;
        std::uint64_t projectGeneration = 0;
        bool operator==(const ShownFacts&) const = default;
    };
    /// As the last refresh left the table; none when it did not leave every row showing its
    /// facts (a page gone, a message shown, rows that the facts do not follow).
    std::optional<ShownFacts> shownFacts_;
    /// The table's change count and the flags' generations as they are now.
    ShownFacts CurrentShownFacts() const;
    /// A modification time and its date and time texts, as last put into words in this refresh.
    struct FormattedTime {
        std::int64_t seconds = 0;
        std::string date;
        std::string time;
    };
    std::optional<FormattedTime> lastFormatted_;
    int statusThreads_ = 0;
    /// Whether the status asked for ahead of the row pass was the one the row's facts hold, by
    /// row; empty when none was asked for.
    std::vector<char> aheadUnchanged_;
    /// The statuses of the help IDs' pages that LoadDialogIds found in the folder, by row, for
    /// the refresh that ends it; empty otherwise.
    std::vector<std::optional<FileStatus>> loadStatuses_;
    /// Their titles, by row, as ReadTitlesAhead read them; none where a read failed.
    std::vector<std::optional<std::string>> loadTitles_;
    /// The last listing of the project folder's pages (see ListNewPages).
    std::string lastListing_;
    /// The new pages of this refresh, listed before its row pass; none when not listed then.
    std::optional<NewPages> preListed_;
    bool watching_ = true;
    CFolderWatch watch_;
    /// Whether the watch of the project folder stands, since the start of the last refresh
    /// that looked at everything.
    bool watchStands_ = false;
    /// Whether the project and contents files were read, and changes to them are reported.
    bool listFilesAsWatched_ = false;
    /// Whether the last listing of the folder had an entry that may be a link.
    bool listingHasLinks_ = false;
    /// Whether some facts are marked as reported.
    bool reportsMarked_ = false;
    /// Whether a page's title could not be read, and the user was told, in this refresh.
    bool toldDuringRefresh_ = false;
    bool refreshing_ = false;
};
