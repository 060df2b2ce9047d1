#pragma once

#include <string>
#include <string_view>
#include <vector>

// Names of pages as the Windows help compiler compares them, for the findings of check.

/// `name` in the form in which two names of one page are equal: '\' and '/' alike, letter case
/// ignored (ASCII), a leading "./" or separator taken off, and the HTML entities of an
/// attribute value decoded ("&amp;", "&quot;", "&#39;", "&#x27;").
std::string ComparedPageName(std::string_view name);

/// `text` with the HTML entities of attribute values decoded ("&amp;", "&lt;", "&gt;",
/// "&quot;", "&apos;", and "&#NN;" or "&#xNN;" of an ASCII character), everything else as it is.
std::string DecodedEntities(std::string_view text);

/// The pages that the entries of a contents file's `bytes` name: the value of each
/// `<param name="Local" value="...">` (attribute names in any letter case, either quote), in
/// their order, as written.
std::vector<std::string> ContentsLocalValues(std::string_view bytes);
