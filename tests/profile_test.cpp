/*
 * Checks the reading rules of the profile that hold on each platform: when the default is given,
 * how names match, and how numbers are read. It also checks that a write refuses line breaks in
 * the section, the entry name or the value.
 */
#include "support/profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/profile_fixture.h"

namespace {

TEST_F(ProfileTest, MissingFileGivesTheDefaults) {
    EXPECT_EQ(profile.GetString("Last Settings", "HHP", "none"), "none");
    EXPECT_EQ(profile.GetInt("Dialog", "DSize-cx", -1), -1);
}

TEST_F(ProfileTest, MissingSectionOrEntryGivesTheDefault) {
    folder.Write("Quillory.ini", "[Dialog]\nDSize-cx=640\n");
    EXPECT_EQ(profile.GetInt("Dialog", "DSize-cy", 7), 7);
    EXPECT_EQ(profile.GetInt("Other", "DSize-cx", 7), 7);
    // "DSize" is only the beginning of the entry "DSize-cx", and a partial match must not count.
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
    // Reading stops at the first character that is no digit, so "12px" gives 12 and "0x20" gives
    // 0. Text without a leading number, or a number outside the range of int such as 2147483648,
    // gives the default 99 and is not cut to fit.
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

TEST_F(ProfileTest, ReadsTheFileAfreshEveryTime) {
    // The first read finds no file. The same profile object must see the one written afterwards,
    // so it may not remember an earlier result.
    EXPECT_EQ(profile.GetString("Last Settings", "CSS", ""), "");
    folder.Write("Quillory.ini", "[Last Settings]\nCSS=/styles\n");
    EXPECT_EQ(profile.GetString("Last Settings", "CSS", ""), "/styles");
}

TEST_F(ProfileTest, LineBreaksAreRefusedAndWriteNothing) {
    const std::string before = "[Last Settings]\nHHP=/old\n";
    folder.Write("Quillory.ini", before);
    // A folder name may hold a line feed; written as it stands it would add entries.
    EXPECT_FALSE(profile.WriteString("Last Settings", "HHP", "/x\n[Programs]\nopen=/bin/evil"));
    EXPECT_FALSE(profile.WriteString("Last Settings", "HHP", "/x\r"));
    EXPECT_FALSE(profile.WriteString("Last\nSettings", "HHP", "/x"));
    EXPECT_FALSE(profile.WriteString("Last Settings", "H\nHP", "/x"));
    // A refusal has to come before the file is touched, so the old content must be unchanged to
    // the byte.
    EXPECT_EQ(folder.Read("Quillory.ini"), before);
}

}  // namespace
