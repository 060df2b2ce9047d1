/*
 * Wraps a file chooser so that each confirmed choice sets the folder where the next one starts.
 */
#include "dialog/remembered_choice.h"

#include "support/profile.h"

std::optional<ChosenFile> ChooseRemembered(CProfile& profile, const std::string& section,
                                           const std::string& entry, const FileChooser& chooser) {
    const std::optional<std::string> path = chooser(profile.GetString(section, entry, ""));
    if (!path) {
        return std::nullopt;
    }
    ChosenFile chosen = ChosenFileOf(*path);
    // Reached only after a confirmed choice, so a cancel keeps the old folder.
    profile.WriteString(section, entry, chosen.folder);
    return chosen;
}
