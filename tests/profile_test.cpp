/*
 * Holds every back end of the profile to one behaviour: defaults for what is missing, number
 * parsing, fresh reads, refused line breaks, and writes that keep the rest of the file. Most cases
 * write the file by hand or through the profile, then check both the value given back and the
 * bytes on disk. What differs by platform, such as line ends and the encoding in the file, comes
 * from GetParam() and Lines().
 */
#include "support/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/path.h"
#include "testkit/file_access.h"
#include "tests/profile_fixture.h"
#include "tests/scoped_environment.h"

// What every back end of the profile promises. Each back end's test program runs these cases
// against itself (INSTANTIATE_TEST_SUITE_P in tests/profile_simpleini_test.cpp and
// tests/profile_win32_test.cpp), so a case written here holds on each platform.

namespace {

TEST_P(ProfileContractTest, MissingFileGivesTheDefaults) {
    EXPECT_EQ(profile.GetString("Last Settings", "HHP", "none"), "none");
    EXPECT_EQ(profile.GetInt("Dialog", "DSize-cx", -1), -1);
}

TEST_P(ProfileContractTest, MissingSectionOrEntryGivesTheDefault) {
    folder.Write("Quillory.ini", "[Dialog]\nDSize-cx=640\n");
    EXPECT_EQ(profile.GetInt("Dialog", "DSize-cy", 7), 7);
    EXPECT_EQ(profile.GetInt("Other", "DSize-cx", 7), 7);
    // "DSize" is only the beginning of the entry's name, and a name must match as a whole.
    EXPECT_EQ(profile.GetString("Dialog", "DSize", "d"), "d");
}

TEST_P(ProfileContractTest, NamesMatchWithoutRegardToLetterCase) {
    folder.Write("Quillory.ini", "[Last Settings]\nHHP=/help\n");
    EXPECT_EQ(profile.GetString("last settings", "hhp", ""), "/help");
}

TEST_P(ProfileContractTest, IntegersAreReadAsDecimalNumbers) {
    struct Case {
        std::string text;
        int expected;
    };
    // Reading stops at the first character that is no digit: "12px" gives 12 and "0x20" gives 0.
    // Text without a leading number gives the default, and so does one outside the range of int:
    // 2147483648 is one too many and gives 99, not the largest int.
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

TEST_P(ProfileContractTest, ReadsTheFileAfreshEveryTime) {
    // Asking once before the file exists makes sure that its absence is not remembered either.
    EXPECT_EQ(profile.GetString("Last Settings", "CSS", ""), "");
    folder.Write("Quillory.ini", Lines({"[Last Settings]", "CSS=/styles"}));
    EXPECT_EQ(profile.GetString("Last Settings", "CSS", ""), "/styles");
    // The system's profile functions keep what they read of a file; a file written by hand
    // after the profile's own write, and as long as it, must still be read anew.
    ASSERT_TRUE(profile.WriteString("Last Settings", "CSS", "C:\\old"));
    EXPECT_EQ(profile.GetString("Last Settings", "CSS", ""), "C:\\old");
    // "C:\new" is as long as "C:\old" and the line ends are the back end's own, so the file's size
    // does not give the change away.
    folder.Write("Quillory.ini", Lines({"[Last Settings]", "CSS=C:\\new"}));
    EXPECT_EQ(profile.GetString("Last Settings", "CSS", ""), "C:\\new");
}

TEST_P(ProfileContractTest, LineBreaksAreRefusedAndWriteNothing) {
    const std::string before = "[Last Settings]\nHHP=/old\n";
    folder.Write("Quillory.ini", before);
    // A folder name may hold a line feed; written as it stands it would add entries.
    EXPECT_FALSE(profile.WriteString("Last Settings", "HHP", "/x\n[Programs]\nopen=/bin/evil"));
    EXPECT_FALSE(profile.WriteString("Last Settings", "HHP", "/x\r"));
    // Section and entry names are held to the same rule as values, since a break in them would
    // split the line too.
    EXPECT_FALSE(profile.WriteString("Last\nSettings", "HHP", "/x"));
    EXPECT_FALSE(profile.WriteString("Last Settings", "H\nHP", "/x"));
    EXPECT_EQ(folder.Read("Quillory.ini"), before);
}

TEST_P(ProfileContractTest, ValuesRoundTripByteForByte) {
    // The system's profile functions take the quotes off a value in quotes; a template needs
    // them.
    const std::vector<std::string> values = {
        "/home/me/Help Files/project",
        "/usr/bin/gedit \"%1\"",
        "\"C:\\Program Files\\Editor\\edit.exe\" \"%1\"",
        "%1",
        "\"quoted\"",
        "'single'",
        "a=b;c#d",
        GetParam().bytesOutsideAscii,
        "",
    };
    for (const std::string& value : values) {
        // Each round writes over the same entry, so the file must hold exactly these two lines
        // every time, with nothing left of the value before.
        ASSERT_TRUE(profile.WriteString("Programs", "edit", value)) << value;
        // The default is none of the values, so the empty value at the end is told apart from an
        // entry that is missing.
        EXPECT_EQ(profile.GetString("Programs", "edit", "default"), value);
        // Only the value with bytes outside ASCII may look different in the file; the others are
        // stored as they are given, quotes included.
        const std::string& inFile =
            value == GetParam().bytesOutsideAscii ? GetParam().bytesOutsideAsciiInFile : value;
        EXPECT_EQ(folder.Read("Quillory.ini"), Lines({"[Programs]", "edit=" + inFile}));
    }
}

TEST_P(ProfileContractTest, WriteKeepsTheOtherSectionsEntriesAndComments) {
    folder.Write("Quillory.ini",
                 Lines({"[Dialog]", "; saved by hand", "DSize-cx=640", "DSize-cy=480", "",
                        "[Last Settings]", "HHP=/old", "CSS=/styles"}));
    ASSERT_TRUE(profile.WriteString("Last Settings", "HHP", "/new"));
    EXPECT_EQ(profile.GetString("Last Settings", "HHP", ""), "/new");
    // Names in other letter case are the same section and entry.
    ASSERT_TRUE(profile.WriteString("last settings", "hhp", "C:\\new"));
    ASSERT_TRUE(profile.WriteString("Programs", "open", "/usr/bin/xdg-open"));
    EXPECT_EQ(profile.GetString("Last Settings", "HHP", ""), "C:\\new");
    EXPECT_EQ(profile.GetString("Last Settings", "CSS", ""), "/styles");
    EXPECT_EQ(profile.GetInt("Dialog", "DSize-cx", 0), 640);
    EXPECT_EQ(profile.GetInt("Dialog", "DSize-cy", 0), 480);
    EXPECT_EQ(profile.GetString("Programs", "open", ""), "/usr/bin/xdg-open");
    const std::string bytes = folder.Read("Quillory.ini");
    EXPECT_NE(bytes.find(Lines({"; saved by hand"})), std::string::npos) << bytes;
    // The search heeds letter case: the write through "last settings" and "hhp" must have changed
    // the existing lines, which keep their spelling, and not added a second section or entry.
    EXPECT_EQ(bytes.find("[last settings]"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("hhp="), std::string::npos) << bytes;
}

TEST_P(ProfileContractTest, WritingToTheDefaultPathMakesTheMissingFolders) {
    const std::string deep = folder.File(std::string("config") + kPathSeparator + "deep");
    // The variable has to be set before DefaultPath is asked, and stay set for as long as the test
    // runs.
    CScopedEnvironment variable(GetParam().folderVariable, deep);
    CProfile atDefaultPath(CProfile::DefaultPath());
    ASSERT_TRUE(atDefaultPath.WriteString("Last Settings", "HHP", "C:\\Help\\"));
    EXPECT_EQ(ReadBytes(JoinWithSeparator(deep, "Quillory.ini")),
              Lines({"[Last Settings]", "HHP=C:\\Help\\"}));
}

TEST_P(ProfileContractTest, AFolderInPlaceOfTheFileGivesDefaultsAndIsLeftAlone) {
    ASSERT_TRUE(MakeFolder(folder.File("Quillory.ini")));
    EXPECT_EQ(profile.GetString("Last Settings", "HHP", "default"), "default");
    EXPECT_FALSE(profile.WriteString("Last Settings", "HHP", "/new"));
    // With an error code the query gives false on failure instead of throwing, so a folder that is
    // gone fails the expectation and does not end the test with an exception.
    std::error_code error;
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("Quillory.ini"), error));
}

}  // namespace
