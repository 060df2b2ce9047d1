#pragma once

#include <string>
#include <string_view>

/// A Windows code page number (936 for Simplified Chinese); kNoCodePage where none is known.
using CodePage = unsigned;
inline constexpr CodePage kNoCodePage = 0;

/// The ANSI code page Windows gives the language `lcid` (0x0804 gives 936): the languages HTML
/// Help Workshop offers for a project. kNoCodePage for a language not in the table.
CodePage AnsiCodePageOfLanguage(unsigned lcid);

/// The ANSI code page of the language that a project file's "Language=" value names
/// ("0x804 Chinese (PRC)"), the hexadecimal LCID first; kNoCodePage when the value does not
/// start with one or names a language not in the table.
CodePage CodePageOfLanguageOption(std::string_view value);

/// Whether `codePage` holds characters of two bytes (932, 936, 949, 950): its text may well
/// be valid UTF-8 by chance, so it is never taken for UTF-8.
bool IsDoubleByteCodePage(CodePage codePage);

/// `bytes` of the code page `codePage` in UTF-8, in `utf8`; a byte or pair the code page does
/// not map shows as U+FFFD. False, leaving `utf8` alone, when the system has no converter for
/// the code page.
bool DecodeCodePage(std::string_view bytes, CodePage codePage, std::string& utf8);
