/*
 * Runs the shared profile cases against the Windows back end and adds what only Windows has:
 * APPDATA, hand-written files with mixed line ends, device names and files locked by another
 * handle. The back end's text is UTF-8 in memory and ANSI in the file, so both forms of the test
 * value are made from the same wide text.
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

/// `wide` in the ANSI code page, as the system's profile functions write it to the file.
std::string InAnsiCodePage(std::wstring_view wide) {
    std::string ansi;
    AnsiFromWide(wide, ansi);
    return ansi;
}

// The tool holds text in UTF-8; the profile file is in the ANSI code page.
const ProfileBackEnd kWin32 = {"Win32", "\r\n", "APPDATA", Utf8FromWide(L"caf\u00E9 \u20AC"),
                               InAnsiCodePage(L"caf\u00E9 \u20AC")};

INSTANTIATE_TEST_SUITE_P(, ProfileContractTest, ::testing::Values(kWin32), ProfileBackEndName);

using ProfileOnWindowsTest = ProfileTest;

TEST(ProfileDefaultPathOnWindows, LiesInTheUsersApplicationDataElseInTheWindowsFolder) {
    // The fallback is built from the system's answer, since the Windows folder differs between
    // machines.
    const std::string windows = QueryCommandFolders().windows + "\\Quillory.ini";
    struct Case {
        std::optional<std::string> appData;
        std::string expected;
    };
    // Only a full path is taken from APPDATA. "C:AppData" names a drive but is relative to that
    // drive's current folder, so it falls back like "AppData\Roaming". Slashes inside the value
    // are kept, and a backslash is added only where none ends it.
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

TEST_F(ProfileOnWindowsTest, ReadsAProfileWrittenByHand) {
    // The text mixes both line ends, puts blanks around a name and its value, and spells names in
    // other letter case. "open" has no equals sign and so counts as missing, whereas "CSS=" is
    // there with an empty value.
    folder.Write("Quillory.ini",
                 "; the tool's settings\r\n[Dialog]\r\nDSize-cx=640\r\n\r\n"
                 "[programs]\r\n  EDIT  =  \"C:\\Tools\\ed.exe\" %1  \r\nopen\r\n"
                 "[Last Settings]\nHHP=C:\\Help\\\nCSS=\n");
    EXPECT_EQ(profile.GetString("Programs", "edit", ""), "\"C:\\Tools\\ed.exe\" %1");
    EXPECT_EQ(profile.GetString("Programs", "open", "none"), "none");
    EXPECT_EQ(profile.GetInt("dialog", "dsize-CX", 0), 640);
    EXPECT_EQ(profile.GetString("Last Settings", "HHP", ""), "C:\\Help\\");
    EXPECT_EQ(profile.GetString("Last Settings", "CSS", "none"), "");
    // "HH" must not be taken for the beginning of "HHP".
    EXPECT_EQ(profile.GetString("Last Settings", "HH", "none"), "none");
    EXPECT_EQ(profile.GetString("Missing", "HHP", "none"), "none");
}

TEST_F(ProfileOnWindowsTest, ALongSectionIsReadWhole) {
    std::string lines = "[Long]\r\n";
    // The section comes to almost 20000 bytes. The last entry is the one asked for, since it is
    // the first to be lost if a buffer cuts the section short.
    for (int index = 0; index < 1000; ++index) {
        lines += "entry" + std::to_string(index) + "=value " + std::to_string(index) + "\r\n";
    }
    folder.Write("Quillory.ini", lines);
    EXPECT_EQ(profile.GetString("Long", "entry999", ""), "value 999");
}

TEST_F(ProfileOnWindowsTest, ADeviceInPlaceOfTheFileGivesDefaultsAndCannotBeWritten) {
    // NUL and CON are devices in every folder.
    for (const std::string name : {"NUL", "CON"}) {
        CProfile device(folder.File(name));
        EXPECT_EQ(device.GetString("Last Settings", "HHP", "default"), "default") << name;
        EXPECT_FALSE(device.WriteString("Last Settings", "HHP", "C:\\new")) << name;
    }
}

TEST_F(ProfileOnWindowsTest, AFileOpenedWithoutSharingIsNeitherReadNorWrittenOver) {
    const std::string before = "[Last Settings]\r\nHHP=C:\\old\r\n";
    const std::string path = folder.Write("Quillory.ini", before);
    // The share mode 0 refuses every other open of the file while this handle lives.
    const HANDLE locked =
        ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    EXPECT_EQ(profile.GetString("Last Settings", "HHP", "default"), "default");
    EXPECT_FALSE(profile.WriteString("Last Settings", "HHP", "C:\\new"));
    ::CloseHandle(locked);
    // The file can be read only now that the handle is closed. The checks before that are no
    // assertions that end the test, so the close is always reached.
    EXPECT_EQ(folder.Read("Quillory.ini"), before);
}

}  // namespace
