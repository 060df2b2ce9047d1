// Paths as Windows writes them: '\' separators, '/' taken too, drive letters, shares.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "support/file_status.h"
#include "support/path.h"
#include "testkit/temp_folder.h"

namespace {

TEST(WindowsPaths, SplitPathGivesTheDriveAndTakesBothSeparators) {
    struct Case {
        std::string path;
        std::string drive;
        std::string directory;
        std::string name;
        std::string extension;
    };
    // A drive is one letter and a colon, so "1:" stays in the directory, as does the server and
    // share of a network path. The directory ends with the last separator of either kind, and the
    // extension starts at the last dot: "my.app.hhp" gives "my.app" and ".hhp". "C:App.hhp" has no
    // separator, hence no directory.
    const std::vector<Case> cases = {
        {"C:\\Help\\App.hhp", "C:", "\\Help\\", "App", ".hhp"},
        {"d:/help/App.hhp", "d:", "/help/", "App", ".hhp"},
        {"C:\\Help/Sub\\my.app.hhp", "C:", "\\Help/Sub\\", "my.app", ".hhp"},
        {"C:App.hhp", "C:", "", "App", ".hhp"},
        {"C:\\", "C:", "\\", "", ""},
        {"\\\\server\\share\\App.hhp", "", "\\\\server\\share\\", "App", ".hhp"},
        {"Help\\App.hhp", "", "Help\\", "App", ".hhp"},
        {"1:\\App.hhp", "", "1:\\", "App", ".hhp"},
    };
    for (const Case& c : cases) {
        // In these cases the four parts, joined in order, give back the path unchanged, mixed
        // separators included.
        const PathParts parts = SplitPath(c.path);
        EXPECT_EQ(parts.drive, c.drive) << c.path;
        EXPECT_EQ(parts.directory, c.directory) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
        EXPECT_EQ(parts.extension, c.extension) << c.path;
    }
}

TEST(WindowsPaths, FolderOfFileKeepsTheDriveAndTheSeparatorsGiven) {
    const std::string current = CurrentFolder();
    // The shortest full folder is a drive root such as "C:\", three characters; the check also
    // guards the index below.
    ASSERT_GE(current.size(), 3u);
    EXPECT_EQ(current[1], ':') << current;
    EXPECT_EQ(current.back(), '\\');
    struct Case {
        std::string path;
        std::string folder;
    };
    // A path with a drive or a share keeps its own folder; a relative one is put behind the
    // current folder, which already ends with a separator.
    const std::vector<Case> cases = {
        {"C:\\Help\\App.hhp", "C:\\Help\\"},
        {"D:/help/App.hhp", "D:/help/"},
        {"\\\\server\\share\\App.hhp", "\\\\server\\share\\"},
        {"Help\\App.hhp", current + "Help\\"},
        {"App.hhp", current},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderOfFile(c.path), c.folder) << c.path;
    }
}

TEST(WindowsPaths, SeparatorsAreBackslashesAndSlashesAlike) {
    EXPECT_EQ(kPathSeparator, '\\');
    EXPECT_TRUE(IsPathSeparator('\\'));
    EXPECT_TRUE(IsPathSeparator('/'));
    EXPECT_FALSE(IsPathSeparator(':'));
    EXPECT_EQ(JoinWithSeparator("C:\\Help", "App.hhp"), "C:\\Help\\App.hhp");
    // A whole run of trailing separators goes, of both kinds. Adding one, by contrast, happens
    // only where none is there, and an existing '/' is not turned into '\'.
    EXPECT_EQ(WithoutTrailingSeparators("C:\\Help\\/"), "C:\\Help");
    EXPECT_EQ(WithClosingSeparator("C:\\Help/"), "C:\\Help/");
    EXPECT_EQ(WithClosingSeparator("C:\\Help"), "C:\\Help\\");
}

TEST(WindowsPaths, AFileLiesInsideItsFolderHoweverEitherIsSpelt) {
    CTempFolder folder;
    ASSERT_FALSE(folder.Write("Page.htm", "").empty());
    std::string slashed = folder.Path();
    std::string capitals = folder.Path();
    for (char& c : slashed) {
        c = c == '\\' ? '/' : c;
    }
    for (char& c : capitals) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_TRUE(LiesInsideFolder(folder.File("Page.htm"), folder.Path()));
    EXPECT_TRUE(LiesInsideFolder(slashed + "Page.htm", folder.Path()));
    EXPECT_TRUE(LiesInsideFolder(folder.File("PAGE.HTM"), capitals));
    // The folder does not count as lying inside itself, and "..\" leads out to its parent although
    // the text begins with the folder's path. A missing file is refused too, so the spelling alone
    // does not decide.
    EXPECT_FALSE(LiesInsideFolder(folder.Path(), folder.Path()));
    EXPECT_FALSE(LiesInsideFolder(folder.File("..\\"), folder.Path()));
    EXPECT_FALSE(LiesInsideFolder(folder.File("Missing.htm"), folder.Path()));
    // A folder whose name begins like the other's is not inside it.
    const std::string sibling = folder.Path().substr(0, folder.Path().size() - 1) + "x\\";
    // The sibling is made by dropping the closing separator and adding "x\": "C:\T\ab\" becomes
    // "C:\T\abx\". Comparing prefixes without the separator would take it for the folder.
    EXPECT_FALSE(LiesInsideFolder(sibling + "Page.htm", folder.Path()));
}

TEST(WindowsPaths, TheStatusOfAFileIsFoundWhateverItsLetterCaseAndSeparators) {
    CTempFolder folder;
    ASSERT_FALSE(folder.Write("Page.htm", "12345").empty());
    std::string slashed = folder.File("PAGE.htm");
    for (char& c : slashed) {
        c = c == '\\' ? '/' : c;
    }
    FileStatus status;
    ASSERT_TRUE(QueryFileStatus(slashed, status));
    EXPECT_EQ(status.size, 5);
    EXPECT_FALSE(status.isDirectory);
    FileStatus same;
    ASSERT_TRUE(QueryFileStatus(folder.File("Page.htm"), same));
    // Both spellings reach one file, so the whole status must be equal, not just the size.
    EXPECT_EQ(status, same);
    EXPECT_NE(status.inode, 0u) << "the file index stands for the inode";
    // Here the name is given relative to the folder handle, again in other letter case.
    EXPECT_TRUE(CFolderHandle(folder.Path()).QueryStatus("page.HTM", same));
    EXPECT_FALSE(QueryFileStatus(folder.File("Missing.htm"), same));
}

}  // namespace
