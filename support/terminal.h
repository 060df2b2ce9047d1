#pragma once

/// The standard streams of the process.
enum class StandardStream { kInput, kOutput, kError };

/// Whether `stream` is connected to a terminal (a console window on Windows), where a person
/// may be answering or reading, rather than to a file or a pipe.
bool IsTerminal(StandardStream stream);
