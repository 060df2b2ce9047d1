#pragma once

#include <string>
#include <string_view>

// For the Windows sources of support/ only. The support layer's names and paths are UTF-8 on
// Windows, so that every name the system gives comes back whole; the ANSI code page is only the
// form of the names in the project's files (support/name_form.h).

/// `utf8` in UTF-16, the way the `...W` calls take a name. A broken sequence comes out as U+FFFD;
/// empty text gives empty text.
std::wstring WideFromUtf8(std::string_view utf8);

/// `wide` in UTF-8, the way the support layer holds a name the `...W` calls return. An unpaired
/// surrogate comes out as U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

/// `ansi` in UTF-16 as the ANSI code page maps it. A byte the code page does not map comes out
/// as the code page's default character; empty text gives empty text.
std::wstring WideFromAnsi(std::string_view ansi);

/// `wide` in the ANSI code page, in `ansi`; false when the code page cannot hold every character
/// exactly, which then comes out as the code page's default character ('?'), never as a
/// look-alike.
bool AnsiFromWide(std::wstring_view wide, std::string& ansi);
