#pragma once

#include <string_view>

/// The standard streams of the process.
enum class StandardStream { kInput, kOutput, kError };

/// Whether `stream` is connected to a terminal (a console window on Windows), where a person
/// may be answering or reading, rather than to a file or a pipe.
bool IsTerminal(StandardStream stream);

/// Writes the text `utf8` to `stream` (output or error) when that is a console that takes wide
/// text (Windows: as UTF-16 by WriteConsoleW, which shows every character whatever the
/// console's code page; bytes of no valid UTF-8 read as DisplayUtf8 reads them); false, writing
/// nothing, for anything else: a pipe, a file, and every POSIX terminal, which take the bytes.
/// `written` is false when the console took the text but not all of it.
bool WriteToConsole(StandardStream stream, std::string_view utf8, bool& written);
