/*
 * Checks HTML Edit on the focus row down to the bytes of the page it makes, the lines it enters in
 * App.hhp and the file it hands to the editor. A test has FocusNewRow insert a row and put the
 * focus on it, calls EditFocusedPage, and then compares the folder, the row, the recorded runs and
 * what the user was told or asked. A row without a page gets one named after its help ID, while an
 * existing page that is not marked as listed is first offered for the project.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "project/columns.h"
#include "project/grid_rows.h"
#include "support/file_status.h"
#include "testkit/system_texts.h"
#include "tests/project_fixture.h"

namespace {

using Strings = std::vector<std::string>;

/// Project "App" whose opened pages are recorded instead of run.
class PageCreationTest : public ProjectFixture {
protected:
    void SetUp() override {
        OpenWithoutHeader("App");
        // The text recorded here is what Opened() builds, so the two have to keep the same form.
        // The test that needs the real runner replaces this one with an empty function.
        project.Verbs().SetRunner([this](const std::string& file, const std::string& verb) {
            runs.push_back(verb + " \"" + file + "\"");
        });
    }
    // Rows of earlier calls stay in the table, so a test that loops edits a fresh row each time.
    // `inProject` sets just the mark of the row and leaves App.hhp as it is; EditFocusedPage goes
    // by that mark when it decides whether to ask.
    int FocusNewRow(const std::string& helpId, const std::string& fileName,
                    bool inProject = false) {
        CRowTable& rows = project.Rows();
        const int row = InsertRowOf(rows, helpId.empty() ? RowKind::kPage : RowKind::kHelpId);
        rows.SetCellText(row, kColumnDialogId, helpId);
        rows.SetCellText(row, kColumnFileName, fileName);
        ShowListed(rows, row, {.inProject = inProject});
        rows.SetFocusCell({row, 3});
        return row;
    }
    std::string Opened(const std::string& name) const {
        return "edit \"" + folder.Path() + name + "\"";
    }

    Strings runs;
};

// Compared byte for byte, so the CRLF line ends count. The title and the heading show the help ID
// in full, while the file name leaves out HIDD_.
const char kAboutBoxPage[] =
    "<html>\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"Content-Language\" content=\"en-gb\">\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
    "<meta name=\"GENERATOR\" content=\"Quillory Quillory\">\r\n"
    "<title>Help page for project ID HIDD_ABOUTBOX</title>\r\n"
    "<link rel=\"stylesheet\" type=\"text/css\" href=\"Main.css\">\r\n"
    "</head>\r\n"
    "<body>\r\n"
    "\r\n"
    "<h1 align=\"center\">Help page for project ID HIDD_ABOUTBOX</h1>\r\n"
    "<hr>\r\n"
    "<p align=\"center\"><font face=\"Arial\">Page created by Quillory by\r\n"
    "<a href=\"https://github.com/quillory/quillory\">the Quillory contributors</a></font></p>\r\n"
    "<hr>\r\n"
    "<p align=\"center\"><font color=\"#0000FF\">(Tip: Delete the contents of this page\r\n"
    "and add your own!)</font></p>\r\n"
    "\r\n"
    "</body>\r\n"
    "</html>\r\n";

TEST_F(PageCreationTest, ADialogRowWithoutAPageGetsOneRegisteredAndOpened) {
    project.SetStyleSheetPath("/web/Main.CSS");
    folder.Write("App.hhp", "[FILES]\r\nintro.htm\r\n[ALIAS]\r\n");
    const int row = FocusNewRow("HIDD_ABOUTBOX", "");
    project.EditFocusedPage();
    EXPECT_EQ(folder.Read("ABOUTBOX.htm"), kAboutBoxPage);
    EXPECT_EQ(project.Rows().CellText(row, kColumnFileName), "ABOUTBOX.htm");
    EXPECT_EQ(
        folder.Read("App.hhp"),
        "[FILES]\r\nABOUTBOX.htm\r\nintro.htm\r\n[ALIAS]\r\nHIDD_ABOUTBOX = ABOUTBOX.htm\r\n");
    EXPECT_EQ(runs, Strings{Opened("ABOUTBOX.htm")});
    EXPECT_TRUE(user.messages.empty());
    EXPECT_TRUE(user.questions.empty());
}

TEST_F(PageCreationTest, TheStyleSheetLinkIsEscapedAndLeftOutWithoutAStyleSheet) {
    const std::string link = "<link rel=\"stylesheet\" type=\"text/css\" href=\"Main.css\">\r\n";
    std::string withoutLink = kAboutBoxPage;
    withoutLink.erase(withoutLink.find(link), link.size());
    struct Case {
        const char* styleSheet;
        std::string page;
    };
    const Case cases[] = {
        // A link to ".css" led to nothing in every page made without a style sheet.
        {"", withoutLink},
        {"/home/me/a\"b<c>&d.css", std::string(kAboutBoxPage)
                                       .replace(std::string(kAboutBoxPage).find("Main.css"), 8,
                                                "a&quot;b&lt;c&gt;&amp;d.css")},
    };
    for (const Case& c : cases) {
        project.SetStyleSheetPath(c.styleSheet);
        // A page file that exists is kept, so the page of the case before has to go, or it would
        // be compared again.
        std::filesystem::remove(folder.File("ABOUTBOX.htm"));
        FocusNewRow("HIDD_ABOUTBOX", "");
        project.EditFocusedPage();
        EXPECT_EQ(folder.Read("ABOUTBOX.htm"), c.page) << c.styleSheet;
    }
    EXPECT_EQ(std::count(withoutLink.begin(), withoutLink.end(), '\n'), 19);
}

TEST_F(PageCreationTest, AnExistingPageFileIsKeptAndRegistered) {
    folder.Write("LATER.htm", "<title>Mine</title>");
    const int row = FocusNewRow("HIDD_LATER", "");
    project.EditFocusedPage();
    EXPECT_EQ(folder.Read("LATER.htm"), "<title>Mine</title>");
    EXPECT_EQ(project.Rows().CellText(row, kColumnFileName), "LATER.htm");
    EXPECT_EQ(folder.Read("App.hhp"),
              "[FILES]\r\nLATER.htm\r\n[ALIAS]\r\nHIDD_LATER = LATER.htm\r\n");
    EXPECT_EQ(runs, Strings{Opened("LATER.htm")});
}

TEST_F(PageCreationTest, ARowWithNeitherPageNorHelpIdDoesNothing) {
    FocusNewRow("", "");
    project.EditFocusedPage();
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(user.messages.empty());
    EXPECT_FALSE(FileExists(folder.File(".htm")));
    EXPECT_FALSE(FileExists(folder.File("App.hhp")));
}

TEST_F(PageCreationTest, WithoutAFocusCellNothingHappens) {
    FocusNewRow("HIDD_X", "");
    project.Rows().SetFocusCell({});
    project.EditFocusedPage();
    EXPECT_TRUE(runs.empty());
    EXPECT_FALSE(FileExists(folder.File("X.htm")));
}

TEST_F(PageCreationTest, AnExistingPageIsOfferedForTheProjectWhenItIsNotListed) {
    struct Case {
        const char* label;
        bool inProject;
        bool answer;
        size_t questions;
        std::string project;
    };
    // The mark of the row and the project file can differ: in the first case App.hhp does not list
    // A.htm, yet the marked row asks nothing. Yes enters the [FILES] line alone, with no alias for
    // HIDD_A.
    const std::vector<Case> cases = {
        {"listed: opened at once", true, true, 0, "[FILES]\r\n[ALIAS]\r\n"},
        {"not listed, No: opened only", false, false, 1, "[FILES]\r\n[ALIAS]\r\n"},
        {"not listed, Yes: files only", false, true, 1, "[FILES]\r\nA.htm\r\n[ALIAS]\r\n"},
    };
    for (const Case& c : cases) {
        folder.Write("App.hhp", "[FILES]\r\n[ALIAS]\r\n");
        folder.Write("A.htm", "page");
        user.questions.clear();
        runs.clear();
        user.answer = c.answer;
        FocusNewRow("HIDD_A", "A.htm", c.inProject);
        project.EditFocusedPage();
        EXPECT_EQ(user.questions.size(), c.questions) << c.label;
        if (c.questions > 0) {
            EXPECT_EQ(user.questions[0].text, "Add page to HTML Workshop project?");
        }
        EXPECT_EQ(folder.Read("App.hhp"), c.project) << c.label;
        EXPECT_EQ(runs, Strings{Opened("A.htm")}) << c.label;
        EXPECT_EQ(folder.Read("A.htm"), "page");
    }
}

TEST_F(PageCreationTest, APageThatCannotBeWrittenShowsOnlyTheError) {
    // The folder `gone` does not exist, so the page cannot be written in it.
    project.Open(folder.File("gone/App.hhp"));
    user.messages.clear();  // the opening's report of the missing header
    const int row = FocusNewRow("HIDD_X", "");
    project.EditFocusedPage();
    // A single message means that the command stopped at the page; entering it in App.hhp, in the
    // same missing folder, would have failed too. The row keeps its empty name.
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_NE(user.messages[0].find("X.htm"), std::string::npos);
    EXPECT_EQ(project.Rows().CellText(row, kColumnFileName), "");
    EXPECT_TRUE(runs.empty());
}

TEST_F(PageCreationTest, AHelpIdWithShellCharactersRunsNothing) {
    const std::string helpId = "HIDD_$(touch pwned);`touch pwned2`";
    project.Verbs().SetRunner({});  // the real command runner
    // This program does nothing and succeeds, so a file named pwned or pwned2 could come only from
    // a shell that ran part of the page's name.
    project.Verbs().SetPrograms({"", "/usr/bin/true %1"});
    FocusNewRow(helpId, "");
    project.EditFocusedPage();
    EXPECT_TRUE(FileExists(folder.File("$(touch pwned);`touch pwned2`.htm")));
    EXPECT_FALSE(FileExists(folder.File("pwned")));
    EXPECT_FALSE(FileExists("pwned"));
    EXPECT_FALSE(FileExists("pwned2"));
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(PageCreationTest, AHelpIdHoldingANulByteMakesNoPageAndLeavesTheProjectFile) {
    const std::string before = "[FILES]\r\nIntro.htm\r\n";
    folder.Write("App.hhp", before);
    // The length 13 keeps the NUL: 5 for HIDD_, 7 for App.hhp and 1 for the NUL itself, where the
    // constructor without a length would stop. A system call reads a name up to its first NUL, so
    // App.hhp followed by a NUL and .htm would mean the project file itself.
    const int row = FocusNewRow(std::string("HIDD_App.hhp\0", 13), "");
    project.EditFocusedPage();
    EXPECT_EQ(folder.Read("App.hhp"), before);
    EXPECT_EQ(project.Rows().CellText(row, kColumnFileName), "");
    EXPECT_TRUE(runs.empty());
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_NE(user.messages[0].find(BadNameText()), std::string::npos);
}

}  // namespace
