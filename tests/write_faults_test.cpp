// Every write that fails part-way, at any byte, must leave the user's files exactly as they were
// and tell the user.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "project/columns.h"
#include "support/file_io_faults.h"
#include "tests/project_fixture.h"

namespace {

/// Every file of a folder, by name, with its bytes.
std::map<std::string, std::string> Snapshot(const CTempFolder& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        files[name] = folder.Read(name);
    }
    return files;
}

/// Puts the folder back to `files`: those files with those bytes, nothing else.
void Restore(const CTempFolder& folder, const std::map<std::string, std::string>& files) {
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        std::filesystem::remove_all(entry.path());
    }
    for (const auto& [name, bytes] : files) {
        folder.Write(name, bytes);
    }
}

class WriteFaultsTest : public ProjectFixture {
protected:
    void SetUp() override {
        project.projectFolder = folder.Path();
        project.projectName = "App";
        project.SetVerbRunner([](const std::string&, const std::string&) {});
        folder.Write("App.hhp", "[OPTIONS]\r\nTitle=App\r\n[FILES]\r\nA.htm\r\n[ALIAS]\r\n");
        folder.Write("A.htm", "<title>Page A</title>");
        const int row = project.Rows().InsertRow("Dialog");
        project.Rows().SetCellText(row, kColumnDialogId, "HIDD_NEW");
        project.Rows().SetFocusCell({row, 0});
    }
    void TearDown() override { ClearWriteFault(); }

    /// Runs `operation` with every write failing after 0, 1, 2, ... bytes until it gets through
    /// whole. After each failed run every file must hold either its old bytes or the bytes a
    /// run without failure gives (a write that got through before the failing one), no stray
    /// file may be left, and the user must have been told of the full disk.
    void FailAtEveryByte(const std::function<void()>& operation) {
        const auto before = Snapshot(folder);
        operation();
        const auto after = Snapshot(folder);
        ASSERT_TRUE(user.messages.empty() ||
                    user.messages.back().find("was added") != std::string::npos);
        ASSERT_NE(after, before);
        Restore(folder, before);

        std::size_t bytes = 0;
        for (;; ++bytes) {
            InjectWriteFault(bytes, ENOSPC);
            user.messages.clear();
            operation();
            ClearWriteFault();
            const auto now = Snapshot(folder);
            if (now == after) {
                break;
            }
            for (const auto& [name, content] : now) {
                const bool old = before.count(name) && before.at(name) == content;
                const bool made = after.count(name) && after.at(name) == content;
                EXPECT_TRUE(old || made) << name << " after a fault at byte " << bytes;
            }
            ASSERT_FALSE(user.messages.empty()) << "fault at byte " << bytes;
            EXPECT_NE(user.messages.front().find("No space left on device"), std::string::npos);
            ASSERT_FALSE(HasFailure()) << "fault at byte " << bytes;
            Restore(folder, before);
        }
        EXPECT_GT(bytes, 0u);
    }
};

TEST_F(WriteFaultsTest, RegistrationKeepsTheProjectFile) {
    FailAtEveryByte([&] { project.RegisterPage("HIDD_B", "B.htm"); });
}

TEST_F(WriteFaultsTest, PageCreationKeepsEverything) {
    FailAtEveryByte([&] {
        project.Rows().SetCellText(1, kColumnFileName, {});
        project.OnHtmlEdit();
    });
}

TEST_F(WriteFaultsTest, ContentsUpkeepKeepsBothFiles) {
    project.Rows().SetCellText(1, kColumnDialogId, "HIDD_A");
    project.Rows().SetCellText(1, kColumnFileName, "A.htm");
    FailAtEveryByte([&] { project.OnAddToContents(); });
    folder.Write("App.hhc", "<UL>\r\n</UL>\r\n");
    FailAtEveryByte([&] { project.OnAddToContents(); });
}

}  // namespace
