// HTML Edit on the row of a help ID whose page lies in a sub-folder, as the application wizard
// keeps them in html\: it asks before it enters what the project file lacks of the page, and
// never makes a second page beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "project/columns.h"
#include "project/help_project.h"
#include "support/file_status.h"
#include "support/path.h"
#include "testkit/file_access.h"
#include "testkit/recording_user.h"
#include "testkit/temp_folder.h"

namespace {

using Strings = std::vector<std::string>;

// Each help ID meets this file differently: HIDD_TASK_AREA_OPTIONS has its page under [FILES] but
// no alias, HIDD_SETUP has neither, HIDD_ABOUTBOX has both, and the alias of HIDD_PRINT names a
// page that is not in the folder. The lower-case ID, the tab and the trailing note of that alias
// check that the line is found and replaced as a whole.
const char kProject[] =
    "[OPTIONS]\r\n"
    "Compatibility=1.1 or later\r\n"
    "Compiled file=App.chm\r\n"
    "Default topic=html\\main_index.htm\r\n"
    "\r\n"
    "[FILES]\r\n"
    "html\\main_index.htm\r\n"
    "html\\hidd_task_area_options.htm\r\n"
    "html\\hidd_aboutbox.htm\r\n"
    "html\\hidd_print.htm\r\n"
    "html\\hidd_layout.htm\r\n"
    "\r\n"
    "[ALIAS]\r\n"
    "HIDD_ABOUTBOX = html\\hidd_aboutbox.htm\r\n"
    "hidd_print\t= print_old.htm ; moved to html\\\r\n"
    "main_index = html\\main_index.htm\r\n"
    "\r\n"
    "[MAP]\r\n"
    "#include HTMLDefines.h\r\n";

/// A wizard's help folder: the pages in html\, one that [FILES] leaves out, one whose alias
/// names a page that is gone, and two pages of one help ID's name.
void WriteWizardFolder(const CTempFolder& folder) {
    folder.Write("HTMLDefines.h",
                 "// Generated Help Map file.  Used by App.HHP.\r\n\r\n// Dialogs (IDD_*) \r\n"
                 "#define HIDD_ABOUTBOX                           0x20064\r\n"
                 "#define HIDD_TASK_AREA_OPTIONS                  0x20065\r\n"
                 "#define HIDD_SETUP                              0x20066\r\n"
                 "#define HIDD_PRINT                              0x20067\r\n"
                 "#define HIDD_LAYOUT                             0x20068\r\n");
    folder.Write("App.hhp", kProject);
    MakeFolder(folder.File("html"));
    MakeFolder(folder.File("html/old"));
    // Setup.htm lacks the hidd_ of the others and differs in case from HIDD_SETUP, yet has to be
    // found. hidd_layout and old/Layout both fit HIDD_LAYOUT, so neither is chosen.
    for (const char* page : {"main_index", "hidd_aboutbox", "hidd_task_area_options", "Setup",
                             "hidd_print", "hidd_layout", "old/Layout"}) {
        folder.Write(std::string("html/") + page + ".htm",
                     std::string("<HTML><HEAD><TITLE>") + page + "</TITLE></HEAD></HTML>\r\n");
    }
}

/// The path of `page` (with '/' between its parts) in `folder`, as the system writes paths.
std::string PathOf(const CTempFolder& folder, std::string page) {
    // The project file writes these names with backslashes, but the editor is handed a system
    // path, so the separator is set before the two are compared.
    std::replace(page.begin(), page.end(), '/', kPathSeparator);
    return folder.File(page);
}

/// `text` with `line` and a line end inserted after the first `after`.
std::string Inserted(std::string text, const std::string& after, const std::string& line) {
    // `after` has to occur in the text and carry its own line end, so that `line` starts a new
    // line: with the [FILES] heading, html\Setup.htm lands above html\main_index.htm.
    text.insert(text.find(after) + after.size(), line + "\r\n");
    return text;
}

/// The project of a folder as the window opens it, its editor recording what it opens.
struct OpenedProject {
    OpenedProject(const CTempFolder& folder, bool answer) {
        // The answer and the runner are set before Open, so both are in place for whatever is
        // asked or started from then on.
        user.answer = answer;
        project.Verbs().SetRunner(
            [this](const std::string& file, const std::string&) { opened.push_back(file); });
        project.Open(folder.File("App.hhp"));
    }
    /// HTML Edit on the row of `helpId`.
    void Edit(const std::string& helpId) {
        // The ID has to match exactly as the table shows it, and the first match ends the search.
        // A missing row counts as a failure, since the checks that follow would otherwise judge a
        // command that did not run.
        for (int row = 1; row < project.Rows().RowCount(); ++row) {
            if (project.Rows().CellText(row, kColumnDialogId) == helpId) {
                project.Rows().SetFocusCell({row, 0});
                project.EditFocusedPage();
                return;
            }
        }
        ADD_FAILURE() << "no row of " << helpId;
    }
    Strings Questions() const {
        Strings asked;
        for (const CRecordingUser::Question& question : user.questions) {
            asked.push_back(question.text);
        }
        return asked;
    }

