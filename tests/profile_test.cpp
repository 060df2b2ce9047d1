#include "support/profile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "testkit/temp_folder.h"
#include "tests/scoped_environment.h"

namespace {

class ProfileTest : public ::testing::Test {
protected:
    CTempFolder folder;
    CProfile profile{folder.File("Quillory.ini")};
};

TEST(ProfileDefaultPath, LiesInTheUsersConfigurationFolder) {
    struct Case {
        std::optional<std::string> configHome;
        std::string home;
        std::string expected;
    };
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
    CScopedEnvironment config("XDG_CONFIG_HOME", folder.File("config/deep"));
    CProfile profile(CProfile::DefaultPath());
    ASSERT_TRUE(profile.WriteString("Last Settings", "HHP", "/help"));
    EXPECT_EQ(folder.Read("config/deep/Quillory.ini"), "[Last Settings]\nHHP=/help\n");
    struct stat info {};
    ASSERT_EQ(::stat(folder.File("config/deep").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(ProfileTest, MissingFileGivesTheDefaults) {
    EXPECT_EQ(profile.GetString("Last Settings", "HHP", "none"), "none");
    EXPECT_EQ(profile.GetInt("Dialog", "DSize-cx", -1), -1);
}

TEST_F(ProfileTest, MissingSectionOrEntryGivesTheDefault) {
    folder.Write("Quillory.ini", "[Dialog]\nDSize-cx=640\n");
    EXPECT_EQ(profile.GetInt("Dialog", "DSize-cy", 7), 7);
    EXPECT_EQ(profile.GetInt("Other", "DSize-cx", 7), 7);
    EXPECT_EQ(profile.GetString("Dialog", "DSize", "d"), "d");
}

TEST_F(ProfileTest, NamesMatchWithoutRegardToLetterCase) {
    folder.Write("Quillory.ini", "[Last Settings]\nHHP=/help\n");
    EXPECT_EQ(profile.GetString("last settings", "hhp", ""), "/help");
}

TEST_F(ProfileTest, IntegersAreReadAsDecimalNumbers) {
    struct Case {
        std::string text;
        int expected;
    };
    const std::vector<Case> cases = {
        {"640", 640},
        {"-12", -12},
        {"+5", 5},
        {"  480  ", 480},
        {"12px", 12},
        {"0x20", 0},
        {"abc", 99},
        {"", 99},
        {"+-5", 99},
        {"-", 99},
        {"2147483647", 2147483647},
        {"2147483648", 99},
        {"-99999999999", 99},
    };
    for (const Case& c : cases) {
        folder.Write("Quillory.ini", "[Dialog]\nDSize-cx=" + c.text + "\n");
        EXPECT_EQ(profile.GetInt("Dialog", "DSize-cx", 99), c.expected) << '"' << c.text << '"';
    }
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
    for (const std::string& value : values) {
        ASSERT_TRUE(profile.WriteString("Programs", "edit", value)) << value;
        EXPECT_EQ(profile.GetString("Programs", "edit", "default"), value);
        EXPECT_EQ(folder.Read("Quillory.ini"), "[Programs]\nedit=" + value + "\n");
    }
}

TEST_F(ProfileTest, ReadsTheFileAfreshEveryTime) {
    EXPECT_EQ(profile.GetString("Last Settings", "CSS", ""), "");
    folder.Write("Quillory.ini", "[Last Settings]\nCSS=/styles\n");
    EXPECT_EQ(profile.GetString("Last Settings", "CSS", ""), "/styles");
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
    EXPECT_NE(folder.Read("Quillory.ini").find("; saved by hand\n"), std::string::npos);
}

TEST_F(ProfileTest, LineBreaksAreRefusedAndWriteNothing) {
    const std::string before = "[Last Settings]\nHHP=/old\n";
    folder.Write("Quillory.ini", before);
    // A folder name may hold a line feed; written as it stands it would add entries.
    EXPECT_FALSE(profile.WriteString("Last Settings", "HHP", "/x\n[Programs]\nopen=/bin/evil"));
    EXPECT_FALSE(profile.WriteString("Last Settings", "HHP", "/x\r"));
    EXPECT_FALSE(profile.WriteString("Last\nSettings", "HHP", "/x"));
    EXPECT_FALSE(profile.WriteString("Last Settings", "H\nHP", "/x"));
    EXPECT_EQ(folder.Read("Quillory.ini"), before);
}

TEST_F(ProfileTest, FailedWriteLeavesTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write anywhere";
    }
    const std::string before = "[Last Settings]\nHHP=/old\n";
    folder.Write("Quillory.ini", before);
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
    EXPECT_FALSE(profile.WriteString("Last Settings", "HHP", "/new"));
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(folder.Read("Quillory.ini"), before);
}

TEST_F(ProfileTest, UnreadableFileIsNeitherReadNorWrittenOver) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may read any file";
    }
    const std::string path = folder.Write("Quillory.ini", "[Last Settings]\nHHP=/old\nCSS=/s\n");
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
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a link to /dev/zero");
        ::unlink(path.c_str());
        ASSERT_EQ(fifo ? ::mkfifo(path.c_str(), 0600) : ::symlink("/dev/zero", path.c_str()), 0);
        EXPECT_EQ(profile.GetString("Last Settings", "HHP", "default"), "default");
        EXPECT_FALSE(profile.WriteString("Last Settings", "HHP", "/new"));
        struct stat info {};
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(fifo ? S_ISFIFO(info.st_mode) : S_ISLNK(info.st_mode));
    }
}

}  // namespace
