#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dialog/chosen_file.h"

class CProfile;

/// A window's file chooser: given the folder it starts in, the path the user confirmed, or
/// nothing when the user cancelled.
using FileChooser = std::function<std::optional<std::string>(const std::string& startFolder)>;

/// Runs `chooser` in the folder that `profile` keeps under `section` and `entry`, and keeps the
/// confirmed file's folder there for the next choice. Nothing when the user cancelled; the
/// profile is then unchanged. As with the platform's profile functions, a profile that cannot
/// be written is not told.
std::optional<ChosenFile> ChooseRemembered(CProfile& profile, const std::string& section,
                                           const std::string& entry, const FileChooser& chooser);
