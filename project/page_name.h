#pragma once

#include <string>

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
