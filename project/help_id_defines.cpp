#include "project/help_id_defines.h"

#include <charconv>
#include <set>
#include <utility>

#include "project/line_ends.h"

namespace {

constexpr std::string_view kEntryStart = "#define ";
/// Where the build puts an entry's value when the help ID is shorter.
constexpr std::size_t kValueColumn = 40;
constexpr std::string_view kBlanks = " \t";

/// The lines of `bytes`, each with its line end.
std::vector<std::string_view> RawLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(start, next - start));
        start = next;
    }
    return lines;
}

std::string_view WithoutLineEnd(std::string_view line) {
    if (line.ends_with('\n')) {
        line.remove_suffix(1);
    }
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

bool IsSectionComment(std::string_view line, const HelpIdSection& section) {
    line = WithoutLineEnd(line);
    line = line.substr(0, line.find_last_not_of(kBlanks) + 1);
    return line.starts_with("//") && line.ends_with(section.commentEnd);
}

/// The help ID and value of an entry line; false for a line that is no entry.
bool ReadEntry(std::string_view line, HelpIdEntry& entry) {
    line = WithoutLineEnd(line);
    if (!line.starts_with(kEntryStart)) {
        return false;
    }
    line.remove_prefix(kEntryStart.size());
    const std::size_t nameEnd = line.find_first_of(kBlanks);
    if (nameEnd == 0) {
        return false;
    }
    entry.helpId = std::string(line.substr(0, nameEnd));
    entry.value = kNoValue;
    if (nameEnd == std::string_view::npos) {
        return true;
    }
    std::string_view value = line.substr(nameEnd);
    value = value.substr(std::min(value.size(), value.find_first_not_of(kBlanks)));
    value = value.substr(0, value.find_last_not_of(kBlanks) + 1);
    int base = 10;
    if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
        value.remove_prefix(2);
        base = 16;
    }
    std::uint64_t number = 0;
    const auto [end, error] =
        std::from_chars(value.data(), value.data() + value.size(), number, base);
    if (!value.empty() && error == std::errc() && end == value.data() + value.size()) {
        entry.value = number;
    }
    return true;
}

using EntryKey = std::pair<std::string, std::uint64_t>;

std::set<EntryKey> KeysOf(const std::vector<HelpIdEntry>& entries) {
    std::set<EntryKey> keys;
    for (const HelpIdEntry& entry : entries) {
        keys.insert({entry.helpId, entry.value});
    }
    return keys;
}

}  // namespace

std::string HexValue(std::uint64_t value) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string hex;
    do {
        hex.insert(hex.begin(), kDigits[value % 16]);
        value /= 16;
    } while (value > 0);
    return "0x" + hex;
}

SectionEntries HelpIdsOf(const std::vector<ResourceSymbol>& symbols) {
    SectionEntries entries;
    for (const ResourceSymbol& symbol : symbols) {
        for (std::size_t section = 0; section < kHelpIdSectionCount; ++section) {
            const HelpIdSection& facts = kHelpIdSections[section];
            bool takes = false;
            for (std::string_view prefix : facts.prefixes) {
                takes = takes || (!prefix.empty() && symbol.name.starts_with(prefix));
            }
            if (takes) {
                entries[section].push_back(
                    {"H" + symbol.name, symbol.value + facts.offset, symbol.line});
                break;
            }
        }
    }
    return entries;
}

std::string HelpIdEntryLine(const HelpIdEntry& entry) {
    std::string line(kEntryStart);
    line += entry.helpId;
    if (entry.helpId.size() < kValueColumn) {
        line.append(kValueColumn - entry.helpId.size(), ' ');
    } else {
        line += '\t';
    }
    return line + HexValue(entry.value);
}

