/*
 * Checks how a help ID such as HIDD_ABOUTBOX finds its page. The lookup tries the page named after
 * the ID in the project folder, then the page of its alias, then a page of its name below a
 * sub-folder. Aliases and sub-folder pages are handed over through callbacks, which shows how far
 * a lookup went. The other tests call the sub-folder search directly and compare pages with the
 * [FILES] and [ALIAS] entries of a parsed project.
 */
#include "project/help_id_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/fake_disk.h"

namespace {

using Lines = std::vector<std::string>;

TEST(HelpIdPage, ThePageNamedAfterTheHelpIdElseTheOneItsAliasNamesElseOneInASubFolder) {
    struct Case {
        const char* label;
        Lines aliasLines;
        // Kept apart from subFolders: an alias into a sub-folder needs its page in this list, as
        // Html/About.htm is.
        Lines disk;
        /// The pages below the sub-folders, '/' between their parts.
        Lines subFolders;
        // Empty where no page is found. The spelling follows the source: ABOUTBOX.htm is built
        // from the help ID though the disk has AboutBox.htm, while a sub-folder page keeps its
        // letters and gets '\' for '/'.
        std::string page;
        bool aliasesAsked;
        bool subFoldersAsked;
    };
    // The target App.chm::/html\about.htm#top loses the own compiled file and the anchor, which
    // leaves html\about.htm; Other.chm::/about.htm is passed over although about.htm is on the
    // disk. Of two alias lines for one ID, Gone.htm is tried, and its absence leads on to the
    // sub-folders, not to the second line. There ABOUTBOX.htm and HIDD_ABOUTBOX.htm both fit in
    // any letter case, but two fitting pages give none.
    const Case cases[] = {
        {"the page named after the help ID",
         {"HIDD_ABOUTBOX = HID_APP_ABOUT.htm"},
         {"ABOUTBOX.htm", "HID_APP_ABOUT.htm"},
         {"html/ABOUTBOX.htm"},
         "ABOUTBOX.htm",
         false,
         false},
        {"in another letter case, as Windows finds it",
         {},
         {"AboutBox.htm"},
         {},
         "ABOUTBOX.htm",
         false,
         false},
        {"the wizard's alias",
         {"HIDD_ABOUTBOX\t=\tHID_APP_ABOUT.htm"},
         {"HID_APP_ABOUT.htm"},
         {"html/hidd_aboutbox.htm"},
         "HID_APP_ABOUT.htm",
         true,
         false},
        {"the help ID of the alias in other letters",
         {"hidd_AboutBox = HID_APP_ABOUT.htm"},
         {"HID_APP_ABOUT.htm"},
         {},
         "HID_APP_ABOUT.htm",
         true,
         false},
        {"in a sub-folder, with an anchor and the own compiled file",
         {"HIDD_ABOUTBOX = App.chm::/html\\about.htm#top"},
         {"Html/About.htm"},
         {},
         "html\\about.htm",
         true,
         false},
        {"the first alias line counts",
         {"HIDD_ABOUTBOX = Gone.htm", "HIDD_ABOUTBOX = HID_APP_ABOUT.htm"},
         {"HID_APP_ABOUT.htm"},
         {},
         "",
         true,
         true},
        {"an alias into another compiled file",
         {"HIDD_ABOUTBOX = Other.chm::/about.htm"},
         {"about.htm"},
         {},
         "",
         true,
         true},
        {"neither", {"HIDD_MAIN = MAIN.htm"}, {"MAIN.htm"}, {"html/MAIN.htm"}, "", true, true},
        {"no alias line: the page named after it in a sub-folder, with '\\' as the workshop "
         "writes it",
         {},
         {},
         {"html/AboutBox.htm"},
         "html\\AboutBox.htm",
         true,
         true},
        {"named as the wizard names it, after the whole help ID",
         {},
         {},
         {"html/hidd_aboutbox.htm", "html/hidd_options.htm"},
         "html\\hidd_aboutbox.htm",
         true,
         true},
        {"at any depth",
         {},
         {},
         {"help/html/Dialogs/ABOUTBOX.HTM"},
         "help\\html\\Dialogs\\ABOUTBOX.HTM",
         true,
         true},
        {"an alias whose page is gone",
         {"HIDD_ABOUTBOX = about_old.htm"},
         {},
         {"html/hidd_aboutbox.htm"},
         "html\\hidd_aboutbox.htm",
         true,
         true},
        {"two pages of its name: which one is meant is the user's to say",
         {},
         {},
         {"html/ABOUTBOX.htm", "old/ABOUTBOX.htm"},
         "",
         true,
         true},
        {"one page of each name",
         {},
         {},
         {"html/ABOUTBOX.htm", "html/HIDD_ABOUTBOX.htm"},
         "",
         true,
         true},
        {"two names that differ in letter case only",
         {},
         {},
         {"html/hidd_aboutbox.htm", "html/HIDD_AboutBox.htm"},
         "",
         true,
         true},
        {"a folder whose name holds a '\\', which no project file could name",
         {},
         {},
         {"odd\\name/ABOUTBOX.htm"},
         "",
         true,
         true},
        {"only the names of the help ID count",
         {},
         {},
         {"html/about.htm", "html/ABOUTBOX.html", "html/xABOUTBOX.htm", "ABOUTBOX.htm/x.htm"},
         "",
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProjectEntries entries;
        ParseAliasLines(c.aliasLines, "App.hhp", entries);
        // Set before the aliases are built: a target that starts with App.chm:: counts as a page
        // of this project only when the compiled file's name is known.
        entries.compiledFile = "App.chm";
        const PageAliases aliases = PageAliasesOf(entries);
        const SubFolderPages subFolders = SubFolderPagesFrom(c.subFolders);
        bool aliasesAsked = false;
        bool subFoldersAsked = false;
        const std::string page = HelpIdPage(
            "HIDD_ABOUTBOX", FakeDisk(c.disk),
            [&]() -> const PageAliases& {
                // The lambda states a reference as its return type, since a deduced type would
                // return a copy.
                aliasesAsked = true;
                return aliases;
            },
            [&]() -> const SubFolderPages& {
                subFoldersAsked = true;
                return subFolders;
            });
        EXPECT_EQ(page, c.page);
        // The page alone cannot tell whether a later source was read and then ignored; the flags
        // can. Both stay false in the first row, although its alias page is on the disk as well.
        EXPECT_EQ(aliasesAsked, c.aliasesAsked);
        EXPECT_EQ(subFoldersAsked, c.subFoldersAsked);
    }
}

TEST(HelpIdPage, AHelpIdHoldingASeparatorHasNoPageInASubFolder) {
    // Its page name would lie in a folder of the name, not in the project folder.
    const SubFolderPages pages = SubFolderPagesFrom({"html/a/b.htm"});
    EXPECT_EQ(SubFolderPage("HIDD_a/b", pages), "");
    EXPECT_EQ(SubFolderPage("HIDD_a\\b", pages), "");
    // The same list does answer for a plain name: b.htm fits HIDD_B in another letter case, so the
    // empty results above come from the separator and not from a missing page.
    EXPECT_EQ(SubFolderPage("HIDD_B", pages), "html\\a\\b.htm");
}

TEST(HelpIdPage, WhatTheProjectFileHoldsOfAPageComparedAsTheCompilerComparesNames) {
    const Lines project = {"[OPTIONS]",
                           "Compiled file=App.chm",
                           "[FILES]",
                           "HTML/Hidd_Options.htm",
                           "./html\\print.htm",
                           "[ALIAS]",
                           "hidd_options = html\\hidd_options.htm",
                           "HIDD_PRINT = App.chm::/HTML/Print.htm#top",
                           "HIDD_FIND = html\\find_old.htm",
                           "HIDD_FIND = html\\find.htm",
                           "HIDD_EXPORT = Other.chm::/html/export.htm"};
    const CPageRegistrations registrations(ParseProjectLines(project, "App.hhp"));
    struct Case {
        const char* helpId;
        const char* page;
        // Letter case and the kind of slash do not matter, nor does a leading ./ in the entry:
        // ./html\print.htm lists html\print.htm.
        bool inFiles;
        // True for the page that the ID's first alias line names: HIDD_FIND is aliased to
        // find_old.htm, not to find.htm of its second line. A target in Other.chm does not count.
        bool aliased;
        /// Whether the page is the help ID's page in a sub-folder, as the rows name it.
        bool subFolderPage;
    };
    const Case cases[] = {
        {"HIDD_OPTIONS", "html\\hidd_options.htm", true, true, false},
        {"HIDD_PRINT", "html\\print.htm", true, true, false},
        {"HIDD_FIND", "html\\find.htm", false, false, true},
        {"HIDD_FIND", "html\\find_old.htm", false, true, false},
        {"HIDD_EXPORT", "html\\export.htm", false, false, true},
        {"HIDD_SETUP", "html\\hidd_setup.htm", false, false, true},
        {"HIDD_SETUP", "SETUP.htm", false, false, false},
        {"HIDD_SETUP", "html\\..\\other.htm", false, false, true},
        {"HIDD_SETUP", "./SETUP.htm", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.helpId) + " " + c.page);
        const PageRegistration registration = registrations.Of(c.helpId, c.page);
        EXPECT_EQ(registration.inFiles, c.inFiles);
        EXPECT_EQ(registration.aliased, c.aliased);
        // An aliased page is not taken for a sub-folder page even when it lies in html. Otherwise
        // the text of the path decides: html\..\other.htm has a folder part and counts, while the
        // ./ of ./SETUP.htm does not.
        EXPECT_EQ(IsSubFolderPage(c.helpId, c.page, registration), c.subFolderPage);
    }
}

}  // namespace