    CRecordingUser user;
    CHelpProject project{user};
    Strings opened;
};

TEST(SubFolderPageEditTest, AsksBeforeEnteringWhatTheProjectFileLacksOfThePage) {
    const std::string ask = "Add page to HTML Workshop project?";
    struct Case {
        const char* label;
        const char* helpId;
        bool answer;
        Strings questions;
        std::string project;
        /// The page opened, relative to the project folder.
        std::string page;
    };
    // One answer serves all the questions of a case, so Yes on HIDD_PRINT also agrees to the
    // change of its alias.
    const std::vector<Case> cases = {
        {"No: the page is opened, the project file left alone",
         "HIDD_TASK_AREA_OPTIONS",
         false,
         {ask},
         kProject,
         "html/hidd_task_area_options.htm"},
        {"Yes: [FILES] names the page, so only its alias line goes in",
         "HIDD_TASK_AREA_OPTIONS",
         true,
         {ask},
         Inserted(kProject, "[ALIAS]\r\n",
                  "HIDD_TASK_AREA_OPTIONS = html\\hidd_task_area_options.htm"),
         "html/hidd_task_area_options.htm"},
        {"a page that [FILES] leaves out gets its entry too",
         "HIDD_SETUP",
         true,
         {ask},
         Inserted(Inserted(kProject, "[FILES]\r\n", "html\\Setup.htm"), "[ALIAS]\r\n",
                  "HIDD_SETUP = html\\Setup.htm"),
         "html/Setup.htm"},
        {"an alias to a page that is gone is changed where it stands, when the user says so",
         "HIDD_PRINT",
         true,
         {ask,
          "HIDD_PRINT is mapped to print_old.htm.\r\n\r\nMap it to html\\hidd_print.htm "
          "instead?"},
         [] {
             std::string project = kProject;
             const std::string old = "hidd_print\t= print_old.htm ; moved to html\\";
             // The new line takes the place of the old one in full: the ID now has the capitals of
             // the header, and the tab and the note after the semicolon are gone.
             project.replace(project.find(old), old.size(), "HIDD_PRINT = html\\hidd_print.htm");
             return project;
         }(),
         "html/hidd_print.htm"},
        {"the page its alias names asks nothing",
         "HIDD_ABOUTBOX",
         true,
         {},
         kProject,
         "html/hidd_aboutbox.htm"},
        {"two pages of its name: a page of its own is made, as without them",
         "HIDD_LAYOUT",
         true,
         {},
         Inserted(Inserted(kProject, "[FILES]\r\n", "LAYOUT.htm"), "[ALIAS]\r\n",
                  "HIDD_LAYOUT = LAYOUT.htm"),
         "LAYOUT.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Yes changes App.hhp, so each case starts with a folder of its own.
        CTempFolder folder;
        WriteWizardFolder(folder);
        {
            // The block closes this project before the file is compared and opened a second time.
            OpenedProject edit(folder, c.answer);
            edit.Edit(c.helpId);
            EXPECT_EQ(edit.Questions(), c.questions);
            EXPECT_EQ(edit.opened, Strings{PathOf(folder, c.page)});
            EXPECT_TRUE(edit.user.messages.empty());
        }
        EXPECT_EQ(folder.Read("App.hhp"), c.project);
        // These are the names that a second page in the project folder would get. LAYOUT.htm is
        // not among them, as its case has that page made.
        EXPECT_EQ(FileExists(folder.File("TASK_AREA_OPTIONS.htm")), false);
        EXPECT_EQ(FileExists(folder.File("SETUP.htm")), false);
        EXPECT_EQ(FileExists(folder.File("PRINT.htm")), false);
        // After No the project file still lacks the page's lines and the question would come
        // again, so just the cases with Yes are followed up.
        if (c.answer) {
            // What was entered is all the page lacked: the next HTML Edit only opens it.
            OpenedProject again(folder, true);
            again.Edit(c.helpId);
            EXPECT_EQ(again.Questions(), Strings{});
            EXPECT_EQ(folder.Read("App.hhp"), c.project);
        }
    }
}

TEST(SubFolderPageEditTest, APageOfTheNameMadeInASubFolderSinceTheRowsWereReadIsTaken) {
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer ? "Yes" : "No");
        CTempFolder folder;
        WriteWizardFolder(folder);
        // Leaves HIDD_FIND as the only help ID, so its row is row 1. The header has to be in place
        // before Open reads the rows.
        folder.Write("HTMLDefines.h",
                     "// Dialogs (IDD_*) \r\n#define HIDD_FIND                               "
                     "0x20069\r\n");
        OpenedProject edit(folder, answer);
        // Makes sure that the page was unknown when the rows were read; otherwise the edit would
        // not have to look for it.
        ASSERT_EQ(edit.project.Rows().CellText(1, kColumnFileName), "");
        folder.Write("html/Find.htm", "<HTML><HEAD><TITLE>Find</TITLE></HEAD></HTML>\r\n");
        edit.Edit("HIDD_FIND");

        // The row takes the page that was found whichever answer is given; the answer decides
        // about App.hhp.
        EXPECT_EQ(edit.project.Rows().CellText(1, kColumnFileName), "html\\Find.htm");
        EXPECT_EQ(edit.Questions(), Strings{"Add page to HTML Workshop project?"});
        EXPECT_EQ(edit.opened, Strings{PathOf(folder, "html/Find.htm")});
        EXPECT_FALSE(FileExists(folder.File("FIND.htm")));
        // Neither [FILES] nor [ALIAS] knows Find.htm yet, so Yes enters both lines, each directly
        // below its heading.
        EXPECT_EQ(folder.Read("App.hhp"),
                  answer ? Inserted(Inserted(kProject, "[FILES]\r\n", "html\\Find.htm"),
                                    "[ALIAS]\r\n", "HIDD_FIND = html\\Find.htm")
                         : kProject);
    }
}

}  // namespace
