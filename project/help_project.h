#pragma once

#include <string>

#include "project/command_outcome.h"
#include "project/help_id_page.h"
#include "project/missing_pages_fix.h"
#include "project/project_context.h"
#include "project/row_refresh.h"
#include "project/row_table.h"
#include "project/verb_opener.h"

class CDiskSpeller;
class CLineList;
class CUserInterface;

/// The help project that is open: its context, the row table that shows its help IDs and
/// pages, the refresh that keeps the rows current, and the commands that write the project's
/// files. The window owns one and forwards its handlers to it; it shows nothing itself and asks
/// the user only through CUserInterface. The file edits themselves are pure functions
/// (project_file_edit.h, contents_edit.h, page_template.h); this class reads, calls them,
/// writes and reports.
class CHelpProject {
public:
    /// `user` must outlive the project. The table starts with its header row only.
    explicit CHelpProject(CUserInterface& user);

    /// Takes `projectFilePath` as the project file and `projectFolder` as its folder (derived
    /// from the path when empty; a file chooser gives its chosen folder and one more separator,
    /// "//" for the root), then rebuilds the rows (LoadDialogIds); columns the user sized by
    /// hand are sized by the table again.
    void Open(const std::string& projectFilePath, const std::string& projectFolder = {});
    /// What leaving the project edit does with its text `typedPath`: takes it as the project
    /// file path and opens the project, unless the path is the one opened last this way. The
    /// first time, any path opens, the empty one too.
    void TakeTypedProjectPath(const std::string& typedPath);
    /// Rebuilds the rows from the help-ID header of the project folder, then refreshes them.
    void LoadDialogIds();
    const ProjectContext& Context() const { return context_; }
    void SetStyleSheetPath(std::string path) { context_.styleSheetPath = std::move(path); }

    CRowTable& Rows() { return rows_; }
    const CRowTable& Rows() const { return rows_; }

    /// The refresh of the rows, for its settings.
    CRowRefresh& RowRefresh() { return refresh_; }
    /// The periodic refresh (CRowRefresh::Refresh).
    void Refresh() { refresh_.Refresh(); }

    /// Enters `name` in the project file: directly below its "[FILES]" line and, when `helpId`
    /// is not empty, an alias line directly below its "[ALIAS]" line (a missing header is added
    /// at the end first). Nothing is written when some line already is the file name (with
    /// FilesEntry::kPresent, when no alias line goes in), when the name holds a line break, nor
    /// when an existing project file cannot be read; problems are shown to the user. Returns
    /// kInformed when the file already lists the name.
    CommandOutcome RegisterPage(const std::string& helpId, const std::string& name,
                                FilesEntry files = FilesEntry::kAdd);
    /// "HTML Edit" and the grid's double click: for the focus row without a page, writes the
    /// page of its help ID from the page template and registers it, unless the help ID has a
    /// page in a sub-folder now (SubFolderPage), which the row then names; for a row with a
    /// page, offers to register it when the project file does not list it, or, for the help
    /// ID's page in a sub-folder (IsSubFolderPage), when it lacks its [FILES] entry or its alias
    /// line, which are then entered. Then opens the page with the verb "edit". Without a focus
    /// cell, or for a row with neither page nor help ID, nothing happens; a help ID holding a
    /// separator gets no page (it would lie outside the project folder), and the user is told.
    /// Returns the worst outcome of its steps (kInformed when the page was not registered on
    /// request).
    CommandOutcome EditFocusedPage();
    /// "Add To Contents": enters the page of the focus row in the contents file, under the
    /// tool's folder entry, making the contents file (and pointing the project file at it) when
    /// it does not exist. Every outcome is shown to the user; without a focus cell nothing happens,
    /// and nothing is written for a file name holding a line break. A page already listed is
    /// kInformed, and a page whose title cannot be read is kFileTrouble although it goes in.
    CommandOutcome AddFocusedPageToContents();
    /// `fix` on the rows as they stand.
    CMissingPagesFix Fix() { return CMissingPagesFix(context_, rows_, user_); }

    /// The programs that HTML Edit and Launch .hhp open files with.
    CVerbOpener& Verbs() { return verbs_; }

private:
    /// Reads the grid's help-ID header of the folder of `disk` into `header`; without one, the
    /// header that the resource header gives, telling the user so once. False, after showing
    /// why, when there is neither.
    bool ReadGridHeader(CDiskSpeller& disk, CLineList& header);
    /// Gives the help ID of `row` its page and registers it. Returns whether the row has its page
    /// now; `outcome` gets what the page's writing and registration came to.
    bool CreatePage(int row, CommandOutcome& outcome);
    /// The lines of the new page of `helpId`, with the project file's line ends.
    CLineList NewPage(const std::string& helpId, CDiskSpeller& disk) const;
    /// Asks whether to register the page of `row` when the project file lacks what it needs of
    /// it, and registers it on Yes; returns what that came to (kDone when nothing was asked).
    CommandOutcome OfferRegistration(int row);
    /// Reads what the project file holds of the page `page` of `helpId` into `registration`;
    /// false, telling no one, when the project file cannot be read.
    bool ReadRegistration(const std::string& helpId, const std::string& page,
                          PageRegistration& registration);
    CommandOutcome PointProjectAtContents(const ProjectFiles& files);
    /// Tells the user what Add To Contents did with the page `fileName` of `helpId`, given what
    /// entering it in the contents file at `contentsPath` came to; returns the outcome.
    CommandOutcome TellContentsEdit(ContentsEdit edit, const std::string& fileName,
                                    const std::string& helpId, const std::string& title,
                                    const std::string& contentsPath, CommandOutcome outcome);
    /// Reads the file at `path` into `lines` when it exists; false, after telling the user,
    /// when it exists but cannot be read.
    bool ReadExisting(const std::string& path, CLineList& lines);

    CUserInterface& user_;
    ProjectContext context_;
    CRowTable rows_;
    CRowRefresh refresh_;
    CVerbOpener verbs_;
};
