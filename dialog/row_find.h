#pragma once

#include <string>

class CRowTable;

/// The first data row of `table`, from `fromRow` on and then round from the first, whose help
/// ID or file name holds `text`, as the grid shows them (decoded) and ignoring the letter case
/// of ASCII letters; -1 for an empty text or when no row holds it. A `fromRow` outside the data
/// rows starts at the first.
int FindRow(const CRowTable& table, const std::string& text, int fromRow);
