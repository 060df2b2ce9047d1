/*
 * Checks what RegisterPage does to App.hhp when the file lists the page already, is missing,
 * cannot be read or cannot be written. Every test calls it directly, without a row, and compares
 * what is left on disk; a failure has to show one message and leave what was there as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testkit/file_access.h"
#include "tests/project_fixture.h"

namespace {

class RegisterPageTest : public ProjectFixture {
protected:
    void SetUp() override { OpenWithoutHeader("App"); }
};

TEST_F(RegisterPageTest, AListedPageLeavesTheFileUnwritten) {
    const std::string before = "[FILES]\nABOUTBOX.htm\n[ALIAS]\n";
    const std::string path = folder.Write("App.hhp", before);
    // The inode tells of a file replaced by a new one, the modification time of one rewritten in
    // place with the same bytes; both have to stay.
    const std::uint64_t oldInode = folder.Inode("App.hhp");
    const std::int64_t oldModified = ModificationTime(path);
    project.RegisterPage("HIDD_ABOUTBOX", "ABOUTBOX.htm");
    EXPECT_EQ(folder.Read("App.hhp"), before);
    EXPECT_EQ(folder.Inode("App.hhp"), oldInode);
    EXPECT_EQ(ModificationTime(path), oldModified);
}

TEST_F(RegisterPageTest, AMissingProjectFileIsMade) {
    project.RegisterPage("HIDD_ABOUTBOX", "ABOUTBOX.htm");
    EXPECT_EQ(folder.Read("App.hhp"),
              "[FILES]\r\nABOUTBOX.htm\r\n[ALIAS]\r\nHIDD_ABOUTBOX = ABOUTBOX.htm\r\n");
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(RegisterPageTest, AProjectFileThatCannotBeReadIsLeftAlone) {
    MakeFolder(folder.File("App.hhp"));
    folder.Write("App.hhp/inside", "kept");
    project.RegisterPage("HIDD_ABOUTBOX", "ABOUTBOX.htm");
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_NE(user.messages[0].find("App.hhp"), std::string::npos);
    EXPECT_EQ(folder.Read("App.hhp/inside"), "kept");
}

TEST_F(RegisterPageTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    folder.Write("App.hhp", "[FILES]\r\n");
    {
        // The block ends the read-only state before the folder is read again and removed.
        const CReadOnlyFolder readOnly(folder.Path());
        if (!readOnly.Holds()) {
            GTEST_SKIP() << "root, and Windows, may write into a read-only folder";
        }
        project.RegisterPage("", "ABOUTBOX.htm");
    }
    EXPECT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(folder.Read("App.hhp"), "[FILES]\r\n");
}

}  // namespace
