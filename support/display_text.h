#pragma once

#include <string>
#include <string_view>

/// Whether `bytes` are well-formed UTF-8 (no overlong forms, no surrogates, nothing past
/// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

/// The text to show for the bytes of a file: UTF-8 as it is when the bytes are valid UTF-8,
/// otherwise the bytes read as Windows-1252 (the code page the tool's pages declare) and given
/// in UTF-8. Only what is shown is decoded; files always keep their bytes.
std::string DisplayUtf8(std::string_view bytes);
