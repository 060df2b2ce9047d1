// The fast refresh of CHelpProject keeps flags, titles, dates and times between refreshes; these
// tests run it beside the plain reference over random project folders that change between ticks
// and require the same table and the same messages after every tick.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "project/columns.h"
#include "project/help_project.h"
#include "support/file_status.h"
#include "testkit/file_access.h"
#include "testkit/recording_user.h"
#include "testkit/temp_folder.h"
#include "tests/random_project.h"
#include "tests/reference_refresh.h"

namespace {

/// The first cell, text format or row count in which the two tables differ; empty when none.
std::string TableDifference(const CRowTable& fast, const CRowTable& reference) {
    if (fast.ColumnCount() != reference.ColumnCount()) {
        return "column count: fast " + std::to_string(fast.ColumnCount()) + ", reference " +
               std::to_string(reference.ColumnCount());
    }
    const int rows = std::min(fast.RowCount(), reference.RowCount());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < fast.ColumnCount(); ++column) {
            const std::string where =
                "row " + std::to_string(row) + ", column " + std::to_string(column);
            if (fast.CellText(row, column) != reference.CellText(row, column)) {
                return where + " (file " + Shown(reference.CellText(row, 2)) + "): fast " +
                       Shown(fast.CellText(row, column)) + ", reference " +
                       Shown(reference.CellText(row, column));
            }
            if (fast.CellTextFormat(row, column) != reference.CellTextFormat(row, column)) {
                return where + " text format: fast " +
                       std::to_string(fast.CellTextFormat(row, column)) + ", reference " +
                       std::to_string(reference.CellTextFormat(row, column));
            }
        }
    }
    if (fast.RowCount() != reference.RowCount()) {
        const CRowTable& longer = fast.RowCount() > rows ? fast : reference;
        return "row count: fast " + std::to_string(fast.RowCount()) + ", reference " +
               std::to_string(reference.RowCount()) + "; first extra row names " +
               Shown(longer.CellText(rows, 2));
    }
    return {};
}

/// The first message in which the two records differ; empty when they are the same.
std::string MessageDifference(const std::vector<std::string>& fast,
                              const std::vector<std::string>& reference) {
    const std::size_t count = std::max(fast.size(), reference.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string mine = i < fast.size() ? Shown(fast[i]) : "(none)";
        const std::string theirs = i < reference.size() ? Shown(reference[i]) : "(none)";
        if (mine != theirs) {
            return "message " + std::to_string(i) + ": fast " + mine + ", reference " + theirs;
        }
    }
    return {};
}

/// Counts the files of one folder that are opened, through inotify: it tells whether the fast
/// refresh really skipped reads, without which the comparison would not test its caches.
class COpenCounter {
public:
    explicit COpenCounter(const std::string& folder)
        : descriptor_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (descriptor_ >= 0 && ::inotify_add_watch(descriptor_, folder.c_str(), IN_OPEN) < 0) {
            ::close(descriptor_);
            descriptor_ = -1;
        }
    }
    ~COpenCounter() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    COpenCounter(const COpenCounter&) = delete;
    COpenCounter& operator=(const COpenCounter&) = delete;

    bool Works() const { return descriptor_ >= 0; }

    /// Files (not folders) opened since the last call; the times the folder itself was opened
    /// (to be listed) are added to `listings`.
    int Take(int& listings) {
        int opened = 0;
        std::vector<char> events(64 * (sizeof(inotify_event) + 256));
        for (;;) {
            const ssize_t length =
                descriptor_ < 0 ? -1 : ::read(descriptor_, events.data(), events.size());
            if (length <= 0) {
                return opened;
            }
            for (ssize_t at = 0; at < length;) {
                inotify_event event{};
                std::memcpy(&event, events.data() + at, sizeof event);
                if (event.len > 0 && (event.mask & IN_ISDIR) == 0) {
                    ++opened;
                }
                if (event.len == 0) {
                    ++listings;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
            }
        }
    }

private:
    int descriptor_;
};

