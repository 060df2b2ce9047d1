#pragma once

#include <string>
#include <string_view>

// For the Windows sources of support/ only.

/// `ansi` in UTF-16 as the ANSI code page maps it, the way the `...A` calls hand a name to the
/// file system. A byte the code page does not map comes out as the code page's default
/// character; empty text gives empty text.
std::wstring WideFromAnsi(std::string_view ansi);

/// `wide` in the ANSI code page, the way the `...A` calls return a name. A character the code
/// page cannot hold comes out as its best-fit or default character ('?').
std::string AnsiFromWide(std::wstring_view wide);

/// `wide` in UTF-8, for a text that is only shown: the display takes valid UTF-8 as it is,
/// whatever the ANSI code page. An unpaired surrogate comes out as U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);
