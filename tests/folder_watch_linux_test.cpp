/*
 * Checks the folder watcher on Linux by making real changes in temporary folders and taking the
 * reports. The fixture starts a watch on a folder that already holds one file; each step of a test
 * then changes something and calls `Taken`, which collects what came since the last call and turns
 * it into short strings. A step that left its reports untaken would see them turn up in the next
 * one. Once changes may have been missed, the watch stays in that state until it is cleared and
 * folders are added again.
 */
#include "support/folder_watch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testkit/temp_folder.h"

namespace {

/// The changes taken, as "name" for a change in place and "+name" for one made or removed, with
/// the folder's index before them when it is not the first.
std::vector<std::string> Shown(const std::vector<CFolderWatch::Change>& changes) {
    std::vector<std::string> shown;
    for (const CFolderWatch::Change& change : changes) {
        // A file "x.htm" made in the second folder shows as "1:+x.htm"; the same in the first
        // folder is just "+x.htm".
        const std::string folder = change.folder == 0 ? "" : std::to_string(change.folder) + ":";
        shown.push_back(folder + (change.madeOrRemoved ? "+" : "") + change.name);
    }
    return shown;
}

class FolderWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Written before the watch starts, so the making of "a.htm" is not among the changes the
        // tests take.
        folder_.Write("a.htm", "a");
        if (!watch_.Add(folder_.Path())) {
            GTEST_SKIP() << "this system does not report the changes of " << folder_.Path();
        }
    }

    /// The changes since the last call, or "missed" when some may have been missed.
    std::vector<std::string> Taken() {
        std::vector<CFolderWatch::Change> changes;
        if (!watch_.Take(changes)) {
            return {"missed"};
        }
        return Shown(changes);
    }

    // Declared before the watch, so the watch is destroyed first, while the folder object still
    // exists.
    CTempFolder folder_;
    CFolderWatch watch_;
};

TEST_F(FolderWatchTest, ReportsEachEntryThatChangedAndHowOnce) {
    EXPECT_EQ(Taken(), std::vector<std::string>{}) << "nothing changed";
    folder_.Write("b.htm", "b");
    EXPECT_EQ(Taken(), (std::vector<std::string>{"+b.htm", "b.htm", "b.htm"}))
        << "made, written and closed";
    EXPECT_EQ(Taken(), std::vector<std::string>{}) << "reported once";

    ASSERT_EQ(::chmod(folder_.File("a.htm").c_str(), 0600), 0);
    EXPECT_EQ(Taken(), std::vector<std::string>{"a.htm"}) << "rights";
    // A rename is told as two entries, the old name and then the new one.
    ASSERT_EQ(std::rename(folder_.File("a.htm").c_str(), folder_.File("c.htm").c_str()), 0);
    EXPECT_EQ(Taken(), (std::vector<std::string>{"+a.htm", "+c.htm"})) << "renamed";
    ASSERT_EQ(::unlink(folder_.File("b.htm").c_str()), 0);
    EXPECT_EQ(Taken(), std::vector<std::string>{"+b.htm"}) << "removed";
}

TEST_F(FolderWatchTest, TellsWhenAFolderIsNoLongerTheOneAtItsPath) {
    CTempFolder other;
    ASSERT_TRUE(watch_.Add(other.Path()));
    // Adding a folder again succeeds but gives it no second index, as the list of two folders
    // below shows.
    ASSERT_TRUE(watch_.Add(other.Path())) << "a folder watched already";
    EXPECT_EQ(watch_.Folders(), (std::vector<std::string>{folder_.Path(), other.Path()}));
    other.Write("x.htm", "x");
    EXPECT_EQ(Taken(), (std::vector<std::string>{"1:+x.htm", "1:x.htm", "1:x.htm"}));

    // Moved away, with another folder made in its place.
    const std::string path = other.Path().substr(0, other.Path().size() - 1);
    // `path` has lost its closing separator; with it, "-moved" would name an entry inside the
    // folder, not a new name beside it.
    ASSERT_EQ(std::rename(path.c_str(), (path + "-moved").c_str()), 0);
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    EXPECT_EQ(Taken(), std::vector<std::string>{"missed"});
    EXPECT_EQ(Taken(), std::vector<std::string>{"missed"}) << "until watched anew";
    EXPECT_FALSE(watch_.Add(folder_.Path() + "sub/")) << "nothing is watched any more";
    ::rmdir(path.c_str());
    // Puts the first folder back, so that `other` ends with its own folder at its path.
    std::rename((path + "-moved").c_str(), path.c_str());

    watch_.Clear();
    EXPECT_EQ(Taken(), std::vector<std::string>{"missed"}) << "nothing watched";
    // Clearing alone does not end the "missed" answers; a folder must be watched again, and the
    // count of changes then starts from nothing.
    ASSERT_TRUE(watch_.Add(folder_.Path()));
    EXPECT_EQ(Taken(), std::vector<std::string>{});
}

TEST(FolderWatch, AFolderThatIsNotThereCannotBeWatched) {
    CTempFolder folder;
    CFolderWatch watch;
    EXPECT_FALSE(watch.Add(folder.File("gone/")));
    std::vector<CFolderWatch::Change> changes;
    // The failed `Add` left nothing watched, and taking changes from a watch without folders fails
    // and does not pass for "no changes".
    EXPECT_FALSE(watch.Take(changes));
    EXPECT_TRUE(watch.Folders().empty());
}

}  // namespace
