#include "project/resource_symbols.h"

#include <charconv>

#include "project/line_list.h"

namespace {

constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kDefineWord = "#define";
/// A help ID's value goes into a DWORD, offset included.
constexpr std::uint64_t kLargestValue = 0xFFFFFFFFu;

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

/// `text` from its first character that is no blank. By hand, as every line of a large file
/// goes through it, and a search for one of a set of characters costs a call a character.
std::string_view SkipBlanks(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) {
        ++first;
    }
    return text.substr(first);
}

/// The number `text` spells in decimal or with "0x"; false for anything else, a sign included.
bool ReadNumber(std::string_view text, std::uint64_t& value) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty() || text[0] == '+' || text[0] == '-') {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size() && value <= kLargestValue;
}

/// The symbol that `line` defines with a number, which a comment may follow.
bool ReadSymbolLine(std::string_view line, ResourceSymbol& symbol) {
    line = SkipBlanks(line);
    if (!line.starts_with(kDefineWord)) {
        return false;
    }
    line.remove_prefix(kDefineWord.size());
    if (line.empty() || !IsBlank(line[0])) {
        return false;
    }
    line = SkipBlanks(line);
    std::size_t nameEnd = 0;
    while (nameEnd < line.size() && IsNameCharacter(line[nameEnd])) {
        ++nameEnd;
    }
    if (nameEnd == 0 || nameEnd == line.size() || !IsBlank(line[nameEnd])) {
        return false;
    }
    const std::string_view name = line.substr(0, nameEnd);
    std::string_view value = SkipBlanks(line.substr(nameEnd));
    const std::size_t comment = value.find("//");
    if (comment != std::string_view::npos) {
        value = value.substr(0, comment);
    }
    std::size_t end = value.size();
    while (end > 0 && IsBlank(value[end - 1])) {
        --end;
    }
    value = value.substr(0, end);
    if (!ReadNumber(value, symbol.value)) {
        return false;
    }
    // Room for the "H" that makes the symbol's help ID, so that HelpIdsOf moves the name in.
    symbol.name.reserve(name.size() + 1);
    symbol.name.assign(name);
    return true;
}

}  // namespace

std::string ResourceText(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) {
        return std::string(bytes.substr(kUtf8Mark.size()));
    }
    if (!bytes.starts_with(kUtf16LittleEndianMark)) {
        return std::string(bytes);
    }
    std::string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t at = kUtf16LittleEndianMark.size(); at + 1 < bytes.size(); at += 2) {
        const unsigned unit =
            static_cast<unsigned char>(bytes[at]) |
            (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8);
        text += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return text;
}

std::vector<ResourceSymbol> ReadResourceSymbols(std::string_view bytes) {
    const std::string text = ResourceText(bytes);
    std::vector<ResourceSymbol> symbols;
    int number = 0;
    ForEachFileLine(text, [&](std::string_view line) {
        ++number;
        ResourceSymbol symbol;
        if (ReadSymbolLine(line, symbol)) {
            symbol.line = number;
            symbols.push_back(std::move(symbol));
        }
    });
    return symbols;
}
