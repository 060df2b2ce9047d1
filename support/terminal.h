#pragma once

/// The standard streams that a front writes to.
enum class StandardStream { kOutput, kError };

/// Whether `stream` goes to a terminal, where a person reads it as it comes, rather than to a
/// file or a pipe, which a program reads.
bool IsTerminal(StandardStream stream);