bool ReadHeaderLayout(std::string_view bytes, HeaderLayout& layout) {
    const std::vector<std::string_view> lines = RawLines(bytes);
    layout = HeaderLayout();
    layout.lineEnd = LineEndOf(bytes);
    std::size_t line = 0;
    while (line < lines.size() && !IsSectionComment(lines[line], kHelpIdSections[0])) {
        layout.start += lines[line++];
    }
    for (std::size_t section = 0; section < kHelpIdSectionCount; ++section) {
        if (line == lines.size()) {
            return false;
        }
        layout.comments[section] = std::string(lines[line]);
        layout.commentLines[section] = static_cast<int>(line) + 1;
        ++line;
        const bool last = section + 1 == kHelpIdSectionCount;
        for (; line < lines.size(); ++line) {
            if (!last && IsSectionComment(lines[line], kHelpIdSections[section + 1])) {
                break;
            }
            HelpIdEntry entry;
            if (ReadEntry(lines[line], entry)) {
                entry.line = static_cast<int>(line) + 1;
                layout.entries[section].push_back(std::move(entry));
            } else if (last) {
                break;
            } else {
                layout.separators[section] += lines[line];
            }
        }
    }
    for (; line < lines.size(); ++line) {
        layout.standardPart += lines[line];
    }
    return true;
}

HeaderLayout NewHeaderLayout(std::string lineEnd) {
    HeaderLayout layout;
    layout.start = " " + lineEnd;
    for (std::size_t section = 0; section < kHelpIdSectionCount; ++section) {
        layout.comments[section] = std::string(kHelpIdSections[section].comment) + lineEnd;
        if (section + 1 < kHelpIdSectionCount) {
            layout.separators[section] = " " + lineEnd;
        }
    }
    layout.lineEnd = std::move(lineEnd);
    return layout;
}

std::string HeaderBytes(const HeaderLayout& layout, const SectionEntries& entries) {
    std::string bytes = layout.start;
    for (std::size_t section = 0; section < kHelpIdSectionCount; ++section) {
        bytes += layout.comments[section];
        for (const HelpIdEntry& entry : entries[section]) {
            bytes.append(HelpIdEntryLine(entry)).append(layout.lineEnd);
        }
        bytes += layout.separators[section];
    }
    return bytes + layout.standardPart;
}

std::vector<HelpIdDifference> CompareHelpIds(const HeaderLayout& header,
                                             const SectionEntries& wanted) {
    using Kind = HelpIdDifference::Kind;
    std::vector<HelpIdDifference> differences;
    for (std::size_t section = 0; section < kHelpIdSectionCount; ++section) {
        const std::vector<HelpIdEntry>& found = header.entries[section];
        const std::set<EntryKey> foundKeys = KeysOf(found);
        const std::set<EntryKey> wantedKeys = KeysOf(wanted[section]);
        // A define with a wrong value is told once, as the value to change, not also as one
        // the resource header no longer gives.
        std::vector<bool> told(found.size(), false);
        std::set<EntryKey> seen;
        for (const HelpIdEntry& entry : wanted[section]) {
            const EntryKey key{entry.helpId, entry.value};
            if (foundKeys.contains(key) || !seen.insert(key).second) {
                continue;
            }
            HelpIdDifference difference{Kind::kMissing, section,  entry.helpId,
                                        entry.value,    kNoValue, header.commentLines[section]};
            for (std::size_t at = 0; at < found.size(); ++at) {
                if (!told[at] && found[at].helpId == entry.helpId &&
                    !wantedKeys.contains({found[at].helpId, found[at].value})) {
                    told[at] = true;
                    difference.kind = Kind::kOtherValue;
                    difference.found = found[at].value;
                    difference.line = found[at].line;
                    break;
                }
            }
            differences.push_back(std::move(difference));
        }
        seen.clear();
        for (std::size_t at = 0; at < found.size(); ++at) {
            const EntryKey key{found[at].helpId, found[at].value};
            if (told[at] || wantedKeys.contains(key) || !seen.insert(key).second) {
                continue;
            }
            // A second define of a help ID that the resource header gives, with another value,
            // is a wrong value too: the help ID is not gone.
            HelpIdDifference difference{Kind::kExtra, section,         found[at].helpId,
                                        kNoValue,     found[at].value, found[at].line};
            for (const HelpIdEntry& entry : wanted[section]) {
                if (entry.helpId == found[at].helpId) {
                    difference.kind = Kind::kOtherValue;
                    difference.wanted = entry.value;
                    break;
                }
            }
            differences.push_back(std::move(difference));
        }
    }
    return differences;
}
