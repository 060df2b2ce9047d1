// Fix in process: the pages of all help IDs without one, against HTML Edit and Add To Contents
// run one help ID after another on a second copy of the same project.

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "project/columns.h"
#include "project/help_project.h"
#include "project/missing_pages_fix.h"
#include "testkit/recording_user.h"
#include "testkit/temp_folder.h"
#include "tests/folder_snapshot.h"
#include "tests/world_project.h"

namespace {

using Strings = std::vector<std::string>;

/// A project of the folder, opened and refreshed as quillory-cli opens one for each run.
struct OpenedProject {
    // The user's answer and the idle runner are set before the path is taken, so a question asked
    // while opening gets that answer and whatever is handed to the runner does nothing. The rows
    // are read only after Refresh().
    OpenedProject(const CTempFolder& folder, bool answer) {
        user.answer = answer;
        project.Verbs().SetRunner([](const std::string&, const std::string&) {});
        project.TakeTypedProjectPath(folder.File("App.hhp"));
        project.Refresh();
    }
    // Searches from row 1 and gives the first match. An ID without a row gives -1, which the
    // callers below pass to SetFocusCell() unchecked, so they must name IDs the project has.
    int RowOf(const std::string& helpId) const {
        for (int row = 1; row < project.Rows().RowCount(); ++row) {
            if (project.Rows().CellText(row, kColumnDialogId) == helpId) {
                return row;
            }
        }
        return -1;
    }
    /// The help IDs whose rows name no page, each once, in the rows' order.
    Strings WithoutPage() const {
        Strings helpIds;
        std::unordered_set<std::string> seen;
        for (int row = 1; row < project.Rows().RowCount(); ++row) {
            const std::string& helpId = project.Rows().CellText(row, kColumnDialogId);
            // The insert comes last, so an ID is marked as seen only by a row that lacks a page.
            // An earlier row of the same ID that names a page does not hide a later one without.
            if (project.Rows().CellText(row, kColumnType) == "Dialog" &&
                project.Rows().CellText(row, kColumnFileName).empty() &&
                seen.insert(helpId).second) {
                helpIds.push_back(helpId);
            }
        }
        return helpIds;
    }

