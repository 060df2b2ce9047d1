#pragma once

#include <string>
#include <string_view>

/// A table case's label as a GoogleTest parameter name, which may hold only letters, digits
/// and underscores: "NUL bytes in a page" gives "NUL_bytes_in_a_page". Each run of other
/// characters becomes one underscore, and none stands first or last. For
/// INSTANTIATE_TEST_SUITE_P: `[](const auto& info) { return CaseName(info.param.label); }`.
std::string CaseName(std::string_view label);
