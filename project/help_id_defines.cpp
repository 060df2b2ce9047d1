#include "project/help_id_defines.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <unordered_set>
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

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsSectionComment(std::string_view line, const HelpIdSection& section) {
    if (!line.starts_with("//")) {
        return false;
    }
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
    // By hand: entries are most of a large header, and a search for one of a set of characters
    // costs a call a character.
    std::size_t nameEnd = 0;
    while (nameEnd < line.size() && !IsBlank(line[nameEnd])) {
        ++nameEnd;
    }
    if (nameEnd == 0) {
        return false;
    }
    entry.helpId.assign(line.data(), nameEnd);
    entry.value = kNoValue;
    std::size_t valueStart = nameEnd;
    while (valueStart < line.size() && IsBlank(line[valueStart])) {
        ++valueStart;
    }
    std::size_t valueEnd = line.size();
    while (valueEnd > valueStart && IsBlank(line[valueEnd - 1])) {
        --valueEnd;
    }
    std::string_view value = line.substr(valueStart, valueEnd - valueStart);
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

using EntryKey = std::pair<std::string_view, std::uint64_t>;

struct EntryKeyHash {
    std::size_t operator()(const EntryKey& key) const {
        return std::hash<std::string_view>()(key.first) ^ (std::hash<std::uint64_t>()(key.second) << 1);
    }
};

using EntryKeys = std::unordered_set<EntryKey, EntryKeyHash>;

EntryKeys KeysOf(const std::vector<HelpIdEntry>& entries) {
    EntryKeys keys;
    keys.reserve(entries.size());
    for (const HelpIdEntry& entry : entries) {
        keys.insert({entry.helpId, entry.value});
    }
    return keys;
}

/// Whether `a` and `b` hold the same help IDs and values in the same order: most sections of a
/// header that is up to date or nearly so, compared without sets.
bool SameInOrder(const std::vector<HelpIdEntry>& a, const std::vector<HelpIdEntry>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t at = 0; at < a.size(); ++at) {
        if (a[at].value != b[at].value || a[at].helpId != b[at].helpId) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string HexValue(std::uint64_t value) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string reversed;
    do {
        reversed += kDigits[value % 16];
        value /= 16;
    } while (value > 0);
    std::string hex("0x");
    hex.append(reversed.rbegin(), reversed.rend());
    return hex;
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

namespace {

void AppendEntryLine(std::string& bytes, const HelpIdEntry& entry) {
    bytes.append(kEntryStart).append(entry.helpId);
    if (entry.helpId.size() < kValueColumn) {
        bytes.append(kValueColumn - entry.helpId.size(), ' ');
    } else {
        bytes += '\t';
    }
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    bytes.append("0x");
    const std::size_t first = bytes.size();
    std::uint64_t value = entry.value;
    do {
        bytes += kDigits[value % 16];
        value /= 16;
    } while (value > 0);
    std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(first), bytes.end());
}

}  // namespace

std::string HelpIdEntryLine(const HelpIdEntry& entry) {
    std::string line;
    AppendEntryLine(line, entry);
    return line;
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
    // Entries follow a comment or a separator that ended the file without a line end.
    const auto ended = [&layout](std::string& kept) {
        if (!kept.empty() && !kept.ends_with('\n')) {
            kept += layout.lineEnd;
        }
    };
    ended(layout.start);
    for (std::size_t section = 0; section < kHelpIdSectionCount; ++section) {
        ended(layout.comments[section]);
        ended(layout.separators[section]);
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
    std::size_t size = layout.start.size() + layout.standardPart.size();
    for (std::size_t section = 0; section < kHelpIdSectionCount; ++section) {
        size += layout.comments[section].size() + layout.separators[section].size() +
                entries[section].size() * (kEntryStart.size() + kValueColumn + 12);
    }
    std::string bytes;
    bytes.reserve(size);
    bytes += layout.start;
    for (std::size_t section = 0; section < kHelpIdSectionCount; ++section) {
        bytes += layout.comments[section];
        for (const HelpIdEntry& entry : entries[section]) {
            AppendEntryLine(bytes, entry);
            bytes += layout.lineEnd;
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
        if (SameInOrder(found, wanted[section])) {
            continue;
        }
        const EntryKeys foundKeys = KeysOf(found);
        const EntryKeys wantedKeys = KeysOf(wanted[section]);
        // The first value the resource header gives each help ID.
        std::unordered_map<std::string_view, std::uint64_t> wantedValues;
        for (const HelpIdEntry& entry : wanted[section]) {
            wantedValues.emplace(entry.helpId, entry.value);
        }
        // The header's defines of each help ID, in order.
        std::unordered_map<std::string_view, std::vector<std::size_t>> foundAt;
        for (std::size_t at = 0; at < found.size(); ++at) {
            foundAt[found[at].helpId].push_back(at);
        }
        // A define with a wrong value is told once, as the value to change, not also as one
        // the resource header no longer gives.
        std::vector<bool> told(found.size(), false);
        EntryKeys seen;
        for (const HelpIdEntry& entry : wanted[section]) {
            const EntryKey key{entry.helpId, entry.value};
            if (foundKeys.contains(key) || !seen.insert(key).second) {
                continue;
            }
            HelpIdDifference difference{Kind::kMissing, section,  entry.helpId,
                                        entry.value,    kNoValue, header.commentLines[section]};
            const auto defines = foundAt.find(entry.helpId);
            for (const std::size_t at :
                 defines == foundAt.end() ? std::vector<std::size_t>() : defines->second) {
                if (!told[at] && !wantedKeys.contains({found[at].helpId, found[at].value})) {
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
            const auto given = wantedValues.find(found[at].helpId);
            if (given != wantedValues.end()) {
                difference.kind = Kind::kOtherValue;
                difference.wanted = given->second;
            }
            differences.push_back(std::move(difference));
        }
    }
    return differences;
}
