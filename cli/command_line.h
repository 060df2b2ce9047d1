#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/console_user.h"
#include "cli/findings_format.h"
#include "project/project_check.h"

// What each command is asked to do, and its parser. A parser reads the arguments after the
// command's name and returns the empty text, or what is wrong with them for the usage error.
// The project file is the first argument that is no option (an empty argument counts as a
// name); a second one is an unexpected argument.

/// `rows PROJECT_FILE [--ticks N] [--json]`.
struct RowsCommand {
    std::string projectFile;
    /// Refreshes after the project is opened.
    int ticks = 1;
    bool json = false;

    bool operator==(const RowsCommand&) const = default;
};
std::string ParseRows(const std::vector<std::string>& args, RowsCommand& command);

/// `check PROJECT_FILE [--ignore KIND]... [--notes] [--strict] [--json | --format FORMAT]`; the
/// last of --json (which is --format json) and --format holds.
struct CheckCommand {
    std::string projectFile;
    /// In the order given, repeats kept.
    std::vector<FindingKind> ignored;
    FindingsFormat format = FindingsFormat::kText;
    bool strict = false;
    /// Whether the notes are shown (and, with `strict`, count).
    bool notes = false;

    bool operator==(const CheckCommand&) const = default;
};
std::string ParseCheck(const std::vector<std::string>& args, CheckCommand& command);

/// The row a command acts on: the one of the help ID, or with an empty help ID, of the file
/// name. Only one of the two is ever given.
struct RowChoice {
    std::string helpId;
    std::string fileName;

    bool operator==(const RowChoice&) const = default;
};

/// `edit PROJECT_FILE (--id HELP_ID | --file NAME) [--css STYLE_SHEET] [--yes | --no]`.
struct EditCommand {
    std::string projectFile;
    RowChoice row;
    /// Without --css the project keeps the style sheet it has.
    std::optional<std::string> styleSheet;
    CConsoleUser::Answers answers = CConsoleUser::Answers::kAsk;

    bool operator==(const EditCommand&) const = default;
};
std::string ParseEdit(const std::vector<std::string>& args, EditCommand& command);

/// `add-to-contents PROJECT_FILE (--id HELP_ID | --file NAME)`.
struct AddToContentsCommand {
    std::string projectFile;
    RowChoice row;

    bool operator==(const AddToContentsCommand&) const = default;
};
std::string ParseAddToContents(const std::vector<std::string>& args, AddToContentsCommand& command);

/// `fix PROJECT_FILE [--contents] [--css STYLE_SHEET] [--dry-run] [--yes | --no]`.
struct FixCommand {
    std::string projectFile;
    /// Whether the pages go into the contents file too.
    bool contents = false;
    /// Without --css the project keeps the style sheet it has.
    std::optional<std::string> styleSheet;
    bool dryRun = false;
    /// A run over many help IDs asks no one: a question is answered No unless --yes says
    /// otherwise.
    CConsoleUser::Answers answers = CConsoleUser::Answers::kNo;

    bool operator==(const FixCommand&) const = default;
};
std::string ParseFix(const std::vector<std::string>& args, FixCommand& command);

/// `defines PROJECT_FILE [--resource FILE] [--check] [--dry-run]`.
struct DefinesCommand {
    std::string projectFile;
    /// Empty: looked for above the project folder, then in it.
    std::string resource;
    bool check = false;
    bool dryRun = false;

    bool operator==(const DefinesCommand&) const = default;
};
std::string ParseDefines(const std::vector<std::string>& args, DefinesCommand& command);
