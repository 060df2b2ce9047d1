// What the writing commands return: the outcome that the command-line tool turns into its exit
// status, case by case, each with the files and the row it meets.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "project/columns.h"
#include "project/grid_rows.h"
#include "project/help_project.h"
#include "testkit/recording_user.h"
#include "testkit/temp_folder.h"

namespace {

/// Project "App" in a fresh folder without a header, with one focused row; opened pages are
/// recorded instead of run unless the case asks for a program.
struct Scene {
    // The kind of row follows from the help ID: an empty one makes a page row. Whatever the
    // opening reports, such as the missing header, is dropped here, so that the messages a test
    // finds in `user` come from the command it runs.
    Scene(const std::string& helpId, const std::string& fileName) {
        project.Open(folder.File("App.hhp"));
        user.messages.clear();
        // The runner holds `this` and appends to `opened`, so a Scene must not be copied or moved.
        project.Verbs().SetRunner(
            [this](const std::string& file, const std::string&) { opened.push_back(file); });
        CRowTable& rows = project.Rows();
        row = InsertRowOf(rows, helpId.empty() ? RowKind::kPage : RowKind::kHelpId);
        rows.SetCellText(row, kColumnDialogId, helpId);
        rows.SetCellText(row, kColumnFileName, fileName);
        rows.SetFocusCell({row, 0});
    }
    /// Puts a folder where the file `name` would be, so that it can be neither read nor
    /// written.
    void MakeFolder(const std::string& name) const {
        // A folder of that name stops reading and writing even for root, whom file permissions
        // would not hold back.
        std::filesystem::create_directory(folder.File(name));
    }
    /// Has the real runner start the "edit" program `editor`.
    void UseEditor(const std::string& editor) {
        project.Verbs().SetRunner({});
        project.Verbs().SetPrograms({"", editor});
    }

