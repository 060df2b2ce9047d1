/*
 * Checks, by tables of paths and expected results, how a path is cut into parts, how the folder of
 * a file is made absolute and how a folder and a name are joined. The relative cases of the folder
 * test are built on the current folder, so they hold wherever the test is run.
 */
#include "support/path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SplitPath, CutsAtTheLastSeparatorAndTheLastDot) {
    struct Case {
        std::string path;
        std::string directory;
        std::string name;
        std::string extension;
    };
    // The dot counts only after the last separator: "/help.d/App" has no extension, while
    // "/help/.hhp" has an empty name and the extension ".hhp".
    const std::vector<Case> cases = {
        {"/help/App.hhp", "/help/", "App", ".hhp"},
        {"/help/App", "/help/", "App", ""},
        {"/help.d/App", "/help.d/", "App", ""},
        {"/help/my.app.hhp", "/help/", "my.app", ".hhp"},
        {"/help/.hhp", "/help/", "", ".hhp"},
        {"App.hhp", "", "App", ".hhp"},
        {"sub/App.hhp", "sub/", "App", ".hhp"},
        {"/help/", "/help/", "", ""},
        {"", "", "", ""},
        {"/App.HHP", "/", "App", ".HHP"},
    };
    for (const Case& c : cases) {
        const PathParts parts = SplitPath(c.path);
        EXPECT_EQ(parts.drive, "") << c.path;
        EXPECT_EQ(parts.directory, c.directory) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
        EXPECT_EQ(parts.extension, c.extension) << c.path;
    }
}

TEST(FolderOfFile, IsAbsoluteAndEndsWithASeparator) {
    const std::string current = CurrentFolder();
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(current.back(), kPathSeparator);
    struct Case {
        std::string path;
        std::string folder;
    };
    // A relative path is put behind the current folder as it stands: the ".." of "../App.hhp" is
    // kept, not resolved.
    const std::vector<Case> cases = {
        {"/help/App.hhp", "/help/"},
        {"/App.hhp", "/"},
        {"//srv/App.hhp", "//srv/"},
        {"App.hhp", current},
        {"", current},
        {"sub/dir/App.hhp", current + "sub/dir/"},
        {"../App.hhp", current + "../"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderOfFile(c.path), c.folder) << c.path;
    }
}

TEST(JoinWithSeparator, LeavesOneSeparatorWhateverTheFolderEndsWith) {
    const std::string separator(1, kPathSeparator);
    EXPECT_EQ(JoinWithSeparator("/help/", "HTMLDefines.h"), "/help/HTMLDefines.h");
    // The separator put in is the platform's own, so the expected text cannot spell it as a slash.
    EXPECT_EQ(JoinWithSeparator("/help", "a.htm"), "/help" + separator + "a.htm");
    // A chooser's root folder has its separator doubled already; it stays as it is.
    EXPECT_EQ(JoinWithSeparator("//", "a.htm"), "//a.htm");
}

}  // namespace
