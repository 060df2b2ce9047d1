#pragma once

#include <string>
#include <string_view>

/// The title of the page whose bytes are `page`: the text of its title element, as a plain
/// scan of its lines finds it (tags in all-small or all-capital letters, a title running over
/// several lines joined without separator, nothing trimmed). `fileName` when the page has no
/// title tag; the empty text when the title element is never closed.
std::string ExtractPageTitle(std::string_view page, const std::string& fileName);
