/*
 * Follows a project from the files in a folder to the cells of its table. A test writes
 * HTMLDefines.h and pages, opens the project, and reads rows, columns and the messages to the
 * user. Defines after the dialog marker give Dialog rows, and a page in the folder that belongs to
 * no help ID gives a Page row. Row 0 holds the headings, so entries start at row 1. Opening resets
 * state that a refresh keeps, and a typed path opens the project only when it differs from the
 * last one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "project/columns.h"
#include "support/path.h"
#include "testkit/file_access.h"
#include "testkit/system_texts.h"
#include "tests/project_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using namespace std::string_literals;

// Google Test builds a new fixture object for each test, so the last typed path, for one, starts
// without a value.
class DialogIdsTest : public ProjectFixture {};

TEST_F(DialogIdsTest, OneDialogRowPerHelpIdWithThePageNameWhereThePageExists) {
    // The empty line ends the scan, which is why HIDD_LATER gets no row.
    WriteHeader({"#define HIDD_ABOUTBOX                0x20064",
                 "#define HIDD_MAIN                    0x20065", "", "#define HIDD_LATER 0x1"});
    folder.Write("ABOUTBOX.htm", "<title>About</title>");
    Open();
    EXPECT_EQ(Column(kColumnType), (Strings{"Dialog", "Dialog"}));
    EXPECT_EQ(Column(kColumnDialogId), (Strings{"HIDD_ABOUTBOX", "HIDD_MAIN"}));
    EXPECT_EQ(Column(kColumnFileName), (Strings{"ABOUTBOX.htm", ""}));
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(DialogIdsTest, TheScanRunsFromTheLineAfterTheMarkerWhileLinesDefineHelpIds) {
    struct Case {
        const char* label;
        std::string header;
        Strings ids;
    };
    // The line must begin with '#define HIDD_', with one blank between, and the ID runs to the
    // next blank. A tab does not end it, so HIDD_A, tab, 0x1 is one ID. The first line of another
    // form stops the scan, and IDs after it are not read. The binary case needs the s suffix,
    // without which the string would end at its NUL byte.
    const std::vector<Case> cases = {
        {"ids before the marker are not read",
         "#define HIDD_EARLY 1\n// Dialogs (IDD_*)\n#define HIDD_A 2\n",
         {"HIDD_A"}},
        {"marker inside a longer line",
         "x // Dialogs (IDD_*) and more\n#define HIDD_A 2\n",
         {"HIDD_A"}},
        {"no marker", "#define HIDD_A 2\n", {}},
        {"an indented line ends the scan",
         "// Dialogs (IDD_*)\n#define HIDD_A 1\n #define HIDD_B 2\n#define HIDD_C 3\n",
         {"HIDD_A"}},
        {"two blanks after define end the scan", "// Dialogs (IDD_*)\n#define  HIDD_A 1\n", {}},
        {"a comment ends the scan",
         "// Dialogs (IDD_*)\n#define HIDD_A 1\n// x\n#define HIDD_B 2\n",
         {"HIDD_A"}},
        {"another prefix ends the scan",
         "// Dialogs (IDD_*)\n#define HIDD_A 1\n#define AFX_HIDD_B\t2\n",
         {"HIDD_A"}},
        {"section last in the file",
         "// Dialogs (IDD_*)\n#define HIDD_A 1\n#define HIDD_B 2",
         {"HIDD_A", "HIDD_B"}},
        {"duplicates give two rows",
         "// Dialogs (IDD_*)\n#define HIDD_A 1\n#define HIDD_A 1\n",
         {"HIDD_A", "HIDD_A"}},
        {"a tab after the id stays in it",
         "// Dialogs (IDD_*)\n#define HIDD_A\t0x1\n",
         {"HIDD_A\t0x1"}},
        {"the framework's marker is not the dialog marker",
         "// Dialogs (AFX_HIDD_*)\n#define HIDD_A\t1\n",
         {}},
        {"binary bytes", "// Dialogs (IDD_*)\n#define HIDD_\0\xFF 1\n\x01\x02"s, {"HIDD_\0\xFF"s}},
    };
    for (const Case& c : cases) {
        // Written directly and not with WriteHeader, because the cases differ in whether and where
        // the marker stands.
        folder.Write("HTMLDefines.h", c.header);
        Open();
        EXPECT_EQ(Column(kColumnDialogId), c.ids) << c.label;
        EXPECT_TRUE(user.messages.empty()) << c.label;
    }
}

TEST_F(DialogIdsTest, ATabbedIdGivesAPageNameWithTheTabAndValue) {
    WriteHeader({"#define HIDD_A\t0x1"});
    // Write gives an empty string where the file cannot be made, and the test is then skipped
    // rather than failed.
    if (folder.Write("A\t0x1.htm", "page").empty()) {
        GTEST_SKIP() << "the file system takes no tab in a name";
    }
    Open();
    EXPECT_EQ(project.Rows().CellText(1, kColumnFileName), "A\t0x1.htm");
}

TEST_F(DialogIdsTest, MissingHeaderIsReportedOnceAndThePagesStillShow) {
    folder.Write("Intro.htm", "<title>Intro</title>");
    Open();
    // An ASSERT, since the next check reads messages[0], which an empty list does not have.
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0], folder.Path() + "HTMLDefines.h: " + MissingFileText());
    EXPECT_EQ(Column(kColumnType), (Strings{"Page"}));
    EXPECT_EQ(Column(kColumnFileName), (Strings{"Intro.htm"}));
}

TEST_F(DialogIdsTest, ReloadingDropsTheOldRowsAndThePageRowsComeBack) {
    WriteHeader({"#define HIDD_A 1"});
    folder.Write("Intro.htm", "x");
    Open();
    EXPECT_EQ(project.Rows().RowCount(), 3);
    project.LoadDialogIds();
    // One row of each type: loading again without dropping the old rows would show them twice.
    EXPECT_EQ(Column(kColumnType), (Strings{"Dialog", "Page"}));
    EXPECT_EQ(project.Rows().CellText(0, 0), "Type");
}

TEST_F(DialogIdsTest, AHelpIdWithNeitherPageNorAliasPageHasThePageOfItsNameInASubFolder) {
    WriteHeader({"#define HIDD_TASK_AREA_OPTIONS                  0x20064",
                 "#define HIDD_SETUP                              0x20065",
                 "#define HIDD_LAYOUT                             0x20066",
                 "#define HIDD_ABOUTBOX                           0x20067"});
    // Setup.htm is left out of [FILES], so its cell in the project column must stay empty further
    // down.
    folder.Write("App.hhp",
                 "[FILES]\r\nhtml\\hidd_task_area_options.htm\r\nhtml\\hidd_layout.htm\r\n"
                 "HID_APP_ABOUT.htm\r\n\r\n[ALIAS]\r\nHIDD_ABOUTBOX = HID_APP_ABOUT.htm\r\n");
    folder.Write("HID_APP_ABOUT.htm", "<title>About</title>\r\n");
    MakeFolder(folder.File("html"));
    MakeFolder(folder.File("html/old"));
    folder.Write("html/hidd_task_area_options.htm", "<title>Task area options</title>\r\n");
    folder.Write("html/Setup.htm", "<title>Setup</title>\r\n");
    // Two pages of one help ID's name leave which is meant to the user, and the alias wins.
    folder.Write("html/hidd_layout.htm", "<title>Layout</title>\r\n");
    folder.Write("html/old/LAYOUT.htm", "<title>Old layout</title>\r\n");
    folder.Write("html/hidd_aboutbox.htm", "<title>Not the alias page</title>\r\n");
    Open();
    project.Refresh();

    // Setup.htm is found by the name without the prefix, the options page by the whole ID.
    // HIDD_LAYOUT has two candidates, hidd_layout.htm and old/LAYOUT.htm, so its cell stays empty.
    // HIDD_ABOUTBOX takes its alias page although html/hidd_aboutbox.htm exists.
    EXPECT_EQ(Column(kColumnFileName), (Strings{"html\\hidd_task_area_options.htm",
                                                "html\\Setup.htm", "", "HID_APP_ABOUT.htm"}));
    // HID_APP_ABOUT.htm lies in the project folder itself, but as the page of a help ID it gets no
    // Page row either.
    EXPECT_EQ(Column(kColumnType), (Strings{"Dialog", "Dialog", "Dialog", "Dialog"}))
        << "a page in a sub-folder gets no row of its own";
    const Strings options = Row(1);
    EXPECT_EQ(options[kColumnPageTitle], "Task area options");
    EXPECT_FALSE(options[kColumnDate].empty());
    EXPECT_FALSE(options[kColumnTime].empty());
    EXPECT_EQ(options[kColumnInProject], "Y");
    EXPECT_EQ(Row(2)[kColumnPageTitle], "Setup");
    EXPECT_EQ(Row(2)[kColumnInProject], "");
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(DialogIdsTest, FortyThousandHelpIdsGiveFortyThousandRows) {
    std::vector<std::string> lines;
    for (int i = 0; i < 40000; ++i) {
        lines.push_back("#define HIDD_D" + std::to_string(i) + "   0x" + std::to_string(i));
    }
    WriteHeader(lines);
    Open();
    EXPECT_EQ(project.Rows().RowCount(), 40001);
    // The heading is row 0, so the ID with number i stands in row i + 1, and number 39999 in row
    // 40000.
    EXPECT_EQ(project.Rows().CellText(40000, kColumnDialogId), "HIDD_D39999");
}

TEST_F(DialogIdsTest, OpenProjectTakesFolderAndNameFromThePath) {
    struct Case {
        std::string path;
        std::string folder;
        std::string name;
    };
    const std::string current = CurrentFolder();
    // Only the last extension is cut off: my.help.hhp gives my.help. A path without a folder, the
    // empty one included, means the current folder.
    const std::vector<Case> cases = {
        {folder.File("App.hhp"), folder.Path(), "App"},
        {folder.File("my.help.hhp"), folder.Path(), "my.help"},
        {"Rel.hhp", current, "Rel"},
        {"", current, ""},
    };
    for (const Case& c : cases) {
        project.Open(c.path);
        EXPECT_EQ(project.Context().folder, c.folder) << c.path;
        EXPECT_EQ(project.Context().name, c.name) << c.path;
    }
}

TEST_F(DialogIdsTest, ATypedPathOpensOnlyWhenItChanged) {
    WriteHeader({"#define HIDD_A 1"});
    // No value is distinct from an empty path, so even an empty first path counts as a change.
    EXPECT_EQ(project.Context().lastTypedPath, std::nullopt);
    project.TakeTypedProjectPath(folder.File("App.hhp"));
    EXPECT_EQ(project.Rows().RowCount(), 2);
    EXPECT_EQ(project.Context().lastTypedPath, folder.File("App.hhp"));

    WriteHeader({"#define HIDD_A 1", "#define HIDD_B 2"});
    project.TakeTypedProjectPath(folder.File("App.hhp"));
    EXPECT_EQ(project.Rows().RowCount(), 2) << "same path again: nothing is reloaded";

    // The path differs but the folder is the same, so the changed header is read now: two IDs and
    // the heading make three rows.
    project.TakeTypedProjectPath(folder.File("Other.hhp"));
    EXPECT_EQ(project.Rows().RowCount(), 3);
}

TEST_F(DialogIdsTest, TheFirstFocusLossOpensEvenAnEmptyPath) {
    project.TakeTypedProjectPath("");
    EXPECT_EQ(project.Context().folder, CurrentFolder());
    EXPECT_EQ(project.Context().lastTypedPath, "");
}

TEST_F(DialogIdsTest, AHelpIdHoldingANulByteNamesNoOtherFileAsItsPage) {
    // The system reads a path only up to a NUL byte: this ID's page name would name App.hhp.
    WriteHeader({"#define HIDD_App.hhp"s + '\0' + " 0x1"});
    // This file has to exist for the test to mean anything: a check that cut the page name at the
    // NUL byte would find it and show it as the page.
    folder.Write("App.hhp", "[FILES]\r\n");
    Open();
    EXPECT_EQ(Column(kColumnDialogId), Strings{"HIDD_App.hhp"s + '\0'});
    EXPECT_EQ(Column(kColumnFileName), Strings{""});
    EXPECT_EQ(Column(kColumnPageTitle), Strings{""});
}

TEST_F(DialogIdsTest, AWidthTheUserGaveAColumnLastsUntilTheNextProjectIsOpened) {
    WriteHeader({"#define HIDD_A 1"});
    project.TakeTypedProjectPath(folder.File("App.hhp"));
    project.Rows().SetColumnSizedByHand(kColumnPageTitle);
    project.Refresh();
    project.TakeTypedProjectPath(folder.File("App.hhp"));  // the same path again: no opening
    EXPECT_TRUE(project.Rows().IsColumnSizedByHand(kColumnPageTitle));
    // Unlike the refresh and the repeated path above, an opening forgets the width set by hand.
    Open();
    EXPECT_FALSE(project.Rows().IsColumnSizedByHand(kColumnPageTitle));
}

}  // namespace
