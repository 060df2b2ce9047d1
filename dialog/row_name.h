#pragma once

#include <string>

class CRowTable;

/// What a screen reader calls the data row `row` of `table`, in the bytes of the table: its
/// help ID, else its page, else (a page row whose page is gone) "(page removed)" and its title.
std::string AccessibleRowName(const CRowTable& table, int row);