/// The fast project and the reference on one folder, each with its own user.
class SideBySide : public ::testing::Test {
protected:
    SideBySide() {
        fast_.RowRefresh().SetClock(
            [this] { return static_cast<std::int64_t>(std::time(nullptr)) + ahead_; });
    }

    /// Opens the project `projectName` of `folder` on both sides, the fast project as a typed
    /// path opens it, the reference by its own load; false, with the difference told, when
    /// they part.
    bool Open(const std::string& what, const std::string& folder, const std::string& projectName,
              const std::string& log) {
        reference_.projectFolder = folder;
        reference_.projectName = projectName;
        const std::string projectFile = folder + projectName + ".hhp";
        return Both(
            what,
            [&projectFile](auto& side) {
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(side)>, CHelpProject>) {
                    side.Open(projectFile);
                } else {
                    side.LoadDialogIds();
                }
            },
            log);
    }

    /// Runs `step` on both sides; false, with the difference told, when they part.
    template <typename Step>
    bool Both(const std::string& what, Step step, const std::string& log) {
        int ignored = 0;
        opens_.Take(ignored);
        step(fast_);
        fastOpens_ += opens_.Take(fastListings_);
        step(reference_);
        referenceOpens_ += opens_.Take(referenceListings_);
        std::string difference = TableDifference(fast_.Rows(), reference_.Rows());
        if (difference.empty()) {
            difference = MessageDifference(fastUser_.messages, referenceUser_.messages);
        }
        if (!difference.empty()) {
            ADD_FAILURE() << what << ": " << difference << "\nwhat was done:\n" << log;
        }
        return difference.empty();
    }

    bool Refresh(const std::string& what, const std::string& log) {
        return Both(
            what, [](auto& side) { side.Refresh(); }, log);
    }
    bool Reload(const std::string& what, const std::string& log) {
        return Both(
            what, [](auto& side) { side.LoadDialogIds(); }, log);
    }

    void SetFocus(bool hasFocus) {
        fastUser_.hasFocus = hasFocus;
        referenceUser_.hasFocus = hasFocus;
    }

    /// Moves the fast project's clock on, past every change made so far.
    void MoveClockOn(std::int64_t seconds) { ahead_ += seconds; }

    CTempFolder folder_;
    CRecordingUser fastUser_;
    CRecordingUser referenceUser_;
    CHelpProject fast_{fastUser_};
    CReferenceRefresh reference_{referenceUser_};
    COpenCounter opens_{folder_.Path()};
    std::int64_t ahead_ = 0;
    int fastOpens_ = 0;
    int referenceOpens_ = 0;
    /// The times each side opened the project folder to list it.
    int fastListings_ = 0;
    int referenceListings_ = 0;
};

class RefreshDifferentialTest : public SideBySide,
                                public ::testing::WithParamInterface<std::uint32_t> {
protected:
    /// Loads a random project of `seed` on both sides, then changes it at random between ticks.
    void RunTicks(std::uint32_t seed);

    /// Whether both sides sort their rows, as a click on a column header does, before some ticks.
    bool sortBetweenTicks_ = false;
};

TEST_P(RefreshDifferentialTest, RandomFoldersGiveTheReferenceTableAndMessages) {
    RunTicks(GetParam());
}

TEST_P(RefreshDifferentialTest, RowsSortedBetweenTicksAndWhileMessagesAreShown) {
    // A message box of a refresh runs the window's event loop, in which the user may sort.
    const auto sortOnMessage = [](CRowTable& rows) {
        return [&rows, click = 0](const std::string&) mutable {
            rows.SortOnHeaderClick(++click % rows.ColumnCount());
        };
    };
    fastUser_.echo = sortOnMessage(fast_.Rows());
    referenceUser_.echo = sortOnMessage(reference_.Rows());
    sortBetweenTicks_ = true;
    RunTicks(GetParam());
}

TEST_P(RefreshDifferentialTest, EveryPageLookedAtWithoutTheWatch) {
    fast_.RowRefresh().SetWatching(false);
    RunTicks(GetParam());
}

