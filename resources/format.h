#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

/// `format` with each "%s" replaced, in order, by the next of `values` (the empty text once they
/// run out). Inserted texts are never scanned again, so a "%" inside a value stays as it is.
std::string FillFormat(std::string_view format, std::initializer_list<std::string_view> values);
