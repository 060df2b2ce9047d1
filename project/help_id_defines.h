#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "project/resource_symbols.h"

/// One of the five sections of the help-ID header, one call of the help-map step each.
struct HelpIdSection {
    /// The English comment that heads it, trailing blank included.
    std::string_view comment;
    /// How every language's comment of it ends, trailing blanks aside.
    std::string_view commentEnd;
    /// The prefixes of the resource symbols it takes; "H" in front of the symbol makes the help
    /// ID (ID_ becomes HID_, IDM_ HIDM_).
    std::array<std::string_view, 2> prefixes;
    std::uint32_t offset;
};

inline constexpr std::size_t kHelpIdSectionCount = 5;

/// The sections in the order the build writes them.
inline constexpr std::array<HelpIdSection, kHelpIdSectionCount> kHelpIdSections = {{
    {"// Commands (ID_* and IDM_*) ", "IDM_*)", {"ID_", "IDM_"}, 0x10000},
    {"// Prompts (IDP_*) ", "(IDP_*)", {"IDP_", ""}, 0x30000},
    {"// Resources (IDR_*) ", "(IDR_*)", {"IDR_", ""}, 0x20000},
    {"// Dialogs (IDD_*) ", "(IDD_*)", {"IDD_", ""}, 0x20000},
    {"// Frame Controls (IDW_*) ", "(IDW_*)", {"IDW_", ""}, 0x50000},
}};

/// A value that no entry of a header can have: one whose value is no number.
inline constexpr std::uint64_t kNoValue = UINT64_MAX;

/// One help ID of a section.
struct HelpIdEntry {
    /// A view into the bytes it was read or made in, which whoever holds the entry keeps.
    std::string_view helpId;
    /// Its value, offset included; kNoValue for a header's entry whose value is no number.
    std::uint64_t value = 0;
    /// Where it stands, from 1: in the resource header for the entries it gives, in the
    /// help-ID header for those read from it.
    int line = 0;
    bool operator==(const HelpIdEntry&) const = default;
};

using SectionEntries = std::array<std::vector<HelpIdEntry>, kHelpIdSectionCount>;

/// Help IDs made from a resource header's symbols, with the bytes their names are in.
struct MadeHelpIds {
    SectionEntries entries;
    /// The help IDs one after another, which `entries` view. A block of its own, so that a move
    /// leaves it where it is; not copyable, as a copy's entries would view the original's.
    std::unique_ptr<char[]> names;
};

/// The help IDs that the resource header's `symbols` give, section by section in the symbols'
/// order, duplicates kept.
MadeHelpIds HelpIdsOf(const std::vector<ResourceSymbol>& symbols);

/// HelpIdsOf(ReadResourceSymbols(text)) for the resource header text `text` (ResourceText),
/// made in one pass without the list of symbols.
MadeHelpIds HelpIdsOfResourceText(std::string_view text);

/// "#define " + the help ID padded with blanks to 40 characters (a tab after a longer one) +
/// "0x" and the value in upper-case hex, without the line end.
std::string HelpIdEntryLine(const HelpIdEntry& entry);

/// A help-ID header cut where its entries are, so that a rewrite changes the entries only. Its
/// entries and its standard part are views into the bytes it was read from.
struct HeaderLayout {
    /// "\r\n" or "\n".
    std::string lineEnd;
    /// The bytes before the first section's comment: its first line.
    std::string start;
    /// Each section's comment line with its line end.
    std::array<std::string, kHelpIdSectionCount> comments;
    /// The number of each comment's line, from 1; 0 in a layout that no file holds.
    std::array<int, kHelpIdSectionCount> commentLines{};
    /// The lines that are no entries between each section's comment and the next one, in their
    /// order (the last section has none: what follows its entries is the standard part).
    std::array<std::string, kHelpIdSectionCount> separators;
    /// The bytes from the first line after the last section's entries that is no entry: MFC's
    /// standard help IDs, which are never written from anything but an existing header.
    std::string_view standardPart;
    SectionEntries entries;
};

/// Cuts the header `bytes` at its five sections, found by their comments in any language in
/// the order of kHelpIdSections; `layout` views `bytes`, which must outlive it. False when one
/// of them is not there in that order.
bool ReadHeaderLayout(std::string_view bytes, HeaderLayout& layout);

/// The layout of a header that does not exist yet: a blank first line, the English comments,
/// one blank line between sections, no standard part.
HeaderLayout NewHeaderLayout(std::string lineEnd);

/// The bytes of the header `layout` with the entries `entries` in place of its own.
std::string HeaderBytes(const HeaderLayout& layout, const SectionEntries& entries);

/// "0x" and `value` in upper-case hex.
std::string HexValue(std::uint64_t value);
