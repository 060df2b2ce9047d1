/*
 * Checks that ChosenFileOf takes a path apart into its folder, its name up to the last dot and the
 * extension with that dot, next to the unchanged path.
 */
#include "dialog/chosen_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/path.h"

namespace {

TEST(ChosenFileTest, ThePathSplitsIntoFolderWithoutItsSeparatorNameAndExtension) {
    struct Case {
        const char* label;
        std::string path;
        std::string folder;
        std::string baseName;
        std::string extension;
    };
    // The platform's own separator, so that the same cases hold with either slash.
    const std::string s(1, kPathSeparator);
    const std::vector<Case> cases = {
        {"plain", s + "home" + s + "help" + s + "MyApp.hhp", s + "home" + s + "help", "MyApp",
         ".hhp"},
        // The root is only its separator, which it keeps.
        {"root", s + "MyApp.hhp", s, "MyApp", ".hhp"},
        {"two dots", s + "a b" + s + "my.app.hhp", s + "a b", "my.app", ".hhp"},
        {"no extension", s + "help" + s + "Site", s + "help", "Site", ""},
        {"a dot in the folder only", s + "help.d" + s + "Site", s + "help.d", "Site", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Compared as a whole, so one wrong part fails the case.
        EXPECT_EQ(ChosenFileOf(c.path), (ChosenFile{c.path, c.folder, c.baseName, c.extension}));
    }
}

}  // namespace
