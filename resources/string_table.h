#pragma once

#include <string_view>

/// Numbers of the string table's texts.
enum StringId : int {
    kStringAboutItem = 101,         ///< the About item of the window menu
    kStringPageTemplate = 102,      ///< a new help page, with "<ID>" and "<CSS>" to fill in
    kStringContentsTemplate = 103,  ///< a new contents file
    kStringFolderEntry = 104,       ///< the tool's folder entry of the contents file
    kStringPageEntry = 105,         ///< a page entry of the contents file, a format with four %s
};

/// The text of string `id`; the empty text for a number without a string.
std::string_view LoadResourceString(int id);
