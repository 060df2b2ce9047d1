#pragma once

#include <string>
#include <string_view>

/// The folder search pattern of the pages of a project folder.
inline constexpr std::string_view kPagePattern = "*.ht*";

/// Whether `name` is an entry of a folder itself, which a look-up in the folder finds as
/// CDiskSpeller::Find does when it is there exactly: no separator, and neither empty nor ".".
inline bool IsFolderEntryName(std::string_view name) {
    return !name.empty() && name != "." && name.find_first_of("\\/") == std::string_view::npos;
}

/// Length of the prefix of every dialog help ID, "HIDD_".
inline constexpr std::size_t kHelpIdPrefixLength = 5;

/// A help ID less its prefix: the short ID (HIDD_ABOUTBOX gives ABOUTBOX); empty for an ID of
/// no more than the prefix's length.
inline std::string ShortId(const std::string& helpId) {
    return helpId.size() > kHelpIdPrefixLength ? helpId.substr(kHelpIdPrefixLength) : "";
}

/// The page file name of a help ID: its short ID followed by ".htm".
inline std::string PageFileName(const std::string& helpId) {
    return ShortId(helpId) + ".htm";
}
