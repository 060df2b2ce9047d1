/*
 * Checks the profile on POSIX systems with real files: where the file lies by default, that values
 * and foreign lines survive a write, and that a file which cannot be read is left as it is.
 * Reading falls back to the caller's default on failure, while writing returns false. The tests
 * that rest on file permissions are skipped for root, whom permissions do not stop.
 */
#include "support/profile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "testkit/file_access.h"
#include "testkit/temp_folder.h"
#include "tests/profile_fixture.h"
#include "tests/scoped_environment.h"

namespace {

TEST(ProfileDefaultPath, LiesInTheUsersConfigurationFolder) {
    struct Case {
        std::optional<std::string> configHome;
        std::string home;
        std::string expected;
    };
    // Only an absolute XDG_CONFIG_HOME is used; unset, empty or relative, it gives way to .config
    // under HOME. A separator at the end of either folder is not doubled.
    const std::vector<Case> cases = {
        {"/srv/config", "/home/me", "/srv/config/Quillory.ini"},
        {"/srv/config/", "/home/me", "/srv/config/Quillory.ini"},
        {std::nullopt, "/home/me", "/home/me/.config/Quillory.ini"},
        {"", "/home/me/", "/home/me/.config/Quillory.ini"},
        {"relative/config", "/home/me", "/home/me/.config/Quillory.ini"},
    };
    for (const Case& c : cases) {
        CScopedEnvironment config("XDG_CONFIG_HOME", c.configHome);
        CScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(CProfile::DefaultPath(), c.expected) << c.configHome.value_or("(unset)");
    }
}

TEST(ProfileDefaultPath, WritingMakesTheMissingFoldersForTheUserAlone) {
    CTempFolder folder;
    // Neither "config" nor "deep" exists yet, so the write has to make two levels of folders.
    CScopedEnvironment config("XDG_CONFIG_HOME", folder.File("config/deep"));
    CProfile profile(CProfile::DefaultPath());
    ASSERT_TRUE(profile.WriteString("Last Settings", "HHP", "/help"));
    EXPECT_EQ(folder.Read("config/deep/Quillory.ini"), "[Last Settings]\nHHP=/help\n");
    struct stat info {};
    ASSERT_EQ(::stat(folder.File("config/deep").c_str(), &info), 0);
    // The mask drops the file type bits, which leaves 0700: access for the owner and nobody else.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(ProfileTest, ValuesRoundTripByteForByte) {
    const std::vector<std::string> values = {
        "/home/me/Help Files/project",
        "/usr/bin/gedit \"%1\"",
        "%1",
        "\"quoted\"",
        "a=b;c#d",
        "caf\xE9 \xFF\x80\xC3",  // Windows-1252 and stray bytes, no valid UTF-8
        "",
    };
    // The same entry is written in each round, so the comparison of the whole file also shows that
    // the old value was replaced and not joined by a second line.
    for (const std::string& value : values) {
        ASSERT_TRUE(profile.WriteString("Programs", "edit", value)) << value;
        EXPECT_EQ(profile.GetString("Programs", "edit", "default"), value);
        EXPECT_EQ(folder.Read("Quillory.ini"), "[Programs]\nedit=" + value + "\n");
    }
}

TEST_F(ProfileTest, WriteKeepsTheOtherSectionsEntriesAndComments) {
    folder.Write("Quillory.ini",
                 "[Dialog]\n; saved by hand\nDSize-cx=640\nDSize-cy=480\n\n"
                 "[Last Settings]\nHHP=/old\nCSS=/styles\n");
    ASSERT_TRUE(profile.WriteString("Last Settings", "HHP", "/new"));
    ASSERT_TRUE(profile.WriteString("Programs", "open", "/usr/bin/xdg-open"));
    EXPECT_EQ(profile.GetString("Last Settings", "HHP", ""), "/new");
    EXPECT_EQ(profile.GetString("Last Settings", "CSS", ""), "/styles");
    EXPECT_EQ(profile.GetInt("Dialog", "DSize-cx", 0), 640);
    EXPECT_EQ(profile.GetInt("Dialog", "DSize-cy", 0), 480);
    EXPECT_EQ(profile.GetString("Programs", "open", ""), "/usr/bin/xdg-open");
    // The values above would also survive a write that dropped comments, so the text of the file
    // is searched as well.
    EXPECT_NE(folder.Read("Quillory.ini").find("; saved by hand\n"), std::string::npos);
}

TEST_F(ProfileTest, FailedWriteLeavesTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write anywhere";
    }
    const std::string before = "[Last Settings]\nHHP=/old\n";
    folder.Write("Quillory.ini", before);
    {
        // The folder is locked, not the file, so the failure tested is that of a write that needs
        // to make entries in the folder.
        const CReadOnlyFolder readOnly(folder.Path());
        ASSERT_TRUE(readOnly.Holds());
        EXPECT_FALSE(profile.WriteString("Last Settings", "HHP", "/new"));
    }
    EXPECT_EQ(folder.Read("Quillory.ini"), before);
}

TEST_F(ProfileTest, UnreadableFileIsNeitherReadNorWrittenOver) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may read any file";
    }
    const std::string path = folder.Write("Quillory.ini", "[Last Settings]\nHHP=/old\nCSS=/s\n");
    // Mode 0200 allows writing but not reading. A write that took the failed read for an empty
    // profile could go through and lose the CSS entry.
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    EXPECT_EQ(profile.GetString("Last Settings", "HHP", "default"), "default");
    EXPECT_FALSE(profile.WriteString("Last Settings", "HHP", "/new"));
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(folder.Read("Quillory.ini"), "[Last Settings]\nHHP=/old\nCSS=/s\n");
}

TEST_F(ProfileTest, AFolderInPlaceOfTheFileGivesDefaultsAndCannotBeWritten) {
    ASSERT_EQ(::mkdir(folder.File("Quillory.ini").c_str(), 0755), 0);
    EXPECT_EQ(profile.GetString("Last Settings", "HHP", "default"), "default");
    EXPECT_FALSE(profile.WriteString("Last Settings", "HHP", "/new"));
}

TEST_F(ProfileTest, AFifoOrADeviceInPlaceOfTheFileGivesDefaultsAndIsLeftAlone) {
    const std::string path = folder.File("Quillory.ini");
    // Opening a FIFO for reading blocks until a writer comes, and /dev/zero never ends, so a
    // profile that simply read either one would hang the test.
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a link to /dev/zero");
        ::unlink(path.c_str());
        ASSERT_EQ(fifo ? ::mkfifo(path.c_str(), 0600) : ::symlink("/dev/zero", path.c_str()), 0);
        EXPECT_EQ(profile.GetString("Last Settings", "HHP", "default"), "default");
        EXPECT_FALSE(profile.WriteString("Last Settings", "HHP", "/new"));
        struct stat info {};
        // lstat looks at the link itself; stat would follow it to the device and could not tell
        // whether the link was replaced.
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(fifo ? S_ISFIFO(info.st_mode) : S_ISLNK(info.st_mode));
    }
}

}  // namespace
