/*
 * Checks what adding a page to the project file does to App.hhp on disk. Each test starts from the
 * fixture's opened project App, brings the file or its folder into the state it needs and calls
 * RegisterPage once. It then looks at what is on disk and, where the call may fail, at the
 * messages the user got.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/project_fixture.h"

namespace {

class RegisterPageTest : public ProjectFixture {
protected:
    void SetUp() override { OpenWithoutHeader("App"); }
};

TEST_F(RegisterPageTest, AListedPageLeavesTheFileUnwritten) {
    const std::string before = "[FILES]\nABOUTBOX.htm\n[ALIAS]\n";
    const std::string path = folder.Write("App.hhp", before);
    struct stat old {};
    ::stat(path.c_str(), &old);
    project.RegisterPage("HIDD_ABOUTBOX", "ABOUTBOX.htm");
    struct stat now {};
    ::stat(path.c_str(), &now);
    EXPECT_EQ(folder.Read("App.hhp"), before);
    // Equal text alone would not show that nothing was written: a file put in its place has
    // another inode.
    EXPECT_EQ(now.st_ino, old.st_ino);
    EXPECT_EQ(now.st_mtim.tv_nsec, old.st_mtim.tv_nsec);
}

TEST_F(RegisterPageTest, AMissingProjectFileIsMade) {
    project.RegisterPage("HIDD_ABOUTBOX", "ABOUTBOX.htm");
    EXPECT_EQ(folder.Read("App.hhp"),
              "[FILES]\r\nABOUTBOX.htm\r\n[ALIAS]\r\nHIDD_ABOUTBOX = ABOUTBOX.htm\r\n");
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(RegisterPageTest, AProjectFileThatCannotBeReadIsLeftAlone) {
    ::mkdir(folder.File("App.hhp").c_str(), 0755);
    folder.Write("App.hhp/inside", "kept");
    project.RegisterPage("HIDD_ABOUTBOX", "ABOUTBOX.htm");
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_NE(user.messages[0].find("App.hhp"), std::string::npos);
    EXPECT_EQ(folder.Read("App.hhp/inside"), "kept");
}

TEST_F(RegisterPageTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write into a read-only folder";
    }
    folder.Write("App.hhp", "[FILES]\r\n");
    ::chmod(folder.Path().c_str(), 0555);
    // A folder without write permission refuses new files and renames but not writes into App.hhp
    // itself, so the failure expected here depends on saving through another file.
    project.RegisterPage("", "ABOUTBOX.htm");
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(folder.Read("App.hhp"), "[FILES]\r\n");
}

}  // namespace
