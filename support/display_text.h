#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

/// Whether a terminal could take the character `codePoint` for a control rather than show it:
/// the C0 controls, DEL, the C1 controls, U+202A to U+202E, U+2066 to U+2069, U+2028 and
/// U+2029. The joiners and marks that scripts need (ZWJ, ZWNJ, LRM, RLM, ALM) are not.
bool IsTerminalControl(std::uint32_t codePoint);

/// The valid UTF-8 text `utf8` with each character that IsTerminalControl names replaced by
/// `shown(codePoint)`, the others as they are.
std::string ReplacedTerminalControls(std::string_view utf8,
                                     const std::function<std::string(std::uint32_t)>& shown);

/// The text to print for `bytes` on a terminal or a console: DisplayUtf8's, with each
/// character that IsTerminalControl names shown as U+FFFD, so that no byte of a file moves the
/// cursor, starts an escape sequence or turns the line around there.
std::string TerminalText(std::string_view bytes, CodePage codePage = kNoCodePage);

/// How many columns of a terminal the UTF-8 text `text` takes: two for a wide East Asian
/// character, none for a combining mark or a zero-width character, one for any other (an
/// estimate for the usual ranges, as terminals themselves differ).
std::size_t TerminalColumns(std::string_view text);
