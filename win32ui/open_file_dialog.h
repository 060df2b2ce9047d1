#pragma once

#include <windows.h>

#include <optional>
#include <string>

/// The system's open dialog over `owner`, starting in `startFolder` (UTF-8; the system's choice
/// when empty), showing the files of `filter` (in the Qt form "Name (*.ext)") and adding
/// `defaultExtension` (without its dot) to a name typed without one. A name that does not exist
/// yet may be typed, as the original dialog allowed. The confirmed path in UTF-8, or nothing
/// for a cancel.
std::optional<std::string> RunOpenFileDialog(HWND owner, const std::string& startFolder,
                                             const std::string& filter,
                                             const std::string& defaultExtension);
