// The real thing behind the injected faults: a project on a small file system that is full.
// Every write must fail cleanly, the old files byte for byte as they were, no temporary file
// left, and the user told. Mounting needs root; elsewhere the tests are skipped.

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "project/columns.h"
#include "project/style_sheet_copy.h"
#include "support/profile.h"
#include "testkit/tiny_file_system.h"
#include "tests/folder_snapshot.h"
#include "tests/project_fixture.h"

namespace {

constexpr const char* kNoSpace = "No space left on device";

class FullDiskTest : public ProjectFixture {
protected:
    void SetUp() override {
        if (!disk.Mounted()) {
            GTEST_SKIP() << "needs root and a tmpfs mount";
        }
        folder.Write("App.hhp", "[OPTIONS]\r\nTitle=App\r\n[FILES]\r\nA.htm\r\n[ALIAS]\r\n");
        folder.Write("App.hhc", "<UL>\r\n</UL>\r\n");
        folder.Write("Bare.hhp", "[FILES]\r\nA.htm\r\n");
        // Just under a page of memory, and with a second link: it is rewritten in place, and
        // one more line needs room that the full disk does not have.
        folder.Write("Linked.hhp", "[FILES]\r\n;" + std::string(4080, '-') + "\r\n");
        ASSERT_EQ(::link(folder.File("Linked.hhp").c_str(), folder.File("Second.hhp").c_str()), 0);
        folder.Write("A.htm", "<title>Page A</title>");
        folder.Write("Quillory.ini", "[Size]\r\ncx=800\r\n");
        WriteHeader({"#define HIDD_A                                  0x20001",
                     "#define HIDD_NEW                                0x20002"});
        project.Verbs().SetRunner(
            [this](const std::string& file, const std::string&) { opened.push_back(file); });
        Open();
        ASSERT_TRUE(user.messages.empty());
        ASSERT_TRUE(FillUp(folder.File("filler")));
        before = TakeSnapshot(folder.Path());
    }

    /// Focuses the row of `helpId`.
    void Focus(const std::string& helpId) {
        for (int row = 1; row < project.Rows().RowCount(); ++row) {
            if (project.Rows().CellText(row, kColumnDialogId) == helpId) {
                project.Rows().SetFocusCell({row, 0});
            }
        }
    }
    /// Nothing changed on the disk, and the user was told it is full.
    void ExpectKeptAndTold() {
        EXPECT_EQ(TakeSnapshot(folder.Path()), before);
        ASSERT_FALSE(user.messages.empty());
        EXPECT_NE(user.messages.front().find(kNoSpace), std::string::npos) << user.messages.front();
        user.messages.clear();
    }

    CTinyFileSystem disk{folder.Path()};
    FolderSnapshot before;
    std::vector<std::string> opened;
};

TEST_F(FullDiskTest, RegistrationKeepsTheProjectFile) {
    project.RegisterPage("HIDD_B", "B.htm");
    ExpectKeptAndTold();
}

TEST_F(FullDiskTest, ARewriteInPlaceGetsItsOldBytesBack) {
    project.Open(folder.File("Linked.hhp"));
    ASSERT_TRUE(user.messages.empty()) << user.messages.front();
    project.RegisterPage("HIDD_B", "B.htm");
    ExpectKeptAndTold();
}

TEST_F(FullDiskTest, PageCreationWritesNoPageAndOpensNothing) {
    Focus("HIDD_NEW");
    project.EditFocusedPage();
    ExpectKeptAndTold();
    EXPECT_TRUE(opened.empty());
}

TEST_F(FullDiskTest, ContentsUpkeepKeepsTheContentsFile) {
    Focus("HIDD_A");
    project.AddFocusedPageToContents();
    ExpectKeptAndTold();
}

TEST_F(FullDiskTest, ContentsUpkeepMakesNoContentsFileAndKeepsTheProjectFile) {
    project.Open(folder.File("Bare.hhp"));
    Focus("HIDD_A");
    project.AddFocusedPageToContents();
    ExpectKeptAndTold();
}

TEST_F(FullDiskTest, StyleSheetCopyLeavesNoPartCopy) {
    CTempFolder web;
    const std::string styleSheet = web.Write("Main.css", "body { color: black }\r\n");
    user.answer = true;
    OfferStyleSheetCopy(styleSheet, folder.File("Main.css"), LineEnds::kCrLf, user);
    ExpectKeptAndTold();
}

TEST_F(FullDiskTest, ProfileWriteKeepsTheProfile) {
    CProfile profile(folder.File("Quillory.ini"));
    EXPECT_FALSE(profile.WriteString("Size", "cy", "600"));
    EXPECT_EQ(TakeSnapshot(folder.Path()), before);
}

TEST_F(FullDiskTest, RefreshesGoOnAndWritesWorkOnceThereIsRoom) {
    project.Refresh();
    project.Refresh();
    EXPECT_TRUE(user.messages.empty());
    project.RegisterPage("HIDD_B", "B.htm");
    ExpectKeptAndTold();

    ASSERT_EQ(::unlink(folder.File("filler").c_str()), 0);
    project.RegisterPage("HIDD_B", "B.htm");
    EXPECT_TRUE(user.messages.empty());
    EXPECT_EQ(folder.Read("App.hhp"),
              "[OPTIONS]\r\nTitle=App\r\n[FILES]\r\nB.htm\r\nA.htm\r\n[ALIAS]\r\n"
              "HIDD_B = B.htm\r\n");
}

}  // namespace
