/*
 * Checks the profile on Windows: the default path under APPDATA, values that keep their quotes,
 * files written by hand, and files that cannot be opened. Much of it compares the bytes on disk
 * with what the profile returns, because the system's own profile functions alter quoted values.
 * Lines written by the profile end in CR LF, while lines read may end in LF alone.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/command_runner.h"
#include "support/profile.h"
#include "support/wide_text_win32.h"
#include "testkit/temp_folder.h"
#include "tests/profile_fixture.h"
#include "tests/scoped_environment.h"

namespace {

using ProfileOnWindowsTest = ProfileTest;

TEST(ProfileDefaultPathOnWindows, LiesInTheUsersApplicationDataElseInTheWindowsFolder) {
    // The fallback for the cases in which APPDATA is not usable.
    const std::string windows = QueryCommandFolders().windows + "\\Quillory.ini";
    struct Case {
        std::optional<std::string> appData;
        std::string expected;
    };
    // "C:AppData" names a drive but is relative to the current folder of that drive, so it is
    // refused like "AppData\\Roaming". A folder with forward slashes is kept as it stands and gets
    // a backslash before the file name.
    const std::vector<Case> cases = {
        {"C:\\Users\\me\\AppData\\Roaming", "C:\\Users\\me\\AppData\\Roaming\\Quillory.ini"},
        {"C:\\Users\\me\\AppData\\Roaming\\", "C:\\Users\\me\\AppData\\Roaming\\Quillory.ini"},
        {"d:/profiles/me", "d:/profiles/me\\Quillory.ini"},
        {"\\\\server\\home\\me", "\\\\server\\home\\me\\Quillory.ini"},
        {std::nullopt, windows},
        {"AppData\\Roaming", windows},
        {"C:AppData", windows},
    };
    for (const Case& c : cases) {
        CScopedEnvironment appData("APPDATA", c.appData);
        EXPECT_EQ(CProfile::DefaultPath(), c.expected) << c.appData.value_or("(unset)");
    }
}

TEST(ProfileDefaultPathOnWindows, WritingMakesTheMissingFolders) {
    CTempFolder folder;
    // "Roaming" and "deep" are both missing, so the write has to make the two folders.
    CScopedEnvironment appData("APPDATA", folder.File("Roaming\\deep"));
    CProfile profile(CProfile::DefaultPath());
    ASSERT_TRUE(profile.WriteString("Last Settings", "HHP", "C:\\Help\\"));
    EXPECT_EQ(folder.Read("Roaming\\deep\\Quillory.ini"), "[Last Settings]\r\nHHP=C:\\Help\\\r\n");
}

TEST_F(ProfileOnWindowsTest, ValuesRoundTripByteForByteQuotesAndAll) {
    // The profile functions take the quotes off a value in quotes; a template needs them.
    const std::vector<std::string> values = {
        "\"C:\\Program Files\\Editor\\edit.exe\" \"%1\"",
        "\"quoted\"",
        "'single'",
        "a=b;c#d",
        AnsiFromWide(L"caf\u00E9 \u20AC"),  // what the ANSI code page has of it
        "",
    };
    // One entry is overwritten again and again, and the file must hold exactly that one line each
    // time.
    for (const std::string& value : values) {
        ASSERT_TRUE(profile.WriteString("Programs", "edit", value)) << value;
        EXPECT_EQ(profile.GetString("Programs", "edit", "default"), value);
        EXPECT_EQ(folder.Read("Quillory.ini"), "[Programs]\r\nedit=" + value + "\r\n");
    }
}

TEST_F(ProfileOnWindowsTest, ReadsAProfileWrittenByHand) {
    // Mixes what an editor may leave behind: a comment before the first section, names in other
    // letter case, blanks around name and value, a line without an equals sign, and both kinds of
    // line ends.
    folder.Write("Quillory.ini",
                 "; the tool's settings\r\n[Dialog]\r\nDSize-cx=640\r\n\r\n"
                 "[programs]\r\n  EDIT  =  \"C:\\Tools\\ed.exe\" %1  \r\nopen\r\n"
                 "[Last Settings]\nHHP=C:\\Help\\\nCSS=\n");
    EXPECT_EQ(profile.GetString("Programs", "edit", ""), "\"C:\\Tools\\ed.exe\" %1");
    // "open" has no equals sign, so it is no entry and the default is given.
    EXPECT_EQ(profile.GetString("Programs", "open", "none"), "none");
    EXPECT_EQ(profile.GetInt("dialog", "dsize-CX", 0), 640);
    EXPECT_EQ(profile.GetString("Last Settings", "HHP", ""), "C:\\Help\\");
    // "CSS=" is an entry with an empty value, which is not the same as a missing one: the default
    // must not be used.
    EXPECT_EQ(profile.GetString("Last Settings", "CSS", "none"), "");
    // "HH" is only the beginning of "HHP" and must not match it.
    EXPECT_EQ(profile.GetString("Last Settings", "HH", "none"), "none");
    EXPECT_EQ(profile.GetString("Missing", "HHP", "none"), "none");
}

TEST_F(ProfileOnWindowsTest, ALongSectionIsReadWhole) {
    std::string lines = "[Long]\r\n";
    // The entries come to 19,780 bytes. The last one is asked for below, so a section cut short in
    // reading would show.
    for (int index = 0; index < 1000; ++index) {
        lines += "entry" + std::to_string(index) + "=value " + std::to_string(index) + "\r\n";
    }
    folder.Write("Quillory.ini", lines);
    EXPECT_EQ(profile.GetString("Long", "entry999", ""), "value 999");
}

TEST_F(ProfileOnWindowsTest, ReadsTheFileAfreshEveryTime) {
    ASSERT_TRUE(profile.WriteString("Last Settings", "CSS", "C:\\old"));
    EXPECT_EQ(profile.GetString("Last Settings", "CSS", ""), "C:\\old");
    // Changes the file behind the profile's back; a value remembered from the write or the read
    // above would give "C:\\old".
    folder.Write("Quillory.ini", "[Last Settings]\r\nCSS=C:\\new\r\n");
    EXPECT_EQ(profile.GetString("Last Settings", "CSS", ""), "C:\\new");
}

TEST_F(ProfileOnWindowsTest, WriteKeepsTheOtherSectionsEntriesAndComments) {
    folder.Write("Quillory.ini",
                 "[Dialog]\r\n; saved by hand\r\nDSize-cx=640\r\n\r\n"
                 "[Last Settings]\r\nHHP=C:\\old\r\nCSS=C:\\styles\r\n");
    // The names differ from the file in letter case only, so the existing entry must be replaced;
    // a second one added after it could leave "C:\\old" in force.
    ASSERT_TRUE(profile.WriteString("last settings", "hhp", "C:\\new"));
    ASSERT_TRUE(profile.WriteString("Programs", "open", "hhw.exe %1"));
    EXPECT_EQ(profile.GetString("Last Settings", "HHP", ""), "C:\\new");
    EXPECT_EQ(profile.GetString("Last Settings", "CSS", ""), "C:\\styles");
    EXPECT_EQ(profile.GetInt("Dialog", "DSize-cx", 0), 640);
    EXPECT_EQ(profile.GetString("Programs", "open", ""), "hhw.exe %1");
    EXPECT_NE(folder.Read("Quillory.ini").find("; saved by hand\r\n"), std::string::npos);
}

TEST_F(ProfileOnWindowsTest, AFolderOrADeviceInPlaceOfTheFileGivesDefaultsAndIsLeftAlone) {
    ASSERT_TRUE(::CreateDirectoryA(folder.File("Quillory.ini").c_str(), nullptr));
    // NUL and CON are devices in every folder.
    for (const std::string name : {"Quillory.ini", "NUL", "CON"}) {
        CProfile other(folder.File(name));
        EXPECT_EQ(other.GetString("Last Settings", "HHP", "default"), "default") << name;
        EXPECT_FALSE(other.WriteString("Last Settings", "HHP", "C:\\new")) << name;
    }
    // The folder must still be there as a folder after the failed write.
    EXPECT_EQ(::GetFileAttributesA(folder.File("Quillory.ini").c_str()) & FILE_ATTRIBUTE_DIRECTORY,
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(ProfileOnWindowsTest, AFileOpenedWithoutSharingIsNeitherReadNorWrittenOver) {
    const std::string before = "[Last Settings]\r\nHHP=C:\\old\r\n";
    const std::string path = folder.Write("Quillory.ini", before);
    const HANDLE locked =
        ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    EXPECT_EQ(profile.GetString("Last Settings", "HHP", "default"), "default");
    EXPECT_FALSE(profile.WriteString("Last Settings", "HHP", "C:\\new"));
    ::CloseHandle(locked);
    EXPECT_EQ(folder.Read("Quillory.ini"), before);
}

}  // namespace
