/*
 * Checks that looking up an entry through a folder handle gives the same answer as looking it up
 * by the whole path. One test runs a list of plain and awkward names against three base paths and
 * compares both the returned result and the filled-in status. The other makes the handle first and
 * the file afterwards, so a handle that kept old answers would fail.
 */
#include "support/file_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/path.h"
#include "testkit/file_access.h"
#include "testkit/temp_folder.h"

namespace {

/// The last part of `folder` (which ends with a separator).
std::string LastPart(const std::string& folder) {
    const std::string inner = folder.substr(0, folder.size() - 1);
    // "/tmp/ab/" gives "ab". With no separator left, find_last_of returns npos, and adding 1 wraps
    // to 0, so the whole text is kept.
    return inner.substr(inner.find_last_of("/\\") + 1);
}

TEST(FolderHandle, TellsWhatALookUpByTheWholePathTells) {
    CTempFolder folder;
    folder.Write("page.htm", "x");
    MakeFolder(folder.File("sub"));
    folder.Write("sub/inner.htm", "y");
    // Without links, their names are looked up as names of nothing.
    if (SystemMakesSymbolicLinks()) {
        ASSERT_TRUE(MakeSymbolicLink("page.htm", folder.File("link.htm")));
        ASSERT_TRUE(MakeSymbolicLink("gone.htm", folder.File("dangling.htm")));
        ASSERT_TRUE(MakeSymbolicLink("loop.htm", folder.File("loop.htm")));
    }
    // The length 13 in the last name (8 + 1 + 4) keeps the zero byte and the ".bak" behind it;
    // without it the text would end at "page.htm".
    const std::vector<std::string> names = {
        "page.htm",
        "/page.htm",
        "//page.htm",
        "",
        "/",
        "sub",
        "sub/",
        "sub/inner.htm",
        "sub//inner.htm",
        "sub\\inner.htm",
        "missing.htm",
        "page.htm/",
        "PAGE.HTM",
        "../" + LastPart(folder.Path()) + "/page.htm",
        "link.htm",
        "dangling.htm",
        "loop.htm",
        std::string("page.htm\0.bak", 13),
    };
    // A folder that cannot be opened takes the look-ups by path: they must agree all the same.
    for (const std::string& base :
         {folder.Path(), folder.File("gone/"), folder.File(std::string("sub\0", 4) + "/")}) {
        const CFolderHandle handle(base);
        for (const std::string& name : names) {
            FileStatus byPath;
            FileStatus byHandle;
            // No real file has this size, so the two structures start equal and recognisably
            // unfilled.
            byPath.size = byHandle.size = -1;
            EXPECT_EQ(handle.QueryStatus(name, byHandle), QueryFileStatus(base + name, byPath))
                << "[" << base << "] + [" << name << "]";
            EXPECT_EQ(byHandle, byPath) << "[" << base << "] + [" << name << "]";
        }
    }
}

TEST(FolderHandle, SeesChangesMadeAfterItWasMade) {
    CTempFolder folder;
    const CFolderHandle handle(folder.Path());
    FileStatus status;
    EXPECT_FALSE(handle.QueryStatus("late.htm", status));
    folder.Write("late.htm", "abc");
    ASSERT_TRUE(handle.QueryStatus("late.htm", status));
    EXPECT_EQ(status.size, 3);
    EXPECT_FALSE(status.isDirectory);
    EXPECT_EQ(status.inode, folder.Inode("late.htm"));
}

}  // namespace
