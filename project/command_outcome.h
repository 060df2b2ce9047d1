#pragma once

/// What a writing command came to, for a front that must tell a failure from a success (the
/// command-line tool's exit status); the window has shown the messages and needs no more.
/// Each outcome is worse than the ones before it.
enum class CommandOutcome {
    kDone,         ///< did what it was asked
    kInformed,     ///< changed nothing, as nothing had to change or a question was answered No
    kNotDone,      ///< was not done as asked: no focus cell or project, a name refused, a contents
                   ///< file without its tags, a program that did not start
    kFileTrouble,  ///< a file it reads or writes could not be read or written
};

/// The worse of two outcomes: what a command of several steps came to.
constexpr CommandOutcome Worse(CommandOutcome first, CommandOutcome second) {
    return first < second ? second : first;
}
