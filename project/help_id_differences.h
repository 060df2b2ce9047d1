#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "project/help_id_defines.h"

/// How a help ID of the header differs from what the resource header gives.
struct HelpIdDifference {
    enum class Kind {
        kMissing,     ///< the resource header gives it; the header lacks it
        kOtherValue,  ///< the header gives it another value
        kExtra,       ///< the header gives it; the resource header no longer does
    };
    Kind kind = Kind::kMissing;
    std::size_t section = 0;
    std::string helpId;
    /// The value the resource header gives (kNoValue for kExtra).
    std::uint64_t wanted = kNoValue;
    /// The value the header gives (kNoValue for kMissing).
    std::uint64_t found = kNoValue;
    /// The header's line that should change: the define's, or for one it lacks, the comment of
    /// its section.
    int line = 0;
    bool operator==(const HelpIdDifference&) const = default;
};

/// Compares each section of `header` with `wanted` as sets of (help ID, value), in the order
/// of the sections, the wanted help IDs first, then those the header has over.
std::vector<HelpIdDifference> CompareHelpIds(const HeaderLayout& header,
                                             const SectionEntries& wanted);
