/*
 * Takes numeric defines out of a resource header. The bytes first become text whose ASCII can be
 * compared directly, then each line is cut from the left: the define word, the name, the number,
 * and at last nothing but a comment. The symbols hold views, so the text must outlive them.
 */
#include "project/resource_symbols.h"

#include <charconv>

#include "project/define_line_scan.h"

namespace {

constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kDefineWord = "#define";
/// A help ID's value goes into a DWORD, offset included.
constexpr std::uint64_t kLargestValue = 0xFFFFFFFFu;

/// The number that `text` starts with, in decimal or with "0x", after which only blanks and a
/// comment may stand; false for anything else, a sign included.
bool ReadValue(std::string_view text, std::uint64_t& value) {
    int base = 10;
    // A bare "0x" stays decimal: the 0 is read, and the "x" left over makes the value refused
    // below.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty() || text[0] == '+' || text[0] == '-') {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // 0x1FFFFFFFF still fits the 64-bit `value` without an error, so the limit needs its own test.
    if (error != std::errc() || value > kLargestValue) {
        return false;
    }
    // "101 // main" is taken, while "101+1" leaves "+1" and is refused.
    const std::string_view rest =
        text.substr(SkipBlanks(text, static_cast<std::size_t>(end - text.data())));
    return rest.empty() || rest.starts_with("//");
}

}  // namespace

// A comment may follow the number.
bool ReadResourceSymbolLine(std::string_view line, ResourceSymbol& symbol) {
    line.remove_prefix(SkipBlanks(line, 0));
    if (!line.starts_with(kDefineWord)) {
        return false;
    }
    line.remove_prefix(kDefineWord.size());
    // Without this test a word that merely begins with "#define" would pass.
    if (line.empty() || !IsBlank(line[0])) {
        return false;
    }
    line.remove_prefix(SkipBlanks(line, 0));
    const std::size_t nameEnd = NameEnd(line, 0);
    // A name that ends the line, as in an include guard, has no value to read.
    if (nameEnd == 0 || nameEnd == line.size() || !IsBlank(line[nameEnd])) {
        return false;
    }
    // A refused number may already have changed `symbol.value`; the name is set only on success.
    if (!ReadValue(line.substr(SkipBlanks(line, nameEnd)), symbol.value)) {
        return false;
    }
    symbol.name = line.substr(0, nameEnd);
    return true;
}

std::string_view ResourceText(std::string_view bytes, std::string& decoded) {
    if (bytes.starts_with(kUtf8Mark)) {
        return bytes.substr(kUtf8Mark.size());
    }
    if (!bytes.starts_with(kUtf16LittleEndianMark)) {
        return bytes;
    }
    decoded.clear();
    decoded.reserve(bytes.size() / 2);
    // An odd last byte is dropped, being half a unit.
    for (std::size_t at = kUtf16LittleEndianMark.size(); at + 1 < bytes.size(); at += 2) {
        const unsigned unit =
            static_cast<unsigned char>(bytes[at]) |
            (static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8);
        // The bytes 41 00 give 'A', and E9 00 give '?'.
        decoded += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return decoded;
}

std::vector<ResourceSymbol> ReadResourceSymbols(std::string_view text) {
    std::vector<ResourceSymbol> symbols;
    ForEachResourceSymbol(text,
                          [&symbols](const ResourceSymbol& symbol) { symbols.push_back(symbol); });
    return symbols;
}
