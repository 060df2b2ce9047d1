/*
 * Checks the lookup of names on disk without regard to letter case, using real files in a
 * temporary folder. Find reports whether a name matches exactly, in letters only or not at all,
 * along with the disk's spelling and the full path. SpellingOf returns the corrected name, and
 * ExistsIgnoringCase only whether there is a match. The spelling in onDisk has '/' between its
 * parts while path has the system's separator, so the two helpers below convert expected values.
 */
#include "support/disk_spelling.h"
#include "support/folder_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/path.h"
#include "testkit/file_access.h"
#include "testkit/temp_folder.h"

namespace {

/// `name` with '/' between its parts as the system separates them (full paths use its own).
std::string WithSystemSeparators(std::string name) {
    std::replace(name.begin(), name.end(), '/', kPathSeparator);
    return name;
}

/// `path` with '/' between its parts, as a spelling gives them.
std::string WithSlashes(std::string path) {
    std::replace(path.begin(), path.end(), kPathSeparator, '/');
    return path;
}

using State = DiskSpelling::State;

TEST(CDiskSpeller, TellsExactCaseOnlyAndAbsentNamesPartByPart) {
    CTempFolder folder;
    ASSERT_TRUE(MakeFolder(folder.File("Html")));
    ASSERT_TRUE(MakeFolder(folder.File("Html/Dialogs")));
    folder.Write("ABOUTBOX.htm", "");
    folder.Write("Html/Dialogs/Options.htm", "");

    struct Case {
        const char* name;
        State state;
        std::string onDisk;
    };
    // Both separators are accepted, and a leading "." and doubled separators are dropped from the
    // spelling. One part that differs in case makes the whole name kCaseOnly. A file used as a
    // folder is absent, and so is a name with no parts, such as "" or "\\".
    const Case cases[] = {
        {"ABOUTBOX.htm", State::kExact, "ABOUTBOX.htm"},
        {"AboutBox.htm", State::kCaseOnly, "ABOUTBOX.htm"},
        {"aboutbox.HTM", State::kCaseOnly, "ABOUTBOX.htm"},
        {"Html/Dialogs/Options.htm", State::kExact, "Html/Dialogs/Options.htm"},
        {"Html\\Dialogs\\Options.htm", State::kExact, "Html/Dialogs/Options.htm"},
        {".\\Html\\\\Dialogs/Options.htm", State::kExact, "Html/Dialogs/Options.htm"},
        {"html\\dialogs\\options.htm", State::kCaseOnly, "Html/Dialogs/Options.htm"},
        {"Html\\DIALOGS\\Options.htm", State::kCaseOnly, "Html/Dialogs/Options.htm"},
        {"Html", State::kExact, "Html"},
        {"Html\\Missing.htm", State::kAbsent, ""},
        {"Other\\Options.htm", State::kAbsent, ""},
        {"ABOUTBOX.htm\\x.htm", State::kAbsent, ""},
        {"ABOUTBOX.html", State::kAbsent, ""},
        {"", State::kAbsent, ""},
        {"\\", State::kAbsent, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new speller for each case keeps the result apart from earlier lookups.
        const DiskSpelling spelling = CDiskSpeller(folder.Path()).Find(c.name);
        EXPECT_EQ(spelling.state, c.state);
        EXPECT_EQ(spelling.onDisk, c.onDisk);
        EXPECT_EQ(spelling.path,
                  c.onDisk.empty() ? "" : folder.File(WithSystemSeparators(c.onDisk)));
    }
}

TEST(CDiskSpeller, OfNamesThatDifferInLetterCaseOnlyTheFirstListedIsTaken) {
    // On such a file system the second Write would go to the first file, leaving a single name.
    if (FileSystemIgnoresCase()) {
        GTEST_SKIP() << "the file system holds no two names that differ in letter case only";
    }

    CTempFolder folder;
    folder.Write("notes.htm", "");
    folder.Write("Notes.htm", "");
    CDiskSpeller disk(folder.Path());
    // Neither name matches exactly. "Notes.htm" is expected although it was written second, so the
    // order of creation does not decide; in byte order 'N' comes before 'n'.
    EXPECT_EQ(disk.Find("NOTES.htm").onDisk, "Notes.htm");
    EXPECT_EQ(disk.Find("notes.htm").state, State::kExact);
    // "notes.htm" differs in the extension only, but closeness does not count, and the exact match
    // found just before changes nothing.
    EXPECT_EQ(disk.Find("notes.HTM").onDisk, "Notes.htm");
}

TEST(CDiskSpeller, ANameFromTheRootIsLookedUpThere) {
    CTempFolder folder;
    folder.Write("Page.htm", "");
    const std::string absolute = folder.File("Page.htm");
    // The speller's own folder plays no part for a name that starts at the root.
    const DiskSpelling exact = CDiskSpeller("/elsewhere/").Find(absolute);
    EXPECT_EQ(exact.state, State::kExact);
    EXPECT_EQ(exact.path, absolute);

    const DiskSpelling caseOnly = CDiskSpeller("/elsewhere/").Find(folder.File("PAGE.htm"));
    EXPECT_EQ(caseOnly.state, State::kCaseOnly);
    // For such a name the spelling is the full path, not just the part that was corrected.
    EXPECT_EQ(caseOnly.onDisk, WithSlashes(absolute));
}

TEST(CDiskSpeller, SpellsANameAsTheDiskDoesKeepingItsSeparators) {
    CTempFolder folder;
    ASSERT_TRUE(MakeFolder(folder.File("Html")));
    folder.Write("Html/Options.htm", "");
    folder.Write("ABOUTBOX.htm", "");
    CDiskSpeller disk(folder.Path());
    EXPECT_EQ(disk.SpellingOf("ABOUTBOX.htm"), "ABOUTBOX.htm");
    EXPECT_EQ(disk.SpellingOf("aboutbox.htm"), "ABOUTBOX.htm");
    // Only letters change: the backslash stays, where Find would give '/'.
    EXPECT_EQ(disk.SpellingOf("html\\options.htm"), "Html\\Options.htm");
    EXPECT_EQ(disk.SpellingOf("html/options.htm"), "Html/Options.htm");
    // A name that is not on disk comes back as it was given.
    EXPECT_EQ(disk.SpellingOf("gone.htm"), "gone.htm");

    EXPECT_TRUE(ExistsIgnoringCase(folder.File("AboutBox.HTM")));
    // The whole name has to match; "About" is only the beginning of ABOUTBOX.
    EXPECT_FALSE(ExistsIgnoringCase(folder.File("About.htm")));
}

}  // namespace
