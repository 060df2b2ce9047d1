// The file choosers' memory of the folder chosen last time, which both windows keep in the
// profile through ChooseRemembered.

#include "dialog/remembered_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/profile.h"
#include "testkit/temp_folder.h"

namespace {

// The order of the members matters: profile takes its path from folder, so folder must be built
// first and destroyed last.
class RememberedChoiceTest : public ::testing::Test {
protected:
    CTempFolder folder;
    CProfile profile{folder.File("Quillory.ini")};
};

TEST_F(RememberedChoiceTest, ChooserStartsInTheFolderOfItsOwnEntry) {
    ASSERT_TRUE(profile.WriteString("Last Settings", "HHP", folder.File("projects")));
    ASSERT_TRUE(profile.WriteString("Last Settings", "CSS", folder.File("styles")));
    // Tells a chooser that was never called from one that was given an empty start folder.
    std::string started = "(not run)";

    // Both entries share one section, so a lookup by section alone could give the HHP folder.
    // Returning no file is a cancel, which is enough here.
    ChooseRemembered(profile, "Last Settings", "CSS", [&started](const std::string& startFolder) {
        started = startFolder;
        return std::optional<std::string>();
    });

    EXPECT_EQ(started, folder.File("styles"));
}

TEST_F(RememberedChoiceTest, ConfirmedFileGivesItsPartsAndItsFolderForTheNextChoice) {
    // The test makes neither the folder Help nor App.hhp; the path is handled as text.
    const std::string path = folder.File("Help") + "/App.hhp";

    const std::optional<ChosenFile> chosen =
        ChooseRemembered(profile, "Last Settings", "HHP",
                         [&path](const std::string&) { return std::optional(path); });

    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, ChosenFileOf(path));
    EXPECT_EQ(profile.GetString("Last Settings", "HHP", "(none)"), chosen->folder);
    std::string started;
    // A second choice shows the round trip: the folder stored by the first must come back as the
    // start folder.
    ChooseRemembered(profile, "Last Settings", "HHP", [&started](const std::string& startFolder) {
        started = startFolder;
        return std::optional<std::string>();
    });
    EXPECT_EQ(started, chosen->folder);
}

TEST_F(RememberedChoiceTest, CancelLeavesTheKeptFolderAlone) {
    ASSERT_TRUE(profile.WriteString("Last Settings", "HHP", folder.File("projects")));

    const std::optional<ChosenFile> chosen =
        ChooseRemembered(profile, "Last Settings", "HHP",
                         [](const std::string&) { return std::optional<std::string>(); });

    EXPECT_FALSE(chosen.has_value());
    // The default "(none)" would show up here if a cancel had removed the entry.
    EXPECT_EQ(profile.GetString("Last Settings", "HHP", "(none)"), folder.File("projects"));
}

}  // namespace
