/*
 * Runs the shared profile cases against the SimpleIni back end and adds those that depend on
 * POSIX: the default path, file permissions, FIFOs and device links. The permission cases change
 * the mode of a file or folder, try to read or write, and set the mode back before they look at
 * the bytes left behind. They are skipped for root, whom permissions do not stop.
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

// Any byte but a line break is kept: Windows-1252 and stray bytes, no valid UTF-8.
const ProfileBackEnd kSimpleIni = {"SimpleIni", "\n", "XDG_CONFIG_HOME", "caf\xE9 \xFF\x80\xC3",
                                   "caf\xE9 \xFF\x80\xC3"};

INSTANTIATE_TEST_SUITE_P(, ProfileContractTest, ::testing::Values(kSimpleIni), ProfileBackEndName);

TEST(ProfileDefaultPath, LiesInTheUsersConfigurationFolder) {
    struct Case {
        std::optional<std::string> configHome;
        std::string home;
        std::string expected;
    };
    // An unset, empty or relative XDG_CONFIG_HOME falls back to ".config" under HOME. A slash at
    // the end of either variable is not doubled.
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
    // The base-directory rules make a missing configuration folder with permissions 0700.
    CTempFolder folder;
    // Both "config" and "config/deep" are missing at first, so the write has to make two levels,
    // and each is checked for its mode.
    CScopedEnvironment config("XDG_CONFIG_HOME", folder.File("config/deep"));
    CProfile profile(CProfile::DefaultPath());
    ASSERT_TRUE(profile.WriteString("Last Settings", "HHP", "/help"));
    for (const char* made : {"config", "config/deep"}) {
        struct stat info {};
        ASSERT_EQ(::stat(folder.File(made).c_str(), &info), 0) << made;
        // The mask leaves out the file type, which st_mode holds in its higher bits.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
}

TEST_F(ProfileTest, FailedWriteLeavesTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write anywhere";
    }
    const std::string before = "[Last Settings]\nHHP=/old\n";
    folder.Write("Quillory.ini", before);
    {
        // The inner block ends the read-only state before the file is read again and the temporary
        // folder is cleared away.
        const CReadOnlyFolder readOnly(folder.Path());
        // Without this check a folder that stayed writable would look like a fault of the profile.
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
    // Mode 0200 lets the owner write but not read. A write that went ahead without the old text
    // would lose the CSS entry, so it has to be refused.
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    EXPECT_EQ(profile.GetString("Last Settings", "HHP", "default"), "default");
    EXPECT_FALSE(profile.WriteString("Last Settings", "HHP", "/new"));
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(folder.Read("Quillory.ini"), "[Last Settings]\nHHP=/old\nCSS=/s\n");
}

TEST_F(ProfileTest, AFifoOrADeviceInPlaceOfTheFileGivesDefaultsAndIsLeftAlone) {
    const std::string path = folder.File("Quillory.ini");
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a link to /dev/zero");
        ::unlink(path.c_str());
        // Opening a FIFO to read normally blocks until a writer comes, and /dev/zero has no end,
        // so a back end that simply read the path would hang here.
        ASSERT_EQ(fifo ? ::mkfifo(path.c_str(), 0600) : ::symlink("/dev/zero", path.c_str()), 0);
        EXPECT_EQ(profile.GetString("Last Settings", "HHP", "default"), "default");
        EXPECT_FALSE(profile.WriteString("Last Settings", "HHP", "/new"));
        struct stat info {};
        // lstat looks at the link itself; stat would follow it and report the device.
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(fifo ? S_ISFIFO(info.st_mode) : S_ISLNK(info.st_mode));
    }
}

}  // namespace
