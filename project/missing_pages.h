#pragma once

#include <optional>
#include <string>
#include <vector>

#include "project/command_outcome.h"
#include "project/contents_edit.h"
#include "project/line_list.h"
#include "project/project_file_edit.h"

// What `fix` does for the help IDs that have no page: the plan that
// CHelpProject::PlanMissingPages works out without writing anything, and that
// CHelpProject::MakeMissingPages carries out.

/// One help ID without a page, and its page.
struct MissingPage {
    std::string helpId;
    /// The page as the project file and the contents file name it: the help ID's page file name
    /// (as the disk spells it, for a page that came since the rows were read).
    std::string fileName;
    /// Whether the page is written from the template; false for one that came since the rows
    /// were read, which is only entered.
    bool make = true;
    AliasChange alias = AliasChange::kAdd;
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
    /// The paths of the project file and, with `contents`, the contents file.
    std::string projectFile;
    std::string contentsFile;
    PlannedLines projectLines;
    PlannedLines contentsLines;
    /// Whether the contents file is made from its template, the project file being pointed at
    /// it, as Add To Contents makes a missing one.
    bool contentsFileMade = false;
    /// What working out the plan came to: kNotDone for a help ID refused, kFileTrouble for a
    /// page title that could not be read, or for a project or contents file that could not
    /// be read, for which no page is planned at all.
    CommandOutcome outcome = CommandOutcome::kDone;
    /// Whether the run rewrote (or made) the project file, and the contents file.
    bool projectWritten = false;
    bool contentsWritten = false;
};

/// What carrying out `plan` would come to, by its outcome and by what entering its pages in
/// the contents file would do.
CommandOutcome PlannedOutcome(const MissingPagesPlan& plan);
