#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "support/code_page.h"

/// Whether `bytes` are well-formed UTF-8 (no overlong forms, no surrogates, nothing past
/// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

/// The text to show, in UTF-8, for the bytes of a project's file written in the code page
/// `codePage` (that of the project file's language; kNoCodePage when it names none): read in a
/// double-byte code page, whatever they are; else UTF-8 as it is when the bytes are valid
/// UTF-8; else read in `codePage`, or in Windows-1252 (the code page the tool's pages declare)
/// without one or where the system cannot convert it. Only what is shown is decoded; files
/// always keep their bytes.
std::string DisplayUtf8(std::string_view bytes, CodePage codePage = kNoCodePage);

/// The text to print for `bytes` on a terminal: DisplayUtf8's, with each control character
/// (U+0000 to U+001F, U+007F to U+009F) shown as U+FFFD, so that no byte of a file moves the
/// cursor or starts an escape sequence there.
std::string TerminalText(std::string_view bytes, CodePage codePage = kNoCodePage);

/// How many columns of a terminal the UTF-8 text `text` takes: two for a wide East Asian
/// character, none for a combining mark or a zero-width character, one for any other (an
/// estimate for the usual ranges, as terminals themselves differ).
std::size_t TerminalColumns(std::string_view text);
