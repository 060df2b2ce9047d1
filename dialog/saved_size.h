#pragma once

#include <optional>

#include "dialog/main_dialog_view.h"

class CProfile;

/// The window's outer size that `profile` keeps in `section`, entries `entryBase` with "-cx"
/// and "-cy" after it; nothing when either entry is missing.
std::optional<WindowSize> SavedSize(const CProfile& profile, const char* section,
                                    const char* entryBase);
