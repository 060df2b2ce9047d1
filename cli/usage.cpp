/*
 * Holds the command line's help text and prints it in two ways. A request for help sends it
 * through PrintOut, whose failures are remembered until FinishOutput turns them into the exit
 * status. A usage error sends it to standard error behind the problem, which keeps it out of the
 * standard output that a script may be reading. Both functions only return a status, so the caller
 * must hand it on to main for it to take effect.
 */
#include "cli/usage.h"

#include <cstdio>
#include <string_view>

#include "cli/standard_output.h"

namespace {

// The adjacent literals join into one string, so each line needs its own line end, and the last
// one ends the text so that neither function has to add one. The text is kept by hand: a command
// added to RunCommand, or a new option, finding kind or exit status, shows up here only when it is
// written in. Continuation lines carry their own leading blanks to stay under the description
// column.
constexpr std::string_view kUsage =
    "Usage: quillory-cli rows PROJECT_FILE [--ticks N] [--json]\n"
    "       quillory-cli check PROJECT_FILE [--ignore KIND]... [--strict] [--json]\n"
    "       quillory-cli edit PROJECT_FILE (--id HELP_ID | --file NAME) [--css STYLE_SHEET]\n"
    "                   [--yes | --no]\n"
    "       quillory-cli add-to-contents PROJECT_FILE (--id HELP_ID | --file NAME)\n"
    "       quillory-cli fix PROJECT_FILE [--contents] [--css STYLE_SHEET] [--dry-run]\n"
    "                   [--yes | --no]\n"
    "       quillory-cli --help | --version\n"
    "\n"
    "rows             opens the help project as if its path were typed into the project edit,\n"
    "                 runs N further refreshes (default 1) and prints the grid's rows, the\n"
    "                 header first, one row a line with its 8 cells joined by tabs (on a\n"
    "                 terminal: decoded as the window shows them, in aligned columns).\n"
    "check            builds the rows as rows does and prints what is wrong with the project,\n"
    "                 one finding a line as \"FILE:LINE: error: message [KIND]\" (or warning:),\n"
    "                 FILE and LINE being what should change. KIND is one of (e: error)\n"
    "                   page             e a help ID has no page\n"
    "                   project            a page is not named in the project file (HHP?)\n"
    "                   contents           a page is not named in the contents file (HHC?)\n"
    "                   alias            e a help ID has no [ALIAS] line\n"
    "                   missing          e a line names a file that is not on disk\n"
    "                   case               a [FILES] entry or an include matches a file on\n"
    "                                      disk only when letter case is ignored\n"
    "                   alias-case         so does the page of an alias line\n"
    "                   marker           e no dialog section, or help IDs hidden after its end\n"
    "                   define-twice       a help ID defined again with the same value\n"
    "                   define-conflict  e a help ID defined again with another value\n"
    "                   same-value       e two help IDs with one value\n"
    "                   alias-twice        a second alias line for a help ID, same page\n"
    "                   alias-conflict   e a second alias line for a help ID, another page\n"
    "                   stale-alias        an alias for a help ID that nothing defines\n"
    "                   map              e a help ID that [MAP] gives no context number\n"
    "                   map-outside        a [MAP] include outside the folder, not read\n"
    "                   alias-outside      an [ALIAS] include outside the folder, not read\n"
    "                 --ignore KIND leaves that kind out. Exit status 0 with no error found\n"
    "                 (--strict: no finding), 1 with, 2 for a usage error, 3 when a file could\n"
    "                 not be read.\n"
    "--json           prints the rows (or the findings) as a JSON array instead.\n"
    "edit             does what \"HTML Edit\" does on the row of the help ID or file name:\n"
    "                 creates and registers the page when it has none, then opens it.\n"
    "add-to-contents  does what \"Add To Contents\" does on that row.\n"
    "fix              makes the page of every help ID that check finds without one, as edit\n"
    "                 does, without opening it, and with --contents enters each in the\n"
    "                 contents file as add-to-contents does; the project file and the\n"
    "                 contents file are rewritten once. Prints a line for each file it\n"
    "                 makes or changes; --dry-run prints them and writes nothing. Questions\n"
    "                 are answered No unless --yes is given.\n"
    "\n"
    "Messages and questions go to standard error; --yes or --no answer the questions, which\n"
    "are otherwise asked on the terminal (No without one).\n"
    "\n"
    "Exit status: 0 done, or only informed (for check: no finding); 1 not done as asked\n"
    "(for check: findings); 2 a usage error or no such row; 3 a file could not be read or\n"
    "written, standard output included.\n";

}  // namespace

int ShowUsage() {
    // Goes through PrintOut and not printf, so that a failed write is recorded: with standard
    // output on a full disk, the kExitDone returned here becomes kExitFileTrouble in FinishOutput.
    PrintOut(kUsage);
    return kExitDone;
}

int UsageError(const std::string& problem) {
    // A string_view promises no ending NUL, so %.*s takes its length as the precision, which must
    // be an int. The problem can quote what the user typed, so it is passed as an argument and
    // never as the format: for the command 50%s the first line reads quillory-cli: unknown command
    // '50%s'.
    std::fprintf(stderr, "quillory-cli: %s\n%.*s", problem.c_str(), int(kUsage.size()),
                 kUsage.data());
    return kExitUsage;
}
