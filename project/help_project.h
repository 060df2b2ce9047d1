#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "project/contents_edit.h"
#include "project/listed_names.h"
#include "project/row_table.h"
#include "support/command_runner.h"
#include "support/file_status.h"
#include "support/locale_formatter.h"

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
    /// it, then rebuilds the rows (LoadDialogIds).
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

    /// The project file that registration and contents upkeep rewrite.
    std::string ProjectFileInFolder() const;
    /// The contents file that contents upkeep rewrites.
    std::string ContentsFileInFolder() const;

    CRowTable& Rows() { return rows_; }
    const CRowTable& Rows() const { return rows_; }

    // The refresh (refresh.cpp).

    /// Seconds since 1970 now; the refresh asks it to tell pages changed just now.
    using Clock = std::function<std::int64_t()>;
    /// Replaces the system clock (tests move time on to see what a later refresh reuses).
    void SetClock(Clock clock) { clock_ = std::move(clock); }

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
    /// problems are shown to the user.
    void RegisterPage(const std::string& helpId, const std::string& fileName);
    /// "HTML Edit" and the grid's double click: for the focus row without a page, writes the
    /// page of its help ID from the page template and registers it; for a row with a page, offers
    /// to register it when the project file does not list it. Then opens the page with the verb
    /// "edit". Without a focus cell, or for a row with neither page nor help ID, nothing happens;
    /// a help ID holding a separator gets no page (it would lie outside the project folder),
    /// and the user is told.
    void EditFocusedPage();
    /// "Add To Contents": enters the page of the focus row in the contents file, under the
    /// tool's folder entry, making the contents file (and pointing the project file at it) when
    /// it does not exist. Every outcome is shown to the user; without a focus cell nothing happens,
    /// and nothing is written for a file name holding a line break.
    void AddFocusedPageToContents();

    /// Opens `file` with the program of the shell verb `verb`.
    using VerbRunner = std::function<void(const std::string& file, const std::string& verb)>;
    /// Replaces the command runner (tests record what would run instead); an empty runner
    /// restores the real one.
    void SetVerbRunner(VerbRunner runner) { runVerb_ = std::move(runner); }
    /// The programs that carry out the verbs "open" and "edit".
    void SetVerbPrograms(VerbPrograms programs) { programs_ = std::move(programs); }
    /// Opens `file` with the program of `verb` ("open" or "edit"), handing it the path as one
    /// argument whatever it holds; a failed start is shown to the user.
    void OpenWithVerb(const std::string& file, const std::string& verb);

private:
    /// What the refresh learnt of a page, reused while the page's status stays the same (a new
    /// entry's status, all zero, matches no file).
    struct PageFacts {
        FileStatus status;
        std::string title;
        bool titleKnown = false;
        std::string date;
        std::string time;
        std::uint64_t refreshNumber = 0;
    };

    void SetUpTable();

    void RefreshRow(int row, std::unordered_set<std::string>& namesSeen);
    void SetFlags(int row);
    void AppendNewPages(const std::unordered_set<std::string>& namesSeen);
    const PageFacts& FactsOf(const std::string& fileName, const FileStatus& status);
    bool ReadPageTitle(const std::string& fileName, std::string& title);
    void ReadIfPresent(const std::string& path, CListedNames& names);
    bool ChangedRecently(const FileStatus& status) const;

    /// Whether `fileName` fits on one line of the project file and the contents file; the
    /// user is told when it does not.
    bool CanBeListed(const std::string& fileName);
    bool CreatePage(int row);
    void PointProjectAtContents();
    /// Enters the page `fileName` of the help ID `helpId` in the contents file `path` (made from
    /// the template when it is not there), its title to `title`. None when the file could not be
    /// read or written: the user has been told why.
    std::optional<ContentsEdit> EnterInContentsFile(const std::string& path,
                                                    const std::string& fileName,
                                                    const std::string& helpId, std::string& title);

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
    std::unordered_map<std::string, PageFacts> pages_;
    std::uint64_t refreshNumber_ = 0;
    bool refreshing_ = false;
};
