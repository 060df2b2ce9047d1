// The resource header's reader and the help-ID header made from it: the input is the length of
// a resource header in two bytes (little-endian; UTF-16 text is full of NULs, so no separator
// would do), the resource header, and an existing help-ID header.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "project/help_id_defines.h"
#include "project/help_id_differences.h"
#include "project/resource_header.h"
#include "project/resource_symbols.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::uint64_t>>;

/// The help IDs and values of `entries`, without their lines.
Pairs PairsOf(const std::vector<HelpIdEntry>& entries) {
    Pairs pairs;
    for (const HelpIdEntry& entry : entries) {
        pairs.emplace_back(entry.helpId, entry.value);
    }
    return pairs;
}

bool IsName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (const char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_')) {
            return false;
        }
    }
    return true;
}

/// Whether `header` holds the help IDs `ids` in its sections, in their order.
bool HoldsTheHelpIds(const std::string& header, const SectionEntries& ids) {
    HeaderLayout layout;
    if (!ReadHeaderLayout(header, layout)) {
        return false;
    }
    for (std::size_t section = 0; section < kHelpIdSectionCount; ++section) {
        if (PairsOf(layout.entries[section]) != PairsOf(ids[section])) {
            return false;
        }
    }
    return CompareHelpIds(layout, ids).empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = InputText(data, size);
    // With fewer than two bytes, data is not indexed and the length is 0. The first byte is the
    // low one: 0x34 then 0x12 gives 0x34 | 0x1200 = 0x1234, or 4660.
    const std::size_t length = size < 2 ? 0 : std::size_t(data[0]) | (std::size_t(data[1]) << 8);
    // substr throws when its start is past the end, so the start is held to the size; a one-byte
    // input leaves rest empty.
    const std::string_view rest = input.substr(std::min<std::size_t>(2, size));
    // A length beyond what is left is no error, as substr stops at the end. With 10 bytes left, a
    // length of 4 splits them 4 and 6, and one of 4660 splits them 10 and 0.
    const std::string resource(rest.substr(0, length));
    const std::string existing(rest.substr(std::min(length, rest.size())));

    std::string decoded;
    // The result is a view that may lie in either resource or decoded, so both have to stay alive
    // and unchanged while it is in use.
    const std::string_view text = ResourceText(resource, decoded);
    const std::vector<ResourceSymbol> symbols = ReadResourceSymbols(text);
    const Lines lines = FileLines(text);
    int lastLine = 0;
    for (const ResourceSymbol& symbol : symbols) {
        Require(IsName(symbol.name), "a symbol's name is a C name");
        Require(symbol.value <= 0xFFFFFFFFu, "a symbol's value fits in 32 bits");
        Require(symbol.line > lastLine && symbol.line <= static_cast<int>(lines.size()),
                "the symbols are in the file's order, one a line");
        const std::string& line = lines[static_cast<std::size_t>(symbol.line - 1)];
        Require(line.find("#define") != std::string::npos &&
                    line.find(symbol.name) != std::string::npos,
                "a symbol's line defines it");
        lastLine = symbol.line;
    }

    const MadeHelpIds made = HelpIdsOf(symbols);
    const SectionEntries& ids = made.entries;
    // Takes the raw bytes rather than the decoded text, so the comparison covers the decoding too.
    Require(HelpIdsOfResource(resource).entries == ids,
            "the help IDs read in one pass are those of the list of symbols");
    std::size_t taken = 0;
    for (std::size_t section = 0; section < kHelpIdSectionCount; ++section) {
        for (const HelpIdEntry& entry : ids[section]) {
            Require(entry.helpId.starts_with("HID"), "a help ID is H and the symbol's name");
            Require(entry.value >= kHelpIdSections[section].offset,
                    "a help ID's value holds its section's offset");
        }
        // A symbol may give no help ID, so the sum is held to a bound, not an equality: for 5
        // symbols, 3 entries pass and 6 fail.
        taken += ids[section].size();
    }
    Require(taken <= symbols.size(), "a symbol gives one help ID at most");

    std::string header;
    Require(DefinedHeader(nullptr, ids, "\r\n", header), "a new header is always made");
    Require(HoldsTheHelpIds(header, ids), "a new header holds the help IDs, in their order");
    std::string again;
    // The header was made with \r\n and this call is given \n, so equal bytes also show that an
    // existing header's own line ends win over the argument.
    Require(DefinedHeader(&header, ids, "\n", again) && again == header,
            "a header made is made again byte for byte");

    HeaderLayout before;
    std::string rewritten;
    const bool laidOut = ReadHeaderLayout(existing, before);
    // An empty existing header is still passed as a header, unlike the null pointer above, so
    // without a layout the call must give false.
    Require(DefinedHeader(&existing, ids, "\r\n", rewritten) == laidOut,
            "an existing header is rewritten exactly when its five sections are found");
    if (laidOut) {
        Require(HoldsTheHelpIds(rewritten, ids), "a rewritten header holds the help IDs");
        HeaderLayout after;
        Require(ReadHeaderLayout(rewritten, after), "a rewritten header has its sections");
        Require(after.standardPart == before.standardPart,
                "the standard part is kept byte for byte");
        Require(after.comments == before.comments && after.start == before.start,
                "the first lines and the section comments are kept");
        // The output needs its own string, because rewritten is both the input and the value
        // compared with.
        std::string third;
        Require(DefinedHeader(&rewritten, ids, "\r\n", third) && third == rewritten,
                "a rewritten header is rewritten to the same bytes");
    }
    return 0;
}
