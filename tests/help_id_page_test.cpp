/*
 * Checks how the page of a help ID is chosen: first the page named after the ID without its
 * "HIDD_" prefix, then the one its alias names, otherwise an empty name. Each case parses its
 * alias lines, sets up a fake disk, and passes a callback that hands over the aliases and notes
 * that it was called.
 */
#include "project/help_id_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/fake_disk.h"

namespace {

using Lines = std::vector<std::string>;

TEST(HelpIdPage, ThePageNamedAfterTheHelpIdElseTheOneItsAliasNames) {
    struct Case {
        const char* label;
        Lines aliasLines;
        Lines disk;
        // The name is spelled as the ID or the alias spells it, not as the disk does:
        // "AboutBox.htm" on the disk still gives "ABOUTBOX.htm".
        std::string page;
        // False when the page named after the ID exists, since the aliases are then not needed.
        bool aliasesAsked;
    };
    const Case cases[] = {
        {"the page named after the help ID",
         {"HIDD_ABOUTBOX = HID_APP_ABOUT.htm"},
         {"ABOUTBOX.htm", "HID_APP_ABOUT.htm"},
         "ABOUTBOX.htm",
         false},
        {"in another letter case, as Windows finds it",
         {},
         {"AboutBox.htm"},
         "ABOUTBOX.htm",
         false},
        {"the wizard's alias",
         {"HIDD_ABOUTBOX\t=\tHID_APP_ABOUT.htm"},
         {"HID_APP_ABOUT.htm"},
         "HID_APP_ABOUT.htm",
         true},
        {"the help ID of the alias in other letters",
         {"hidd_AboutBox = HID_APP_ABOUT.htm"},
         {"HID_APP_ABOUT.htm"},
         "HID_APP_ABOUT.htm",
         true},
        {"in a sub-folder, with an anchor and the own compiled file",
         {"HIDD_ABOUTBOX = App.chm::/html\\about.htm#top"},
         {"Html/About.htm"},
         "html\\about.htm",
         true},
        {"the first alias line counts",
         {"HIDD_ABOUTBOX = Gone.htm", "HIDD_ABOUTBOX = HID_APP_ABOUT.htm"},
         {"HID_APP_ABOUT.htm"},
         "",
         true},
        {"an alias into another compiled file",
         {"HIDD_ABOUTBOX = Other.chm::/about.htm"},
         {"about.htm"},
         "",
         true},
        {"neither", {"HIDD_MAIN = MAIN.htm"}, {"MAIN.htm"}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProjectEntries entries;
        ParseAliasLines(c.aliasLines, "App.hhp", entries);
        // Must be set before the aliases are made: it tells "App.chm::/" as the project's own file
        // from "Other.chm::/", whose pages do not count.
        entries.compiledFile = "App.chm";
        const PageAliases aliases = PageAliasesOf(entries);
        bool asked = false;
        const std::string page =
            HelpIdPage("HIDD_ABOUTBOX", FakeDisk(c.disk), [&]() -> const PageAliases& {
                asked = true;
                return aliases;
            });
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(asked, c.aliasesAsked);
    }
}

}  // namespace
