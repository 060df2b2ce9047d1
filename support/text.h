#pragma once

#include <string>
#include <string_view>

/// Replaces every `from` in `text` by `to`, left to right. Scanning goes on after each inserted
/// text, so a replacement is never replaced again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);