TEST_P(RefreshDifferentialTest, StatusesAskedOnSeveralThreads) {
    fast_.RowRefresh().SetStatusThreads(3);
    RunTicks(GetParam());
}

void RefreshDifferentialTest::RunTicks(std::uint32_t seed) {
    const std::string projectName = seed % 3 == 0 ? "My Help" : "App";
    CRandomProject project(folder_, seed, projectName);
    project.Build();
    const std::string label = "seed " + std::to_string(seed);
    project.Note("load");
    if (!Open(label + ", load", folder_.Path(), projectName, project.Log())) {
        return;
    }

    constexpr int kTicks = 40;
    for (int tick = 1; tick <= kTicks; ++tick) {
        project.Note("tick " + std::to_string(tick) + ":");
        for (std::size_t change = project.Below(4); change > 0; --change) {
            project.Mutate();
        }
        // The first ticks run at real time, where every page changed just now is read afresh;
        // later ones move the clock on so that unchanged pages are taken from what was kept.
        if (tick > 4 && project.OneIn(3)) {
            MoveClockOn(3 + static_cast<std::int64_t>(project.Below(6)));
            project.SetGuarded(true);
            project.Note("clock now " + std::to_string(ahead_) + " s ahead");
        }
        const bool hasFocus = !project.OneIn(8);
        SetFocus(hasFocus);
        if (!hasFocus) {
            project.Note("no focus");
        }
        const std::string at = label + ", tick " + std::to_string(tick);
        if (sortBetweenTicks_ && tick % 3 == 0) {
            project.Note("sort by column " + std::to_string(tick % kColumnCount));
            fast_.Rows().SortOnHeaderClick(tick % kColumnCount);
            reference_.Rows().SortOnHeaderClick(tick % kColumnCount);
        }
        bool same = true;
        if (project.OneIn(10)) {
            project.Note("load");
            same = Reload(at, project.Log());
        } else {
            same = Refresh(at, project.Log());
        }
        if (!same) {
            return;
        }
    }
    if (opens_.Works()) {
        EXPECT_LT(fastOpens_, referenceOpens_)
            << label
            << ": the fast refresh read every page the reference read, so nothing it "
               "kept was tested";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RefreshDifferentialTest,
                         ::testing::Values(1u, 2u, 3u, 7u, 42u, 1234u, 20240601u, 987654321u));

/// The cases the random runs hit only now and then, each made to happen.
using RefreshCacheTest = SideBySide;

TEST_F(RefreshCacheTest, TitleKeptAfterTheClockMovedOnGivesWayToASameSizeRewrite) {
    CRandomProject project(folder_, 1, "App");
    project.SetGuarded(true);
    folder_.Write("HTMLDefines.h", "// Dialogs (IDD_*)\r\n");
    project.WriteBytes("a.htm", "<title>qqqq</title>", true);
    MoveClockOn(10);
    ASSERT_TRUE(Open("load", folder_.Path(), "App", project.Log()));
    ASSERT_TRUE(Refresh("first title", project.Log()));
    ASSERT_EQ(fast_.Rows().CellText(1, 3), "qqqq");
    ASSERT_TRUE(Refresh("title kept", project.Log()));

    project.WriteBytes("a.htm", "<title>wwww</title>", true);
    ASSERT_TRUE(Refresh("after the rewrite", project.Log()));
    EXPECT_EQ(fast_.Rows().CellText(1, 3), "wwww");
}

/// A file mapped into memory for writing: once a page of it is dirty, writes through the mapping
/// change the bytes without touching the file's times, so its status stays as it was.
class CWritableMapping {
public:
    explicit CWritableMapping(const std::string& path) {
        const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        struct stat info {};
        if (descriptor >= 0 && ::fstat(descriptor, &info) == 0 && info.st_size > 0) {
            size_ = static_cast<std::size_t>(info.st_size);
            void* at = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
            bytes_ = at == MAP_FAILED ? nullptr : static_cast<char*>(at);
        }
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
    ~CWritableMapping() {
        if (bytes_ != nullptr) {
            ::munmap(bytes_, size_);
        }
    }
    CWritableMapping(const CWritableMapping&) = delete;
    CWritableMapping& operator=(const CWritableMapping&) = delete;

    bool Works() const { return bytes_ != nullptr; }
    void Put(std::size_t at, char byte) { bytes_[at] = byte; }

private:
    char* bytes_ = nullptr;
    std::size_t size_ = 0;
};

TEST_F(RefreshCacheTest, PageChangedJustNowIsReadAgainEvenWithItsStatusUnchanged) {
    folder_.Write("HTMLDefines.h", "// Dialogs (IDD_*)\r\n");
    const std::string path = folder_.Write("a.htm", "<title>p</title>");
    CWritableMapping page(path);
    ASSERT_TRUE(page.Works());
    page.Put(7, 'q');
    FileStatus before;
    ASSERT_TRUE(QueryFileStatus(path, before));
    // The clock stands two seconds past the change, the far end of the span in which a page
    // counts as changed just now, however slowly the test runs.
    fast_.RowRefresh().SetClock([&before] { return before.changedSeconds + 2; });
    ASSERT_TRUE(Open("load", folder_.Path(), "App", ""));
    ASSERT_TRUE(Refresh("first title", ""));
    ASSERT_EQ(fast_.Rows().CellText(1, 3), "q");

    for (const char letter : {'w', 'x', 'y'}) {
        page.Put(7, letter);
        FileStatus after;
        ASSERT_TRUE(QueryFileStatus(path, after));
        if (after != before) {
            GTEST_SKIP() << "this file system gives a write through a mapping new file times";
        }
        ASSERT_TRUE(Refresh(std::string("title ") + letter, ""));
        EXPECT_EQ(fast_.Rows().CellText(1, 3), std::string(1, letter));
    }
}

TEST_F(RefreshCacheTest, PagesOfTheSameNameInAnotherProjectFolderAreReadAnew) {
    // Same names, sizes and, most likely, change times: only the files themselves differ.
    CTempFolder other;
    for (const CTempFolder* folder : {&folder_, &other}) {
        folder->Write("HTMLDefines.h", "// Dialogs (IDD_*)\r\n#define HIDD_ABOUTBOX 0x1\r\n");
        folder->Write("App.hhp", folder == &folder_ ? "ABOUTBOX.htm" : "");
    }
    folder_.Write("ABOUTBOX.htm", "<title>qq</title>");
    other.Write("ABOUTBOX.htm", "<title>ww</title>");
    MoveClockOn(10);
    for (const CTempFolder* folder : {&folder_, &other, &folder_}) {
        ASSERT_TRUE(Open("load " + folder->Path(), folder->Path(), "App", ""));
        ASSERT_TRUE(Refresh("refresh " + folder->Path(), ""));
    }
    EXPECT_EQ(fast_.Rows().CellText(1, 3), "qq");
}

TEST_F(RefreshCacheTest, AWatchedFolderIsListedOnlyWhenSomethingButAPageChanged) {
    if (!opens_.Works()) {
        GTEST_SKIP() << "the folder's opens cannot be counted here";
    }
    folder_.Write("HTMLDefines.h", "// Dialogs (IDD_*)\r\n#define HIDD_MAIN 0x1\r\n\r\n");
    folder_.Write("App.hhp", "[FILES]\r\nMAIN.htm\r\nb.htm\r\n");
    folder_.Write("App.hhc", "<param name=\"Local\" value=\"MAIN.htm\">\r\n");
    folder_.Write("MAIN.htm", "<title>main</title>");
    folder_.Write("b.htm", "<title>b</title>");
    MoveClockOn(10);
    ASSERT_TRUE(Open("load", folder_.Path(), "App", ""));
    ASSERT_TRUE(Refresh("the further page's title", ""));
    const int listings = fastListings_;

    // Each change is followed by a refresh at a clock past it, as the user's next look is.
    const struct {
        const char* what;
        std::function<void()> change;
    } pageChanges[] = {
        {"nothing changed", [] {}},
        {"a page rewritten", [this] { folder_.Write("b.htm", "<title>bb</title>"); }},
        {"a page's rights changed", [this] { ::chmod(folder_.File("b.htm").c_str(), 0600); }},
        {"a page made", [this] { folder_.Write("c.htm", "<title>c</title>"); }},
        {"the new page's title", [] {}},
    };
    for (const auto& step : pageChanges) {
        step.change();
        MoveClockOn(10);
        ASSERT_TRUE(Refresh(step.what, ""));
    }
    EXPECT_EQ(fast_.Rows().CellText(2, 3), "bb");
    EXPECT_EQ(fast_.Rows().RowCount(), 4);
    EXPECT_EQ(fastListings_, listings)
        << "a refresh after changes to pages alone listed the folder";

    // A page gone is looked for ignoring letter case, in a listing of the folder.
    ::unlink(folder_.File("MAIN.htm").c_str());
    MoveClockOn(10);
    ASSERT_TRUE(Refresh("a page removed", ""));
    EXPECT_EQ(fast_.Rows().CellText(1, 2), "");

    const int listingsBefore = fastListings_;
    folder_.Write("App.hhp", "[FILES]\r\nc.htm\r\n");
    MoveClockOn(10);
    ASSERT_TRUE(Refresh("the project file changed", ""));
    EXPECT_GT(fastListings_, listingsBefore)
        << "a change to another file than a page is looked at whole";
}

/// Writes `bytes` into the file at `path` in place, through whatever link `path` is.
void WriteInPlace(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

TEST_F(RefreshCacheTest, AListFileChangedThroughALinkFromOutsideIsSeenAtTheNextTick) {
    // The watch of the project folder reports no change made through a name elsewhere.
    const struct {
        const char* what;
        const char* name;
        bool hardLink;
    } links[] = {
        {"the project file with a second link outside", "App.hhp", true},
        {"the contents file with a second link outside", "App.hhc", true},
        {"the project file a link to a file outside", "App.hhp", false},
        {"the contents file a link to a file outside", "App.hhc", false},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.what);
        CTempFolder outside;
        const std::string listed = folder_.File(link.name);
        const std::string elsewhere = outside.File(link.name);
        folder_.Write("HTMLDefines.h", "// Dialogs (IDD_*)\r\n#define HIDD_MAIN 0x1\r\n\r\n");
        folder_.Write("MAIN.htm", "<title>main</title>");
        folder_.Write("App.hhp", "[FILES]\r\nMAIN.htm\r\n");
        folder_.Write("App.hhc", "<param name=\"Local\" value=\"MAIN.htm\">\r\n");
        if (link.hardLink) {
            ASSERT_EQ(::link(listed.c_str(), elsewhere.c_str()), 0);
        } else {
            ASSERT_EQ(::rename(listed.c_str(), elsewhere.c_str()), 0);
            ASSERT_EQ(::symlink(elsewhere.c_str(), listed.c_str()), 0);
        }
        MoveClockOn(10);
        ASSERT_TRUE(Open("load", folder_.Path(), "App", ""));
        ASSERT_TRUE(Refresh("read once", ""));
        ASSERT_TRUE(Refresh("nothing changed", ""));
        WriteInPlace(elsewhere, "; the page left out\r\n");
        MoveClockOn(10);
        ASSERT_TRUE(Refresh("changed from outside", ""));
        // Ready for the next case: the folder's own files as they were.
        ::unlink(listed.c_str());
    }
}

TEST_F(RefreshCacheTest, APageChangedJustNowIsReadAgainWhileTheFolderIsWatched) {
    if (!opens_.Works()) {
        GTEST_SKIP() << "the folder's opens cannot be counted here";
    }
    folder_.Write("HTMLDefines.h", "// Dialogs (IDD_*)\r\n#define HIDD_A 0x1\r\n\r\n");
    const std::string page = folder_.Write("A.htm", "<title>a</title>");
    FileStatus status;
    ASSERT_TRUE(QueryFileStatus(page, status));
    std::int64_t now = status.changedSeconds + 1;
    fast_.RowRefresh().SetClock([&now] { return now; });
    ASSERT_TRUE(Open("load", folder_.Path(), "App", ""));
    const int listings = fastListings_;
    // Read a second after the change, then at two seconds, then at three, when it is kept.
    const struct {
        const char* what;
        int reads;
    } ticks[] = {
        {"two seconds after the change", 1}, {"three seconds after", 1}, {"four seconds after", 0}};
    for (const auto& tick : ticks) {
        ++now;
        const int opens = fastOpens_;
        ASSERT_TRUE(Refresh(tick.what, ""));
        EXPECT_EQ(fastOpens_, opens + tick.reads) << tick.what;
    }
    EXPECT_EQ(fastListings_, listings) << "the watched refreshes listed the folder";
}

TEST_F(RefreshCacheTest, AHelpIdsPageInASubFolderIsLookedAtOnEveryRefresh) {
    // The watch of the project folder reports nothing of what changes in a sub-folder.
    CRandomProject project(folder_, 1, "App");
    project.SetGuarded(true);
    folder_.Write("HTMLDefines.h",
                  "// Dialogs (IDD_*)\r\n#define HIDD_TASK_AREA 0x1\r\n#define HIDD_SETUP 0x2\r\n");
    folder_.Write("App.hhp", "[FILES]\r\nhtml\\hidd_task_area.htm\r\n");
    MakeFolder(folder_.File("html"));
    MakeFolder(folder_.File("html/old"));
    project.WriteBytes("html/hidd_task_area.htm", "<title>qq</title>", false);
    project.WriteBytes("html/Setup.htm", "<title>ww</title>", false);
    project.WriteBytes("html/old/SETUP.htm", "<title>zz</title>", false);
    MoveClockOn(10);
    ASSERT_TRUE(Open("load", folder_.Path(), "App", project.Log()));
    ASSERT_EQ(fast_.Rows().CellText(1, 2), "html\\hidd_task_area.htm");
    ASSERT_EQ(fast_.Rows().CellText(2, 2), "") << "two pages of its name";
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"the title kept", [] {}},
        {"the page rewritten",
         [&] { project.WriteBytes("html/hidd_task_area.htm", "<title>xy</title>", true); }},
        {"the page gone", [&] { ::unlink(folder_.File("html/hidd_task_area.htm").c_str()); }},
        {"a second page of the other's name gone",
         [&] { ::unlink(folder_.File("html/old/SETUP.htm").c_str()); }},
    };
    for (const auto& step : steps) {
        step.change();
        MoveClockOn(10);
        ASSERT_TRUE(Refresh(step.what, project.Log()));
    }
    EXPECT_EQ(fast_.Rows().CellText(1, 3), "xy");
    EXPECT_EQ(fast_.Rows().CellText(1, 2), "");
    project.WriteBytes("html/HIDD_Task_Area.htm", "<title>yy</title>", false);
    ASSERT_TRUE(Reload("reload", project.Log()));
    EXPECT_EQ(fast_.Rows().CellText(1, 2), "html\\HIDD_Task_Area.htm");
    EXPECT_EQ(fast_.Rows().CellText(2, 2), "html\\Setup.htm");
    MoveClockOn(10);
    ASSERT_TRUE(Refresh("after the reload", project.Log()));
    EXPECT_EQ(fast_.Rows().CellText(2, 3), "ww");
}

TEST_F(RefreshCacheTest, NoProjectOpenedYet) {
    // The header is then looked for at the root, and no folder is searched for pages.
    ASSERT_TRUE(Reload("load", ""));
    ASSERT_TRUE(Refresh("refresh", ""));
    EXPECT_EQ(fast_.Rows().RowCount(), 1);
}

}  // namespace
