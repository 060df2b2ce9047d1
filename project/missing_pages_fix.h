#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "project/command_outcome.h"
#include "project/contents_edit.h"
#include "project/help_id_page.h"
#include "project/line_list.h"
#include "project/project_file_edit.h"
#include "project/project_files.h"

class CRowTable;
class CUserInterface;
struct DiskSpelling;
struct ProjectContext;

// What `fix` does for the help IDs that have no page: the plan that CMissingPagesFix::Plan works
// out without writing anything, and that CMissingPagesFix::CarryOut carries out.

/// One help ID without a page, or whose page in a sub-folder lacks its alias line, and its page.
struct MissingPage {
    std::string helpId;
    /// The page, in the system's form (support/name_form.h), as the project file and the
    /// contents file name it in theirs: the help ID's page file name (as the disk spells it, for
    /// a page that came since the rows were read), or its page in a sub-folder.
    std::string fileName;
    /// Whether the page is written from the template; false for one that is on disk (came since
    /// the rows were read, or lies in a sub-folder), which is only entered.
    bool make = true;
    AliasChange alias = AliasChange::kAdd;
    /// Whether it gets a [FILES] entry: a page in a sub-folder that [FILES] names gets only its
    /// alias line.
    FilesEntry files = FilesEntry::kAdd;
    /// The title its contents entry gets.
    std::string title;
    /// What entering it in the project file does, or did.
    ProjectFileEdit inProject = ProjectFileEdit::kEntered;
    /// What entering it in the contents file does, or did; none when the contents file is left
    /// out.
    std::optional<ContentsEdit> inContents;
    /// Whether the run made the page and kept it.
    bool made = false;
};

/// A file of the project as the plan read it, and the lines that the run writes into it.
struct PlannedLines {
    /// The file that the path named when the plan read it (FileTarget): the run writes no other.
    std::string target;
    bool existed = false;
    CLineList read;
    CLineList made;
    /// Whether `made` differs from `read`, so that the file is to be written.
    bool changes = false;
    /// Whether the run has taken `made` to write.
    bool taken = false;
};

/// The pages of a run of `fix`, in the order of their help IDs' rows, and its files.
struct MissingPagesPlan {
    std::vector<MissingPage> pages;
    /// Whether the pages go into the contents file too.
    bool contents = false;
    /// The project's files as the plan found them, when it planned some page.
    ProjectFiles files;
    PlannedLines projectLines;
    PlannedLines contentsLines;
    /// Whether the contents file is made from its template, the project file being pointed at
    /// it, as Add To Contents makes a missing one.
    bool contentsFileMade = false;
    /// What working out the plan came to: kNotDone for a help ID refused, kFileTrouble for a
    /// page title that could not be read, or for a project or contents file that could not
    /// be read, for which no page is planned at all.
    CommandOutcome outcome = CommandOutcome::kDone;
    /// The line ends of the files the run makes: the project file's (ProjectFileLineEnds).
    LineEnds newFileLineEnds = LineEnds::kCrLf;
    /// Whether the run rewrote (or made) the project file, and the contents file.
    bool projectWritten = false;
    bool contentsWritten = false;
};

/// What carrying out `plan` would come to, by its outcome and by what entering its pages in
/// the contents file would do.
CommandOutcome PlannedOutcome(const MissingPagesPlan& plan);

/// Whether fix enters its pages in the contents file too.
enum class ContentsEntries { kLeftOut, kEntered };

/// Fix: the pages of every help ID that has none, made as HTML Edit makes one and entered as
/// HTML Edit and Add To Contents enter it, with one rewrite of the project file and one of the
/// contents file for all of them. No editor is started.
class CMissingPagesFix {
public:
    /// How far a long run has come: `done` of `total` steps.
    using Progress = std::function<void(int done, int total)>;

    /// `context`, `rows` and `user` must outlive the fix; `rows` are the refreshed rows of the
    /// project of `context`.
    CMissingPagesFix(const ProjectContext& context, CRowTable& rows, CUserInterface& user)
        : context_(context), rows_(rows), user_(user) {}

    /// What the fix would do, worked out without writing anything: for each help ID of the rows
    /// that has no page (its row names none), in the rows' order, its page from the page
    /// template as HTML Edit writes it (or its page in a sub-folder, SubFolderPage, when one came
    /// since the rows were read); for each whose row names its page in a sub-folder
    /// (IsSubFolderPage), the alias line and the [FILES] entry that the page lacks; entered in the
    /// project file as HTML Edit enters it (the questions that asks are asked now) and, as
    /// `contents` says, in the contents file as Add To Contents enters it. A help ID that stands
    /// twice, or whose page name differs only in letter case from one planned before, gets no
    /// second page; one whose page would lie outside the project folder, or whose name holds a line
    /// break, is refused, and the user told. When the project file or the contents file exists but
    /// cannot be read, the user is told and no page is planned.
    MissingPagesPlan Plan(ContentsEntries contents);
    /// Carries out `plan`: makes its pages, telling `progress` of each, then rewrites the project
    /// file once for all of them and, for a plan with contents, the contents file once, each as
    /// the writing commands rewrite it; the plan's pages and flags then tell what was done.
    /// Should a page or the project file fail to be written, the pages made are removed again,
    /// so that every file is as it was; should only the contents file fail, the pages and the
    /// project file stay complete. Either way the user is told what was left. Returns the worst
    /// outcome of the plan and of its steps.
    CommandOutcome CarryOut(MissingPagesPlan& plan, const Progress& progress);

private:
    void CollectMissingPages(MissingPagesPlan& plan);
    /// Whether the page `page` can be entered in the project's files (CanBeListed); when not,
    /// the user is told why and the plan's outcome is that not all was done.
    bool Listable(const std::string& page, MissingPagesPlan& plan);
    /// The plan's entry for the page `page` of `helpId` in a sub-folder, which the project file
    /// holds as `registration`.
    static MissingPage SubFolderPageEntry(const std::string& helpId, const std::string& page,
                                          const PageRegistration& registration);
    /// Looks up the project's files, reading the project file once for its lines and its
    /// contents option into `projectBytes`; false, after telling the user, when it exists but
    /// cannot be read.
    bool FindFiles(MissingPagesPlan& plan, std::string& projectBytes);
    void PlanContentsEntries(MissingPagesPlan& plan);
    /// The contents file that the project file is pointed at after the first page; empty when
    /// the contents file is there.
    std::string PointedContentsName(const MissingPagesPlan& plan) const;
    /// Puts the page of each help ID that has one now into its rows.
    void ShowPagesInRows(const MissingPagesPlan& plan);
    /// Makes the plan's pages; false, after telling the user, at the first that fails.
    bool WriteMissingPages(MissingPagesPlan& plan, const Progress& progress);
    /// The lines of the new page of `helpId`, with the line ends of the plan's new files.
    CLineList NewPage(const std::string& helpId, const MissingPagesPlan& plan) const;
    /// Removes the pages made again and tells the user what is left.
    void TakeBackPages(MissingPagesPlan& plan);
    CommandOutcome EnterMissingPagesInContents(MissingPagesPlan& plan);

    const ProjectContext& context_;
    CRowTable& rows_;
    CUserInterface& user_;
};
