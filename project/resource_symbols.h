#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "project/line_list.h"

/// The resource header's name, as the application wizard writes it beside the help folder.
inline constexpr std::string_view kResourceFileName = "resource.h";

/// One "#define NAME VALUE" of a resource header whose value is a number.
struct ResourceSymbol {
    /// A view into the text it was read from.
    std::string_view name;
    std::uint64_t value = 0;
    int line = 0;  ///< from 1
    bool operator==(const ResourceSymbol&) const = default;
};

/// The text of a resource header's `bytes` with its lines' ASCII intact: UTF-16 LE after its
/// byte-order mark, UTF-8 with or without one, or 8-bit bytes in any code page. Only the names
/// and numbers matter, which are ASCII in every one of them, so a UTF-16 code unit beyond ASCII
/// becomes '?' and 8-bit bytes are kept as they are. A view into `bytes`, past a UTF-8
/// byte-order mark, for all but UTF-16, whose text is made in `decoded`.
std::string_view ResourceText(std::string_view bytes, std::string& decoded);

/// The symbol that the resource header's line `line` (without its line end) defines with a
/// number, as ReadResourceSymbols takes them; false for a line that defines none. Its name is a
/// view into `line`.
bool ReadResourceSymbolLine(std::string_view line, ResourceSymbol& symbol);

/// Calls `visit(symbol)` for each symbol that ReadResourceSymbols(text) lists, in its order,
/// without making the list.
template <typename Visit>
void ForEachResourceSymbol(std::string_view text, Visit&& visit) {
    int number = 0;
    ForEachFileLine(text, [&](std::string_view line) {
        ++number;
        ResourceSymbol symbol;
        if (ReadResourceSymbolLine(line, symbol)) {
            symbol.line = number;
            visit(symbol);
        }
    });
}

/// The symbols of the resource header text `text` (ResourceText) whose value is a decimal or
/// hex number of at most 32 bits, in the file's order, repeats kept; their names are views into
/// `text`. A symbol defined by another symbol or by an expression, and one whose value is
/// negative, gives no help ID: it is left out.
std::vector<ResourceSymbol> ReadResourceSymbols(std::string_view text);