    // Members are made in this order and destroyed in reverse: the project works with `user`, and
    // its files lie in `folder`, so both have to come before it and go after it.
    CTempFolder folder;
    CRecordingUser user;
    CHelpProject project{user};
    std::vector<std::string> opened;
    int row = -1;
};

// Lists A.htm under [FILES] and [ALIAS], so the cases use HIDD_A and A.htm for a page already
// entered, and B or C for one that is new.
constexpr char kProjectFile[] = "[FILES]\r\nA.htm\r\n[ALIAS]\r\nHIDD_A = A.htm\r\n";
// An empty list is enough for the contents command: it gives the new entry a place and names no
// page yet.
constexpr char kContentsFile[] = "<UL>\r\n</UL>\r\n";
constexpr char kMissingEditor[] = "/no/such/program %1";

TEST(CommandOutcome, EachWritingCommandTellsWhatItCameTo) {
    enum class Command { kRegister, kEdit, kAddToContents };
    struct Case {
        const char* label;
        Command command;
        std::string helpId;    ///< of the focus row, and the help ID registered
        std::string fileName;  ///< of the focus row, and the name registered
        // Runs after the project was opened in its fresh folder, so the commands have to read
        // these files when they run.
        std::function<void(Scene&)> arrange;
        CommandOutcome outcome;
        /// What the command still did, when it came to trouble part-way.
        std::function<void(const Scene&)> done = {};
    };
    const auto withProject = [](Scene& s) { s.folder.Write("App.hhp", kProjectFile); };
    // A.htm is written too because adding a page reads its title; without the file the command
    // ends in kFileTrouble, though the entry is made.
    const auto withEverything = [](Scene& s) {
        s.folder.Write("App.hhp", kProjectFile);
        s.folder.Write("App.hhc", kContentsFile);
        s.folder.Write("A.htm", "<title>Page A</title>");
    };
    const auto withProjectFolder = [](Scene& s) { s.MakeFolder("App.hhp"); };
    // A page name of 256 bytes, one more than any file system takes.
    const std::string longId = "HIDD_" + std::string(252, 'L');
    // The page made for a help ID drops HIDD_ and gains .htm: `longId` leaves 252 letters, and
    // with the 4 characters of the ending the name has 256. HIDD_SUB/B would give SUB/B.htm, a
    // path into a sub-folder, and is turned down.
    const Case cases[] = {
        {"a page registered", Command::kRegister, "HIDD_B", "B.htm", withProject,
         CommandOutcome::kDone},
        {"a page listed already", Command::kRegister, "HIDD_A", "A.htm", withProject,
         CommandOutcome::kInformed},
        {"a name with a line break", Command::kRegister, "", "A\nB.htm", withProject,
         CommandOutcome::kNotDone},
        {"a project file that cannot be read", Command::kRegister, "HIDD_B", "B.htm",
         withProjectFolder, CommandOutcome::kFileTrouble},

        {"a page made, registered and opened", Command::kEdit, "HIDD_B", "", withProject,
         CommandOutcome::kDone},
        {"a listed page opened", Command::kEdit, "HIDD_A", "A.htm",
         [](Scene& s) {
             s.folder.Write("App.hhp", kProjectFile);
             // Marks the row as listed, which spares the question. The next case has the same page
             // in the same project file but no mark, and so the user is asked.
             ShowListed(s.project.Rows(), s.row, {.inProject = true});
         },
         CommandOutcome::kDone},
        {"a page left out of the project on request", Command::kEdit, "", "A.htm", withProject,
         CommandOutcome::kInformed},
        {"a page put into the project on request", Command::kEdit, "", "C.htm",
         [](Scene& s) {
             s.folder.Write("App.hhp", kProjectFile);
             s.user.answer = true;
         },
         CommandOutcome::kDone},
        {"a row with neither page nor help ID", Command::kEdit, "", "", withProject,
         CommandOutcome::kNotDone},
        {"a help ID whose page would lie outside the folder", Command::kEdit, "HIDD_SUB/B", "",
         withProject, CommandOutcome::kNotDone},
        {"an editor that does not start", Command::kEdit, "HIDD_B", "",
         [](Scene& s) {
             s.folder.Write("App.hhp", kProjectFile);
             // Making and registering the page go well here; the failed start alone turns the
             // result into kNotDone.
             s.UseEditor(kMissingEditor);
         },
         CommandOutcome::kNotDone},
        {"a page that cannot be written", Command::kEdit, longId, "", withProject,
         CommandOutcome::kFileTrouble},
        {"a page made whose registration failed", Command::kEdit, "HIDD_B", "", withProjectFolder,
         CommandOutcome::kFileTrouble,
         [](const Scene& s) {
             // A failed registration does not stop the command: the page file stays and is still
             // opened, and the outcome and the message tell of the trouble.
             EXPECT_FALSE(s.folder.Read("B.htm").empty());
             EXPECT_EQ(s.opened, std::vector<std::string>{s.folder.File("B.htm")});
         }},
        {"a registration that failed and an editor that does not start", Command::kEdit, "HIDD_B",
         "",
         [](Scene& s) {
             s.MakeFolder("App.hhp");
             // Two troubles at once: the failed registration counts for more than the editor that
             // does not start, which is the ranking that Worse gives.
             s.UseEditor(kMissingEditor);
         },
         CommandOutcome::kFileTrouble},

        {"a page added", Command::kAddToContents, "HIDD_A", "A.htm", withEverything,
         CommandOutcome::kDone},
        {"a page added to a new contents file", Command::kAddToContents, "HIDD_A", "A.htm",
         [](Scene& s) {
             s.folder.Write("App.hhp", kProjectFile);
             s.folder.Write("A.htm", "<title>Page A</title>");
         },
         CommandOutcome::kDone},
        {"a page listed already", Command::kAddToContents, "HIDD_A", "A.htm",
         [](Scene& s) { s.folder.Write("App.hhc", "<param name=\"Local\" value=\"A.htm\">\r\n"); },
         CommandOutcome::kInformed},
        {"a contents file without a list", Command::kAddToContents, "HIDD_A", "A.htm",
         [](Scene& s) { s.folder.Write("App.hhc", "<HTML>\r\n</HTML>\r\n"); },
         CommandOutcome::kNotDone},
        {"a folder entry without an object end", Command::kAddToContents, "HIDD_A", "A.htm",
         [](Scene& s) { s.folder.Write("App.hhc", "<UL>\r\n<LI> Quillory pages\r\n</UL>\r\n"); },
         CommandOutcome::kNotDone},
        {"a name with a line break", Command::kAddToContents, "", "A\nB.htm", withEverything,
         CommandOutcome::kNotDone},
        {"a contents file that cannot be read", Command::kAddToContents, "HIDD_A", "A.htm",
         [](Scene& s) { s.MakeFolder("App.hhc"); }, CommandOutcome::kFileTrouble},
        {"a page whose title cannot be read", Command::kAddToContents, "HIDD_A", "A.htm",
         [](Scene& s) { s.folder.Write("App.hhc", kContentsFile); }, CommandOutcome::kFileTrouble,
         [](const Scene& s) {
             EXPECT_NE(s.folder.Read("App.hhc").find("value=\"A.htm\""), std::string::npos);
         }},
        {"a project file that cannot be pointed at a new contents file", Command::kAddToContents,
         "HIDD_A", "A.htm", withProjectFolder, CommandOutcome::kFileTrouble,
         [](const Scene& s) { EXPECT_FALSE(s.folder.Read("App.hhc").empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Scene scene(c.helpId, c.fileName);
        c.arrange(scene);
        CommandOutcome outcome = CommandOutcome::kDone;
        switch (c.command) {
            case Command::kRegister:
                // Registering takes the names themselves, while the other two commands work on the
                // focus row that Scene filled with the same names.
                outcome = scene.project.RegisterPage(c.helpId, c.fileName);
                break;
            case Command::kEdit:
                outcome = scene.project.EditFocusedPage();
                break;
            case Command::kAddToContents:
                outcome = scene.project.AddFocusedPageToContents();
                break;
        }
        EXPECT_EQ(outcome, c.outcome);
        if (outcome == CommandOutcome::kFileTrouble) {
            EXPECT_FALSE(scene.user.messages.empty()) << "the file error is shown";
        }
        // Calling an empty std::function throws, so the cases without a check of their own are
        // skipped.
        if (c.done) {
            c.done(scene);
        }
    }
}

TEST(CommandOutcome, WithoutAFocusCellNothingIsDone) {
    Scene scene("HIDD_A", "");
    // The row with its help ID stays in the table, so it is the missing focus alone that stops
    // both commands, and they stop without a message.
    scene.project.Rows().SetFocusCell({-1, -1});
    EXPECT_EQ(scene.project.EditFocusedPage(), CommandOutcome::kNotDone);
    EXPECT_EQ(scene.project.AddFocusedPageToContents(), CommandOutcome::kNotDone);
    EXPECT_TRUE(scene.opened.empty());
    EXPECT_TRUE(scene.user.messages.empty());
}

// The place of the arguments does not matter: the worse value stands second in the first call and
// first in the other two. kFileTrouble ranks above kNotDone, so trouble with a file is not hidden
// by a milder result.
TEST(CommandOutcome, WorseIsTheLaterOfTwo) {
    EXPECT_EQ(Worse(CommandOutcome::kDone, CommandOutcome::kInformed), CommandOutcome::kInformed);
    EXPECT_EQ(Worse(CommandOutcome::kFileTrouble, CommandOutcome::kNotDone),
              CommandOutcome::kFileTrouble);
    EXPECT_EQ(Worse(CommandOutcome::kNotDone, CommandOutcome::kDone), CommandOutcome::kNotDone);
}

}  // namespace
