#pragma once

#include <string>

class CLineList;

/// The lines of a new page for `helpId` from the page template: the help ID in its title and
/// heading, and a link to the style sheet named like `styleSheetPath`'s file with ".css", to be
/// found beside the page, escaped for the attribute; without a style sheet no link line at all.
CLineList NewPageLines(const std::string& helpId, const std::string& styleSheetPath);

/// The text that NewPageLines cuts into lines, each ended by a line feed.
std::string NewPageText(const std::string& helpId, const std::string& styleSheetPath);

/// The lines of a new contents file, from the contents template, as Add To Contents and fix
/// start one.
CLineList NewContentsLines();
