#pragma once

#include <string>
#include <vector>

#include "support/user_interface.h"

class CProfile;

/// The programs behind the shell verbs: command templates in which "%1" stands for the file,
/// such as `/usr/bin/gedit "%1"`. An empty template means the desktop's opener.
struct VerbPrograms {
    std::string open;
    std::string edit;

    /// The templates of the profile's section "Programs", entries "open" and "edit".
    static VerbPrograms FromProfile(const CProfile& profile);

    /// The template of `verb`: `open` for "open", `edit` for "edit", and the empty template
    /// (the desktop's opener) for any other verb.
    const std::string& ForVerb(const std::string& verb) const;
};

/// The folders that the tokens "<WINDIR>", "<SYSDIR>" and "<TEMP>" stand for, without a
/// trailing separator; empty when the system has no such folder.
struct CommandFolders {
    std::string windows;
    std::string system;
    std::string temporary;
};

/// The folders of the tokens as the system gives them now. On Windows, the folders that the
/// system names, in the ANSI code page; elsewhere, the Windows folder and the system folder of
/// the user's Wine prefix when they exist, and the temporary folder.
CommandFolders QueryCommandFolders();

/// `command` with every "<WINDIR>", then every "<SYSDIR>", then every "<TEMP>" replaced by its
/// folder. Matching is exact, so "<temp>" stays.
std::string ExpandTokens(const std::string& command, const CommandFolders& folders);

/// A command line cut into the program and what is handed to it.
struct CommandParts {
    std::string program;
    std::string parameters;  ///< starts with the blank that follows a closing quote, if any
};

/// Whether the command as passed in began with a double quote.
enum class CommandQuoting { kPlain, kQuoted };

/// Splits the expanded command `text`. When kQuoted, the program part lies between the first
/// character and the next double quote, and the parameters part is everything after that quote;
/// without a closing quote the whole rest is the program part. Otherwise the split is at the first
/// blank, and a text without blanks is all program part.
CommandParts SplitCommand(const std::string& text, CommandQuoting quoting);

/// `text` cut into words for a program's argument list: blanks separate words, double quotes
/// group blanks into a word and are removed. No other character has a meaning, so nothing of
/// a shell's syntax (`$`, backquotes, `;`, ...) is ever interpreted.
std::vector<std::string> SplitWords(const std::string& text);

/// The argument list that opens `file` with the command template `programTemplate`: its words
/// with every "%1" replaced by the file, or the file added as the last word when no word holds
/// "%1", followed by the words of `parameters`. A template without words opens the file with
/// the desktop's opener, `xdg-open`.
std::vector<std::string> VerbArguments(const std::string& programTemplate, const std::string& file,
                                       const std::string& parameters);

/// Starts the program of `verb` ("open" or "edit" from `programs`; any other verb, or an empty
/// template, the desktop's opener) on `file` without waiting and without a shell, the file as
/// one argument and the words of `parameters` after it. On Windows the desktop's opener is the
/// program that the shell has registered for the verb, and it gets `parameters` as they stand.
/// Returns 0, or the system's error number (see StartDetached): a file that is not there fails
/// with ENOENT (ERROR_FILE_NOT_FOUND on Windows), one that may not be looked at with EACCES
/// (ERROR_ACCESS_DENIED).
int StartWithVerb(const std::string& file, const std::string& parameters, const std::string& verb,
                  const VerbPrograms& programs);

/// Opens `file` with the program of `verb` as StartWithVerb does, the path whole whatever it
/// holds: unlike a command line, it is never cut at a quote nor searched for folder tokens.
/// A failed start is shown to `user` as CCommandRunner shows it, the file in double quotes
/// standing for the command. Returns whether the program was started.
bool OpenFileWithVerb(const std::string& file, const std::string& verb,
                      const VerbPrograms& programs, CUserInterface& user);

/// `context`, ". Error code ", the system error `errorCode` (as SystemErrorText of file_error.h
/// takes it) in decimal and the system's text for it in parentheses. Line breaks of the system's
/// text are removed; those of the context stay.
std::string FormatLastError(const std::string& context, int errorCode);

/// Runs one command line while it is being constructed: expands the folder tokens, splits the
/// command, then either opens the program part with a verb's program without waiting, or
/// starts the program part as a process and waits for it to end. No shell is involved either
/// way. A failed start is reported to `user` unless `quiet` is nonzero; a program that fails
/// after it started is not noticed.
class CCommandRunner {
public:
    /// `useShell` nonzero: open the file named by the program part with the program of `verb`
    /// ("open" or "edit" from `programs`; any other verb, or an empty template, the desktop's
    /// opener), a missing file failing with ENOENT (ERROR_FILE_NOT_FOUND on Windows). Zero: start
    /// the program part with the words of the parameters part as its arguments and block until it
    /// ends; `verb` is not used.
    CCommandRunner(const std::string& command, int quiet, int useShell, const std::string& verb,
                   CUserInterface& user, const VerbPrograms& programs);
    virtual ~CCommandRunner() = default;

    bool Failed() const { return failed_ != 0; }
    /// "Command failed:", the error code and its text, an empty line and the command as passed
    /// in; composed after every run, also a successful one (the code is then 0).
    const std::string& FailureText() const { return failureText_; }

private:
    /// Starts the program of `parts` and waits for it to end; 0 or the system's error number.
    static int RunAndWait(const CommandParts& parts);

    int failed_ = 0;  ///< 0, or -1 when starting the program failed
    std::string failureText_;
};
