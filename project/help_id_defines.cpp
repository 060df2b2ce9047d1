#include "project/help_id_defines.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <utility>

#include "project/define_line_scan.h"
#include "project/line_ends.h"

namespace {

constexpr std::string_view kEntryStart = "#define ";
/// Where the build puts an entry's value when the help ID is shorter.
constexpr std::size_t kValueColumn = 40;
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
/// The most characters "0x" and the hex digits of a value take.
constexpr std::size_t kLongestValue = 2 + 16;

/// The lines of some bytes one after another, each with its line end, without a list of them:
/// a large header is read in one pass.
class CRawLines {
public:
    explicit CRawLines(std::string_view bytes) : bytes_(bytes) { FindEnd(); }

    bool AtEnd() const { return start_ == bytes_.size(); }
    /// The current line with its line end.
    std::string_view Line() const { return bytes_.substr(start_, next_ - start_); }
    /// The current line's number, from 1.
    int Number() const { return number_; }
    /// Where the current line starts in the bytes.
    std::size_t Offset() const { return start_; }

    void Next() {
        start_ = next_;
        ++number_;
        FindEnd();
    }

private:
    void FindEnd() {
        const std::size_t end = bytes_.find('\n', start_);
        next_ = end == std::string_view::npos ? bytes_.size() : end + 1;
    }

    std::string_view bytes_;
    std::size_t start_ = 0;
    std::size_t next_ = 0;
    int number_ = 1;
};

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
    if (!line.starts_with("//")) {
        return false;
    }
    line = WithoutLineEnd(line);
    line = line.substr(0, line.find_last_not_of(kBlanks) + 1);
    return line.starts_with("//") && line.ends_with(section.commentEnd);
}

/// The number `value` spells in decimal or with "0x"; kNoValue for anything else.
std::uint64_t EntryValue(std::string_view value) {
    int base = 10;
    if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
        value.remove_prefix(2);
        base = 16;
    }
    std::uint64_t number = 0;
    const auto [end, error] =
        std::from_chars(value.data(), value.data() + value.size(), number, base);
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
        return kNoValue;
    }
    return number;
}

/// The help ID and value of an entry line; false for a line that is no entry.
bool ReadEntry(std::string_view line, HelpIdEntry& entry) {
    line = WithoutLineEnd(line);
    if (!line.starts_with(kEntryStart)) {
        return false;
    }
    line.remove_prefix(kEntryStart.size());
    const std::size_t nameEnd = FindBlank(line, 0);
    if (nameEnd == 0) {
        return false;
    }
    entry.helpId = line.substr(0, nameEnd);
    const std::string_view value = line.substr(SkipBlanks(line, nameEnd));
    entry.value = EntryValue(value.substr(0, TrailingBlanksStart(value)));
    return true;
}

/// The section whose prefix `name` starts with; kHelpIdSectionCount for none.
std::size_t SectionOf(std::string_view name) {
    // Every prefix starts so; most symbols of a resource header that do not are controls' and
    // strings' (IDC_, IDS_), which the look-ups below refuse at their third character.
    if (!name.starts_with("ID")) {
        return kHelpIdSectionCount;
    }
    for (std::size_t section = 0; section < kHelpIdSectionCount; ++section) {
        for (std::string_view prefix : kHelpIdSections[section].prefixes) {
            if (!prefix.empty() && name.starts_with(prefix)) {
                return section;
            }
        }
    }
    return kHelpIdSectionCount;
}

/// How many hex digits `value` takes, without zeros in front.
std::size_t HexDigitCount(std::uint64_t value) {
    return std::max<std::size_t>(1, (static_cast<std::size_t>(std::bit_width(value)) + 3) / 4);
}

/// "0x" and the upper-case hex digits of `value`, written at `out`; where they end.
char* WriteHexValue(std::uint64_t value, char* out) {
    *out++ = '0';
    *out++ = 'x';
    char* const end = out + HexDigitCount(value);
    for (char* digit = end; digit != out; value /= 16) {
        *--digit = kHexDigits[value % 16];
    }
    return end;
}

/// The most bytes the entry line of `entry` takes, its line end aside.
std::size_t LongestEntryLine(const HelpIdEntry& entry) {
    return kEntryStart.size() + std::max(entry.helpId.size(), kValueColumn) + 1 + kLongestValue;
}

/// Writes the entry line of `entry` at `out`, where room for LongestEntryLine holds blanks
/// already, so that the padding is there; where it ends.
char* WriteEntryLine(const HelpIdEntry& entry, char* out) {
    out = std::copy(kEntryStart.begin(), kEntryStart.end(), out);
    out = std::copy(entry.helpId.begin(), entry.helpId.end(), out);
    if (entry.helpId.size() < kValueColumn) {
        out += kValueColumn - entry.helpId.size();
    } else {
        *out++ = '\t';
    }
    return WriteHexValue(entry.value, out);
}

/// Writes `text` at `out`; where it ends.
char* WriteText(std::string_view text, char* out) {
    return std::copy(text.begin(), text.end(), out);
}

}  // namespace

