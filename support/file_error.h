#pragma once

#include <string>

/// The longest file-error text shown to the user, in bytes.
inline constexpr std::size_t kMaxFileErrorLength = 254;

/// A text naming the file and the cause of the system error `errorNumber` (an errno value),
/// cut to kMaxFileErrorLength bytes without splitting a UTF-8 character.
std::string DescribeFileError(const std::string& path, int errorNumber);

/// `text` cut to at most `maxBytes` bytes; a UTF-8 character that the cut would split is dropped
/// whole, so the result decodes as well as the text did.
std::string CutText(const std::string& text, std::size_t maxBytes);
