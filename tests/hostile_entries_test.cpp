// Hostile entries in the project folder: folders, FIFOs, sockets and devices where files belong,
// symbolic-link loops, links to nowhere, and a project folder that goes away between two
// refreshes. Each gives the normal result or a clear message; nothing is lost, nothing waits for
// good, and the table does not grow from one refresh to the next when nothing changes.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "testkit/case_name.h"
#include "testkit/file_access.h"
#include "tests/hostile_project.h"

namespace {

void MakeFolder(const CTempFolder& folder, const std::string& name) {
    std::filesystem::remove(folder.File(name));
    ASSERT_EQ(::mkdir(folder.File(name).c_str(), 0755), 0) << name;
}

void MakeLink(const CTempFolder& folder, const std::string& name, const std::string& target) {
    std::filesystem::remove(folder.File(name));
    ASSERT_EQ(::symlink(target.c_str(), folder.File(name).c_str()), 0) << name;
}

/// A FIFO that no program writes to: opening it to read would wait for good.
void MakeFifo(const CTempFolder& folder, const std::string& name) {
    std::filesystem::remove(folder.File(name));
    ASSERT_TRUE(::MakeFifo(folder.File(name))) << name;
}

/// A socket, as a running program leaves one.
void MakeSocket(const CTempFolder& folder, const std::string& name) {
    EXPECT_TRUE(::MakeSocket(folder.File(name))) << name;
}

/// One hostile arrangement of the folder.
struct EntryCase {
    const char* name;
    void (*arrange)(const CTempFolder& folder);
    /// nullptr: the user is told only what the commands achieved; otherwise a text that some
    /// message holds. Every message must be clear.
    const char* told;
    /// Entries that a command may rightly replace.
    const char* mayChange;
};

const EntryCase kCases[] = {
    {"header that is a folder", [](const CTempFolder& f) { MakeFolder(f, "HTMLDefines.h"); },
     "Is a directory", nullptr},
    {"page that is a folder",
     [](const CTempFolder& f) {
         MakeFolder(f, "Folder.htm");
         f.Write("Folder.htm/inner.htm", "<title>Inner</title>");
     },
     nullptr, nullptr},
    {"project file that is a folder", [](const CTempFolder& f) { MakeFolder(f, "App.hhp"); },
     "App.hhp: Is a directory", nullptr},
    {"contents file that is a folder", [](const CTempFolder& f) { MakeFolder(f, "App.hhc"); },
     "App.hhc: Is a directory", nullptr},
    {"page link to itself", [](const CTempFolder& f) { MakeLink(f, "Loop.htm", "Loop.htm"); },
     nullptr, nullptr},
    {"two page links to each other",
     [](const CTempFolder& f) {
         MakeLink(f, "Ping.htm", "Pong.htm");
         MakeLink(f, "Pong.htm", "Ping.htm");
     },
     nullptr, nullptr},
    {"page link to nowhere", [](const CTempFolder& f) { MakeLink(f, "Gone.htm", "nowhere.htm"); },
     nullptr, nullptr},
    {"page link to the project folder itself",
     [](const CTempFolder& f) { MakeLink(f, "Cycle.htm", "."); }, nullptr, nullptr},
    {"page folder holding a link back up",
     [](const CTempFolder& f) {
         MakeFolder(f, "Deep.htm");
         MakeLink(f, "Deep.htm/up.htm", "..");
     },
     nullptr, nullptr},
    {"page link to the page of a help ID",
     [](const CTempFolder& f) { MakeLink(f, "NEW.htm", "A.htm"); }, nullptr, nullptr},
    {"header link to itself",
     [](const CTempFolder& f) { MakeLink(f, "HTMLDefines.h", "HTMLDefines.h"); },
     "Too many levels of symbolic links", nullptr},
    {"contents file link to itself",
     [](const CTempFolder& f) { MakeLink(f, "App.hhc", "App.hhc"); }, nullptr, "App.hhc"},
    {"project file link to itself", [](const CTempFolder& f) { MakeLink(f, "App.hhp", "App.hhp"); },
     nullptr, "App.hhp"},
    {"page that is a FIFO", [](const CTempFolder& f) { MakeFifo(f, "Fifo.htm"); },
     "Fifo.htm: not a regular file", nullptr},
    {"header that is a FIFO", [](const CTempFolder& f) { MakeFifo(f, "HTMLDefines.h"); },
     "HTMLDefines.h: not a regular file", nullptr},
    {"project file that is a FIFO", [](const CTempFolder& f) { MakeFifo(f, "App.hhp"); },
     "App.hhp: not a regular file", nullptr},
    {"contents file that is a FIFO", [](const CTempFolder& f) { MakeFifo(f, "App.hhc"); },
     "App.hhc: not a regular file", nullptr},
    {"page that is a socket", [](const CTempFolder& f) { MakeSocket(f, "Socket.htm"); },
     "Socket.htm: No such device or address", nullptr},
    {"page link to a device", [](const CTempFolder& f) { MakeLink(f, "Zero.htm", "/dev/zero"); },
     "Zero.htm: not a regular file", nullptr},
    {"project file link to a device",
     [](const CTempFolder& f) { MakeLink(f, "App.hhp", "/dev/zero"); },
     "App.hhp: not a regular file", nullptr},
    {"contents file link to a device",
     [](const CTempFolder& f) { MakeLink(f, "App.hhc", "/dev/null"); },
     "App.hhc: not a regular file", nullptr},
    {"header link to standard input",
     [](const CTempFolder& f) { MakeLink(f, "HTMLDefines.h", "/dev/stdin"); },
     "HTMLDefines.h: ", nullptr},
};

void PrintTo(const EntryCase& input, std::ostream* out) {
    *out << input.name;
}

class HostileEntriesTest : public HostileProjectTest,
                           public ::testing::WithParamInterface<EntryCase> {};

TEST_P(HostileEntriesTest, GiveTheNormalResultOrAClearMessage) {
    const EntryCase& input = GetParam();
    input.arrange(folder);
    const FolderSnapshot before = TakeSnapshot(folder.Path());

    OpenAndRefresh();
    const int rowCount = project.Rows().RowCount();
    Refresh(4);
    EXPECT_EQ(project.Rows().RowCount(), rowCount) << "the table grows while nothing changes";
    EXPECT_EQ(TakeSnapshot(folder.Path()), before) << "a refresh wrote";

    // Every command on every row: a page for each help ID without one, the offer to register
    // each page the project file does not list (accepted), and an entry in the contents.
    user.answer = true;
    for (int row = 1; row < project.Rows().RowCount(); ++row) {
        MakePage(row);
        project.Rows().SetFocusCell({row, 0});
        if (!project.Rows().CellText(row, kColumnFileName).empty()) {
            project.EditFocusedPage();
            project.AddFocusedPageToContents();
        }
    }
    Refresh(2);

    ExpectClearMessages();
    if (input.told != nullptr) {
        EXPECT_TRUE(Told(input.told));
    }
    std::set<std::string> mayChange;
    if (input.mayChange != nullptr) {
        mayChange.insert(input.mayChange);
    }
    ExpectNothingLost(before, mayChange);
}

INSTANTIATE_TEST_SUITE_P(Corpus, HostileEntriesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return CaseName(info.param.name); });

