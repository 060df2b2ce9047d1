/*
 * Reads a window size back from two profile integers, both needed for a result.
 */
#include "dialog/saved_size.h"

#include <string>

#include "support/profile.h"

std::optional<WindowSize> SavedSize(const CProfile& profile, const char* section,
                                    const char* entryBase) {
    const std::string base(entryBase);
    const int width = profile.GetInt(section, base + "-cx", -1);
    const int height = profile.GetInt(section, base + "-cy", -1);
    // A stored -1 reads the same as a missing entry.
    if (width == -1 || height == -1) {
        return std::nullopt;
    }
    return WindowSize{width, height};
}
