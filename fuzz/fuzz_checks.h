#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Lines = std::vector<std::string>;

/// Ends the process with `property` on the error stream when `holds` is false, so that libFuzzer
/// keeps the input as a crash and a rerun of it shows which promise it broke.
void Require(bool holds, const char* property);

/// The fuzzer's input as text.
inline std::string_view InputText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// `input` cut at its first `count - 1` NUL bytes into `count` fields, the last one holding the
/// rest (NULs and all); fields the input runs out before are empty.
std::vector<std::string> SplitFields(std::string_view input, std::size_t count);

/// The lines a file of these bytes reads as, by the rules of CLineList::ReadLines.
Lines FileLines(std::string_view bytes);

/// Whether every line of `before` is in `after`, in its order; the lines of `after` that are
/// left over then go to `added`, in their order.
bool KeepsInOrder(const Lines& before, const Lines& after, Lines& added);

/// Whether `after` is `before` with `block` put in whole at one index; that index to `at`.
bool IsBlockInserted(const Lines& before, const Lines& after, const Lines& block, std::size_t& at);

/// Whether the UTF-8 text `text` holds something a terminal could take for a control: a C0
/// control other than the line feed, DEL, a C1 control, U+202A to U+202E, U+2066 to U+2069,
/// U+2028 or U+2029. Read from the bytes, apart from the tool's own test of a character.
bool HoldsTerminalControl(std::string_view text);