std::string HexValue(std::uint64_t value) {
    std::string hex(2 + HexDigitCount(value), '\0');
    WriteHexValue(value, hex.data());
    return hex;
}

namespace {

/// Help IDs made one symbol at a time, their names written into one block made before any
/// entry views it.
class CHelpIdMaker {
public:
    /// `most`: at least the bytes of all the symbols' names and one more for each.
    explicit CHelpIdMaker(std::size_t most) {
        made_.names = std::make_unique_for_overwrite<char[]>(most);
        next_ = made_.names.get();
    }

    void Take(const ResourceSymbol& symbol) {
        const std::size_t section = SectionOf(symbol.name);
        if (section == kHelpIdSectionCount) {
            return;
        }
        // The prefix rule is a plain "H" in front, in the letter case written.
        const std::string_view helpId(next_, symbol.name.size() + 1);
        *next_ = 'H';
        next_ = std::copy(symbol.name.begin(), symbol.name.end(), next_ + 1);
        made_.entries[section].push_back(
            {helpId, symbol.value + kHelpIdSections[section].offset, symbol.line});
    }

    MadeHelpIds Made() { return std::move(made_); }

private:
    MadeHelpIds made_;
    char* next_ = nullptr;
};

}  // namespace

MadeHelpIds HelpIdsOf(const std::vector<ResourceSymbol>& symbols) {
    std::size_t most = 0;
    for (const ResourceSymbol& symbol : symbols) {
        most += symbol.name.size() + 1;
    }
    CHelpIdMaker maker(most);
    for (const ResourceSymbol& symbol : symbols) {
        maker.Take(symbol);
    }
    return maker.Made();
}

MadeHelpIds HelpIdsOfResourceText(std::string_view text) {
    // A name and its "H" take fewer bytes than the line that defines it.
    CHelpIdMaker maker(text.size());
    ForEachResourceSymbol(text, [&maker](const ResourceSymbol& symbol) { maker.Take(symbol); });
    return maker.Made();
}

std::string HelpIdEntryLine(const HelpIdEntry& entry) {
    std::string line(LongestEntryLine(entry), ' ');
    line.resize(static_cast<std::size_t>(WriteEntryLine(entry, line.data()) - line.data()));
    return line;
}

namespace {

/// Reads the lines of one section after its comment into `layout`, up to the next section's
/// comment, or for the last one up to its first line that is no entry.
void ReadSectionBody(CRawLines& lines, std::size_t section, HeaderLayout& layout) {
    const bool last = section + 1 == kHelpIdSectionCount;
    for (; !lines.AtEnd(); lines.Next()) {
        const std::string_view line = lines.Line();
        if (!last && IsSectionComment(line, kHelpIdSections[section + 1])) {
            return;
        }
        HelpIdEntry entry;
        if (ReadEntry(line, entry)) {
            entry.line = lines.Number();
            layout.entries[section].push_back(entry);
        } else if (last) {
            return;
        } else {
            layout.separators[section] += line;
        }
    }
}

/// Gives a line end to the kept lines that a file ending without one left without it, as
/// entries follow them.
void EndKeptLines(HeaderLayout& layout) {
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
}

}  // namespace

bool ReadHeaderLayout(std::string_view bytes, HeaderLayout& layout) {
    layout = HeaderLayout();
    layout.lineEnd = std::string(LineEndText(LineEndsOf(bytes)));
    CRawLines lines(bytes);
    while (!lines.AtEnd() && !IsSectionComment(lines.Line(), kHelpIdSections[0])) {
        lines.Next();
    }
    layout.start = std::string(bytes.substr(0, lines.Offset()));
    for (std::size_t section = 0; section < kHelpIdSectionCount; ++section) {
        if (lines.AtEnd()) {
            return false;
        }
        layout.comments[section] = std::string(lines.Line());
        layout.commentLines[section] = lines.Number();
        lines.Next();
        ReadSectionBody(lines, section, layout);
    }
    layout.standardPart = bytes.substr(lines.Offset());
    EndKeptLines(layout);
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
    // Made in one buffer of the most it can take, written by pointer and cut to what it took:
    // tens of thousands of appends would each check for room. It starts as blanks, which pad
    // the entries.
    std::size_t most = layout.start.size() + layout.standardPart.size();
    for (std::size_t section = 0; section < kHelpIdSectionCount; ++section) {
        most += layout.comments[section].size() + layout.separators[section].size();
        for (const HelpIdEntry& entry : entries[section]) {
            most += LongestEntryLine(entry) + layout.lineEnd.size();
        }
    }
    std::string bytes(most, ' ');
    char* out = WriteText(layout.start, bytes.data());
    for (std::size_t section = 0; section < kHelpIdSectionCount; ++section) {
        out = WriteText(layout.comments[section], out);
        for (const HelpIdEntry& entry : entries[section]) {
            out = WriteText(layout.lineEnd, WriteEntryLine(entry, out));
        }
        out = WriteText(layout.separators[section], out);
    }
    out = WriteText(layout.standardPart, out);
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}