/// The project folder goes away (moved, or replaced by a file) between two refreshes, and
/// comes back.
class VanishingFolderTest : public HostileProjectTest,
                            public ::testing::WithParamInterface<bool> {};

TEST_P(VanishingFolderTest, RefreshesStayQuietAndNothingIsLost) {
    const bool replacedByFile = GetParam();
    const FolderSnapshot before = TakeSnapshot(folder.Path());
    OpenAndRefresh();
    ASSERT_TRUE(user.messages.empty());

    const std::string path = folder.Path().substr(0, folder.Path().size() - 1);
    const std::string away = path + "-away";
    ASSERT_EQ(::rename(path.c_str(), away.c_str()), 0);
    if (replacedByFile) {
        ASSERT_TRUE(std::filesystem::copy_file(away + "/A.htm", path));
    }
    Refresh(2);
    EXPECT_TRUE(user.messages.empty());

    // A command while the folder is away says so, and makes nothing anywhere.
    ASSERT_TRUE(Focus(kColumnDialogId, "HIDD_NEW"));
    project.EditFocusedPage();
    ASSERT_FALSE(user.messages.empty());
    ExpectClearMessages();
    EXPECT_TRUE(opened.empty());
    user.messages.clear();

    if (replacedByFile) {
        ASSERT_EQ(::unlink(path.c_str()), 0);
    }
    ASSERT_EQ(::rename(away.c_str(), path.c_str()), 0);
    Refresh(3);
    EXPECT_TRUE(user.messages.empty());
    EXPECT_EQ(TakeSnapshot(folder.Path()), before);
    // The pages are back in the table, each in one row.
    for (const std::string name : {"A.htm"}) {
        int rows = 0;
        for (int row = 1; row < project.Rows().RowCount(); ++row) {
            rows += project.Rows().CellText(row, kColumnFileName) == name ? 1 : 0;
        }
        EXPECT_EQ(rows, 1) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(MovedOrReplaced, VanishingFolderTest, ::testing::Bool());

}  // namespace
