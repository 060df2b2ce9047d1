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
