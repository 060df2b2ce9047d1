// The window's size as the profile keeps it for the next start.

#include "dialog/saved_size.h"

#include <gtest/gtest.h>

#include "support/profile.h"
#include "testkit/temp_folder.h"

namespace {

TEST(SavedSizeTest, BothEntriesGiveTheSizeAndAMissingOneGivesNone) {
    struct Case {
        const char* name;
        const char* width;  ///< nullptr: the entry is missing
        const char* height;
        std::optional<WindowSize> expected;
    };
    const Case cases[] = {
        {"both", "800", "600", WindowSize{800, 600}},
        {"no width", nullptr, "600", std::nullopt},
        {"no height", "800", nullptr, std::nullopt},
        {"neither", nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so that an entry written for one case is not found in the
        // next.
        CTempFolder folder;
        CProfile profile(folder.File("Quillory.ini"));
        if (c.width != nullptr) {
            ASSERT_TRUE(profile.WriteString("Dialog", "DSize-cx", c.width));
        }
        if (c.height != nullptr) {
            ASSERT_TRUE(profile.WriteString("Dialog", "DSize-cy", c.height));
        }
        const std::optional<WindowSize> size = SavedSize(profile, "Dialog", "DSize");
        // A mismatch ends the test here, so the block below reads c.expected only when it holds a
        // value. For "no width" both are empty and the block is skipped.
        ASSERT_EQ(size.has_value(), c.expected.has_value());
        if (size) {
            // Width and height are compared apart, so that 800 and 600 exchanged would show.
            EXPECT_EQ(size->width, c.expected->width);
            EXPECT_EQ(size->height, c.expected->height);
        }
    }
}

}  // namespace
