#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The resource header's name, as the application wizard writes it beside the help folder.
inline constexpr std::string_view kResourceFileName = "resource.h";

/// One "#define NAME VALUE" of a resource header whose value is a number.
struct ResourceSymbol {
    std::string name;
    std::uint64_t value = 0;
    int line = 0;  ///< from 1
    bool operator==(const ResourceSymbol&) const = default;
};

/// The text of a resource header's `bytes` with its lines' ASCII intact: UTF-16 LE after its
/// byte-order mark, UTF-8 with or without one, or 8-bit bytes in any code page. Only the names
/// and numbers matter, which are ASCII in every one of them, so a UTF-16 code unit beyond ASCII
/// becomes '?' and 8-bit bytes are kept as they are.
std::string ResourceText(std::string_view bytes);

/// The symbols of the resource header `bytes` (ResourceText) whose value is a decimal or hex
/// number of at most 32 bits, in the file's order, repeats kept. A symbol defined by another
/// symbol or by an expression, and one whose value is negative, gives no help ID: it is left out.
std::vector<ResourceSymbol> ReadResourceSymbols(std::string_view bytes);
