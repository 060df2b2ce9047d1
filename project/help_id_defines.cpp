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

/// By the value alone: values are nearly all distinct in a section, and a number hashes for
/// far less than a name.
struct EntryKeyHash {
    std::size_t operator()(const EntryKey& key) const {
        return std::hash<std::uint64_t>()(key.second);
    }
};

using EntryKeys = std::unordered_set<EntryKey, EntryKeyHash>;

/// The keys of `entries` from index `from` on.
EntryKeys KeysOf(const std::vector<HelpIdEntry>& entries, std::size_t from) {
    EntryKeys keys;
    keys.reserve(entries.size() - from);
    for (std::size_t at = from; at < entries.size(); ++at) {
        keys.insert({entries[at].helpId, entries[at].value});
    }
    return keys;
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

SectionEntries HelpIdsOf(std::vector<ResourceSymbol> symbols) {
    SectionEntries entries;
    for (ResourceSymbol& symbol : symbols) {
        for (std::size_t section = 0; section < kHelpIdSectionCount; ++section) {
            const HelpIdSection& facts = kHelpIdSections[section];
            bool takes = false;
            for (std::string_view prefix : facts.prefixes) {
                takes = takes || (!prefix.empty() && symbol.name.starts_with(prefix));
            }
            if (takes) {
                // In place: a resource header of thousands of symbols would otherwise make each
                // name twice.
                symbol.name.insert(symbol.name.begin(), 'H');
                entries[section].push_back(
                    {std::move(symbol.name), symbol.value + facts.offset, symbol.line});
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
    layout.lineEnd = std::string(LineEndText(LineEndsOf(bytes)));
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
        const std::vector<HelpIdEntry>& given = wanted[section];
        // A header older than the resource header mostly lacks the symbols added last: the
        // entries both start with are in both sets, and only the rest is hashed.
        std::size_t common = 0;
        while (common < found.size() && common < given.size() &&
               found[common].value == given[common].value &&
               found[common].helpId == given[common].helpId) {
            ++common;
        }
        if (common == found.size() && common == given.size()) {
            continue;
        }
        const EntryKeys foundRest = KeysOf(found, common);
        const EntryKeys givenRest = KeysOf(given, common);
        // The entries of the common start that the rest of either side repeats.
        EntryKeys repeated;
        for (std::size_t at = 0; at < common; ++at) {
            const EntryKey key{found[at].helpId, found[at].value};
            if (foundRest.contains(key) || givenRest.contains(key)) {
                repeated.insert(key);
            }
        }
        const auto inFound = [&](const EntryKey& key) {
            return foundRest.contains(key) || repeated.contains(key);
        };
        const auto inGiven = [&](const EntryKey& key) {
            return givenRest.contains(key) || repeated.contains(key);
        };
        // A define with a wrong value is told once, as the value to change, not also as one
        // the resource header no longer gives; the defines of the common start are all right.
        std::vector<bool> told(found.size(), false);
        EntryKeys seen;
        for (std::size_t at = common; at < given.size(); ++at) {
            const HelpIdEntry& entry = given[at];
            const EntryKey key{entry.helpId, entry.value};
            if (inFound(key) || !seen.insert(key).second) {
                continue;
            }
            HelpIdDifference difference{Kind::kMissing, section,  entry.helpId,
                                        entry.value,    kNoValue, header.commentLines[section]};
            for (std::size_t other = common; other < found.size(); ++other) {
                if (!told[other] && found[other].helpId == entry.helpId &&
                    !inGiven({found[other].helpId, found[other].value})) {
                    told[other] = true;
                    difference.kind = Kind::kOtherValue;
                    difference.found = found[other].value;
                    difference.line = found[other].line;
                    break;
                }
            }
            differences.push_back(std::move(difference));
        }
        seen.clear();
        // The first value the resource header gives each help ID, made on the first define
        // that it does not give.
        std::unordered_map<std::string_view, std::uint64_t> givenValues;
        for (std::size_t at = common; at < found.size(); ++at) {
            const EntryKey key{found[at].helpId, found[at].value};
            if (told[at] || inGiven(key) || !seen.insert(key).second) {
                continue;
            }
            if (givenValues.empty()) {
                for (const HelpIdEntry& entry : given) {
                    givenValues.emplace(entry.helpId, entry.value);
                }
            }
            // A second define of a help ID that the resource header gives, with another value,
            // is a wrong value too: the help ID is not gone.
            HelpIdDifference difference{Kind::kExtra, section,         found[at].helpId,
                                        kNoValue,     found[at].value, found[at].line};
            const auto value = givenValues.find(found[at].helpId);
            if (value != givenValues.end()) {
                difference.kind = Kind::kOtherValue;
                difference.wanted = value->second;
            }
            differences.push_back(std::move(difference));
        }
    }
    return differences;
}
