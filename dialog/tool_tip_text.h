#pragma once

#include <string>
#include <string_view>

/// The tooltip of a command's button: its own text `tip`, and after it in parentheses why the
/// command cannot act now, when `reason` says so (empty when it can).
std::string CommandToolTip(std::string_view tip, const std::string& reason);