    // Declared before project, which is built with a reference to it and destroyed first.
    CRecordingUser user;
    CHelpProject project{user};
};

/// The remapping questions, in the order asked.
Strings RemapQuestions(const CRecordingUser& user) {
    // Looks at questions only. The message about HIDD_SEARCH also says "is mapped to", but it is
    // recorded under messages and so is not counted here.
    Strings asked;
    for (const CRecordingUser::Question& question : user.questions) {
        if (question.text.find("is mapped to") != std::string::npos) {
            asked.push_back(question.text);
        }
    }
    return asked;
}

// Runs both ways of working on two equal copies, for both answers and with and without a contents
// file, and demands equal folders and equal remapping questions at the end.
TEST(MissingPagesTest, FixGivesTheFilesOfOneEditAndAddToContentsAfterAnother) {
    for (const bool answer : {true, false}) {
        for (const bool withContents : {true, false}) {
            SCOPED_TRACE(std::string(answer ? "Yes" : "No") +
                         (withContents ? ", with a contents file" : ", without one"));
            CTempFolder once;
            CTempFolder oneByOne;
            WriteWorldProject(once, withContents);
            WriteWorldProject(oneByOne, withContents);

            OpenedProject fixed(once, answer);
            // HIDD_Export and HIDD_EXPORT are both listed, as help IDs are compared byte for byte.
            EXPECT_EQ(fixed.WithoutPage(),
                      (Strings{"HIDD_FIND", "HIDD_PRINT_SETUP", "HIDD_Export", "HIDD_PAGE_SETUP",
                               "HIDD_EXPORT", "HIDD_SEARCH", "HIDD_REPLACE", "HIDD_LAYOUT"}));
            // Not const: CarryOut() takes the plan and notes in it what was done, which later
            // tests read from projectWritten and contentsWritten.
            MissingPagesPlan plan = fixed.project.Fix().Plan(ContentsEntries::kEntered);
            EXPECT_EQ(fixed.project.Fix().CarryOut(plan, {}), CommandOutcome::kDone);

            Strings asked;
            for (const WorldHelpId& id : kWorldHelpIdsToFix) {
                // Fix enters what a page in a sub-folder lacks, which HTML Edit asks about first.
                OpenedProject edit(oneByOne, answer || id.subFolderPage);
                // The row is looked up afresh in each opened project, since the commands before it
                // have changed the files the rows come from.
                edit.project.Rows().SetFocusCell({edit.RowOf(id.helpId), 0});
                edit.project.EditFocusedPage();
                const Strings questions = RemapQuestions(edit.user);
                // Gathered over all the IDs in the order they are run, because the single fix must
                // ask the same questions in the same order.
                asked.insert(asked.end(), questions.begin(), questions.end());

                // A second project is opened so that this command starts from the files HTML Edit
                // has just left, not from rows held in memory.
                OpenedProject add(oneByOne, answer);
                add.project.Rows().SetFocusCell({add.RowOf(id.helpId), 0});
                add.project.AddFocusedPageToContents();
            }

            EXPECT_EQ(TakeSnapshot(once.Path()), TakeSnapshot(oneByOne.Path()));
            EXPECT_EQ(RemapQuestions(fixed.user), asked);
            EXPECT_EQ(asked.size(), 1u) << "HIDD_FIND's alias names a page that is gone";
        }
    }
}

TEST(MissingPagesTest, APlanWritesNothingAndSaysWhatARunWouldDo) {
    CTempFolder folder;
    WriteWorldProject(folder, false);
    // Taken before the project is opened, so the comparison below covers opening and refreshing as
    // well as planning.
    const FolderSnapshot before = TakeSnapshot(folder.Path());
    OpenedProject opened(folder, true);

    const MissingPagesPlan plan = opened.project.Fix().Plan(ContentsEntries::kEntered);

    EXPECT_EQ(TakeSnapshot(folder.Path()), before);
    Strings pages;
    Strings made;
    // Here make says that a run would create the page, and made that it has been created. After
    // planning alone made must be false throughout, while inContents already tells the result a
    // run would have.
    for (const MissingPage& page : plan.pages) {
        pages.push_back(page.fileName);
        if (page.make) {
            made.push_back(page.fileName);
        }
        EXPECT_FALSE(page.made) << page.fileName;
        EXPECT_EQ(page.inContents, ContentsEdit::kAdded) << page.fileName;
    }
    // Nine pages are planned. Export.htm appears once and there is no EXPORT.htm, although two
    // help IDs differ only in that case. The two pages under html are planned for their entries,
    // not to be made, which leaves seven in the list below.
    EXPECT_EQ(pages, (Strings{"FIND.htm", "html\\hidd_task_area.htm", "PRINT_SETUP.htm",
                              "Export.htm", "PAGE_SETUP.htm", "SEARCH.htm", "html\\Setup.htm",
                              "REPLACE.htm", "LAYOUT.htm"}));
    EXPECT_EQ(made, (Strings{"FIND.htm", "PRINT_SETUP.htm", "Export.htm", "PAGE_SETUP.htm",
                             "SEARCH.htm", "REPLACE.htm", "LAYOUT.htm"}))
        << "no page is made beside one in a sub-folder, unless two there bear its name";
    // The indexes follow the order of the names above: 0 is FIND.htm, 1 the task area page, 4
    // PAGE_SETUP.htm, 5 SEARCH.htm and 6 html\Setup.htm. A change to that order moves these checks
    // to other pages.
    EXPECT_EQ(plan.pages[0].alias, AliasChange::kReplace);
    EXPECT_EQ(plan.pages[0].title, "Help page for project ID HIDD_FIND");
    EXPECT_EQ(plan.pages[1].files, FilesEntry::kPresent) << "[FILES] names it";
    EXPECT_EQ(plan.pages[1].title, "Task area");
    EXPECT_EQ(plan.pages[4].inProject, ProjectFileEdit::kAlreadyListed);
    EXPECT_EQ(plan.pages[5].alias, AliasChange::kKeep) << "its alias is in an included file";
    EXPECT_EQ(plan.pages[6].files, FilesEntry::kAdd);
    // The project was written without a contents file, so the plan announces one. It is not on
    // disk yet, as the snapshot check has shown.
    EXPECT_TRUE(plan.contentsFileMade);
    EXPECT_EQ(plan.files.contents.path, folder.Path() + "App.hhc");
    EXPECT_FALSE(plan.projectWritten);
    EXPECT_EQ(PlannedOutcome(plan), CommandOutcome::kDone);
    // The whole list is compared, so this is the one message allowed over opening and planning. It
    // belongs to the page whose alias is kept.
    EXPECT_EQ(opened.user.messages,
              (Strings{"HIDD_SEARCH is mapped to search_old.htm in aliases.h; no alias line was "
                       "added."}));
}

TEST(MissingPagesTest, ASecondRunFindsNothingToDo) {
    CTempFolder folder;
    WriteWorldProject(folder, true);
    {
        // The inner block ends the first project before the second opens, so the second run knows
        // only what the files hold.
        OpenedProject first(folder, true);
        MissingPagesPlan plan = first.project.Fix().Plan(ContentsEntries::kEntered);
        // An assertion, as nothing after it means much if the first run did not finish.
        ASSERT_EQ(first.project.Fix().CarryOut(plan, {}), CommandOutcome::kDone);
        EXPECT_TRUE(plan.projectWritten);
        EXPECT_TRUE(plan.contentsWritten);
        // The rows name the pages made, as after HTML Edit.
        EXPECT_EQ(first.WithoutPage(), Strings{});
    }
    const FolderSnapshot after = TakeSnapshot(folder.Path());

    OpenedProject second(folder, true);
    EXPECT_EQ(second.WithoutPage(), Strings{});
    MissingPagesPlan plan = second.project.Fix().Plan(ContentsEntries::kEntered);
    EXPECT_TRUE(plan.pages.empty());
    EXPECT_EQ(second.project.Fix().CarryOut(plan, {}), CommandOutcome::kDone);
    EXPECT_EQ(TakeSnapshot(folder.Path()), after);
    // The HIDD_SEARCH message must not come again either, now that its row names a page.
    EXPECT_EQ(second.user.TimesTold(), 0u);
}

TEST(MissingPagesTest, AFileChangedAfterThePlanIsEditedAsItIsThen) {
    // What another program saves between the plan and the run stays, and the run's entries go
    // into the file as it is then, as into a file that was so before the plan.
    const auto change = [](const CTempFolder& folder) {
        for (const char* name : {"App.hhp", "App.hhc"}) {
            // The added line is 25 characters long with its line end, so everything after it moves
            // by 25. Places in the text remembered from the plan would no longer fit. Read() is
            // evaluated before Write() replaces the file.
            folder.Write(name, "; saved by the workshop\r\n" + folder.Read(name));
        }
    };
    CTempFolder late;
    CTempFolder early;
    // Both copies need a contents file, because the change reads App.hhc as well as App.hhp.
    WriteWorldProject(late, true);
    WriteWorldProject(early, true);
    change(early);

    OpenedProject changedLate(late, true);
    MissingPagesPlan plan = changedLate.project.Fix().Plan(ContentsEntries::kEntered);
    // The one difference between the copies is the moment of the change: here after planning, in
    // the other copy before the project is opened.
    change(late);
    EXPECT_EQ(changedLate.project.Fix().CarryOut(plan, {}), CommandOutcome::kDone);

    OpenedProject changedEarly(early, true);
    MissingPagesPlan earlyPlan = changedEarly.project.Fix().Plan(ContentsEntries::kEntered);
    EXPECT_EQ(changedEarly.project.Fix().CarryOut(earlyPlan, {}), CommandOutcome::kDone);
    EXPECT_EQ(TakeSnapshot(late.Path()), TakeSnapshot(early.Path()));
    // With position 0, rfind() matches only at the very start. Without this check the two copies
    // could agree by both losing the added line.
    EXPECT_EQ(late.Read("App.hhp").rfind("; saved by the workshop\r\n", 0), 0u);
}

TEST(MissingPagesTest, EachPageMadeIsToldToTheProgress) {
    CTempFolder folder;
    WriteWorldProject(folder, true);
    OpenedProject opened(folder, true);
    MissingPagesPlan plan = opened.project.Fix().Plan(ContentsEntries::kLeftOut);
    std::vector<std::pair<int, int>> steps;
    // The callback gets the pages done so far, counted from 1 after the first, and the total.
    opened.project.Fix().CarryOut(plan,
                                  [&](int done, int total) { steps.emplace_back(done, total); });
    // The total counts pages to be made, not pages planned: those already under html give no step,
    // so it ends at seven of seven.
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{
                         {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}}));
    // This copy has a contents file, yet kLeftOut leaves it unwritten, and the page carries no
    // contents result at all rather than one saying that nothing was added.
    EXPECT_FALSE(plan.contentsWritten);
    EXPECT_EQ(plan.pages[0].inContents, std::nullopt);
}

}  // namespace
