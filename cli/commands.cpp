#include "cli/commands.h"

#include <cstdio>
#include <string>

#include "cli/check_command.h"
#include "cli/console_user.h"
#include "cli/defines_command.h"
#include "cli/exit_status.h"
#include "cli/fix_command.h"
#include "cli/json_output.h"
#include "cli/standard_output.h"
#include "cli/terminal_output.h"
#include "project/columns.h"
#include "project/help_project.h"
#include "support/path.h"
#include "support/profile.h"
#include "support/terminal.h"

namespace {

/// Opens `projectFile` as the project edit does when it is left, with the user's programs.
void OpenProject(CHelpProject& project, const std::string& projectFile) {
    project.Verbs().SetPrograms(VerbPrograms::FromProfile(CProfile(CProfile::DefaultPath())));
    project.TakeTypedProjectPath(projectFile);
}

/// The folder of `projectFile` as it was given, to put in front of the files a command names.
std::string ShownFolder(const std::string& projectFile) {
    const PathParts given = SplitPath(projectFile);
    return given.drive + given.directory;
}

/// Runs `ticks` periodic refreshes.
void Refresh(CHelpProject& project, int ticks) {
    for (int tick = 0; tick < ticks; ++tick) {
        project.Refresh();
    }
}

/// The rows, header first, one line a row with its cells joined by tabs.
std::string RowLines(const CRowTable& rows) {
    std::string out;
    for (int row = 0; row < rows.RowCount(); ++row) {
        for (int column = 0; column < rows.ColumnCount(); ++column) {
            if (column > 0) {
                out += '\t';
            }
            out += rows.CellText(row, column);
        }
        out += '\n';
    }
    return out;
}

/// The first data row whose help ID (or, without one, file name) is the one chosen; -1.
int FindRow(const CRowTable& rows, const RowChoice& choice) {
    const int column = choice.helpId.empty() ? kColumnFileName : kColumnDialogId;
    const std::string& wanted = choice.helpId.empty() ? choice.fileName : choice.helpId;
    for (int row = 1; row < rows.RowCount(); ++row) {
        if (rows.CellText(row, column) == wanted) {
            return row;
        }
    }
    return -1;
}

/// What the project's opening and refreshes so far came to: they only read, and they show a
/// message only for a file that could not be read.
CommandOutcome ReadingOutcome(const CConsoleUser& user) {
    return user.MessagesShown() > 0 ? CommandOutcome::kFileTrouble : CommandOutcome::kDone;
}

/// Opens and refreshes the project and puts the focus cell on the chosen row; false, after
/// saying so on standard error, when there is no such row.
bool OpenAtRow(CHelpProject& project, const std::string& projectFile, const RowChoice& choice) {
    OpenProject(project, projectFile);
    Refresh(project, 1);
    const int row = FindRow(project.Rows(), choice);
    if (row < 0) {
        PrintError(std::string("quillory-cli: no row with ") +
                   (choice.helpId.empty() ? "file name" : "help ID") + " '" +
                   (choice.helpId.empty() ? choice.fileName : choice.helpId) + "'\n");
        return false;
    }
    project.Rows().SetFocusCell({row, 0});
    return true;
}

/// Opens the project at the chosen row and runs `command` on it: kExitUsage when no row is
/// the one chosen, else the worse of the opening's status and the command's outcome.
template <typename WritingCommand>
int RunAtRow(CHelpProject& project, const CConsoleUser& user, const std::string& projectFile,
             const RowChoice& choice, WritingCommand command) {
    if (!OpenAtRow(project, projectFile, choice)) {
        return kExitUsage;
    }
    const CommandOutcome opening = ReadingOutcome(user);
    return ExitStatusOf(Worse(opening, command()));
}

}  // namespace

int Run(const RowsCommand& command) {
    CConsoleUser user;
    CHelpProject project(user);
    OpenProject(project, command.projectFile);
    Refresh(project, command.ticks);
    // A person at a terminal reads the grid as the window shows it; a program gets the bytes.
    PrintOut(command.json                          ? RowsJson(project.Rows())
             : IsTerminal(StandardStream::kOutput) ? RowsForTerminal(project.Rows())
                                                   : RowLines(project.Rows()));
    return ExitStatusOf(ReadingOutcome(user));
}

int Run(const CheckCommand& command) {
    CConsoleUser user;
    CHelpProject project(user);
    OpenProject(project, command.projectFile);
    Refresh(project, 1);
    return RunCheck(
        project, user,
        {ShownFolder(command.projectFile), command.ignored, command.format, command.strict,
         command.notes, IsTerminal(StandardStream::kOutput), IsTerminal(StandardStream::kError)});
}

int Run(const EditCommand& command) {
    CConsoleUser user(command.answers);
    CHelpProject project(user);
    return RunAtRow(project, user, command.projectFile, command.row, [&] {
        if (command.styleSheet) {
            project.SetStyleSheetPath(*command.styleSheet);
        }
        return project.EditFocusedPage();
    });
}

int Run(const AddToContentsCommand& command) {
    CConsoleUser user;
    CHelpProject project(user);
    return RunAtRow(project, user, command.projectFile, command.row,
                    [&] { return project.AddFocusedPageToContents(); });
}

int Run(const FixCommand& command) {
    CConsoleUser user(command.answers);
    CHelpProject project(user);
    OpenProject(project, command.projectFile);
    Refresh(project, 1);
    const CommandOutcome opening = ReadingOutcome(user);
    if (command.styleSheet) {
        project.SetStyleSheetPath(*command.styleSheet);
    }
    const CommandOutcome fixed =
        RunFix(project, user,
               {ShownFolder(command.projectFile), command.contents, command.dryRun,
                IsTerminal(StandardStream::kError), IsTerminal(StandardStream::kOutput)});
    return ExitStatusOf(Worse(opening, fixed));
}

int Run(const DefinesCommand& command) {
    return RunDefines({command.projectFile, command.resource, command.check, command.dryRun,
                       ShownFolder(command.projectFile)});
}
