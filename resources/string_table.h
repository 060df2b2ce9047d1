#pragma once

#include <string>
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

/// Holds a copy of one string-table text for as long as a step needs it.
class CResourceText {
public:
    /// Loads string `id`; a number without a string leaves the text empty.
    explicit CResourceText(int id) : text(LoadResourceString(id)) {}
    virtual ~CResourceText() = default;

    std::string text;
};
