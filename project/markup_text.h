#pragma once

#include <string>
#include <string_view>

/// `text` as it may stand between the double quotes of an HTML attribute value that this tool
/// writes: '&', '"', '<' and '>' as the entities "&amp;", "&quot;", "&lt;" and "&gt;", every
/// other byte as it is. The help compiler and the browser give back `text` from it.
std::string EscapedAttributeValue(std::string_view text);
