/*
 * Builds the command-line help and prints it: to standard output when it was asked for, to
 * standard error below a message when the arguments were wrong. The text is two fixed blocks with
 * a list between them that is made from kFindingKinds, so the list follows that table. Both
 * printing functions return the exit status that fits and leave it to their caller to pass on.
 */
#include "cli/usage.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/standard_output.h"
#include "project/project_check.h"
#include "support/text.h"

namespace {

// Ends by announcing the list of kinds, so KindList's lines must follow directly; the letters e
// and n explained here are the ones KindList writes. Explanations start after 17 characters, the
// longest names (add-to-contents, 15) and two blanks, so a longer command name means indenting
// every line of both blocks anew.
constexpr std::string_view kUsageBeforeKinds =
    "Usage: quillory-cli rows PROJECT_FILE [--ticks N] [--json]\n"
    "       quillory-cli check PROJECT_FILE [--ignore KIND]... [--notes] [--strict]\n"
    "                   [--json | --format FORMAT]\n"
    "       quillory-cli edit PROJECT_FILE (--id HELP_ID | --file NAME) [--css STYLE_SHEET]\n"
    "                   [--yes | --no]\n"
    "       quillory-cli add-to-contents PROJECT_FILE (--id HELP_ID | --file NAME)\n"
    "       quillory-cli fix PROJECT_FILE [--contents] [--css STYLE_SHEET] [--dry-run]\n"
    "                   [--yes | --no]\n"
    "       quillory-cli defines PROJECT_FILE [--resource FILE] [--check] [--dry-run]\n"
    "       quillory-cli --help | --version\n"
    "\n"
    "rows             opens the help project as if its path were typed into the project edit\n"
    "                 (an empty path, which opens nothing there, is a usage error), runs N\n"
    "                 further refreshes (default 1) and prints the grid's rows, the header\n"
    "                 first, one row a line with its 8 cells joined by tabs (on a terminal:\n"
    "                 decoded as the window shows them, in aligned columns).\n"
    "check            builds the rows as rows does and prints what is wrong with the project,\n"
    "                 one finding a line as \"FILE:LINE: error: message [KIND]\" (or warning:,\n"
    "                 note:), FILE and LINE being what should change. KIND is one of (e: error,\n"
    "                 n: note, the others warnings)\n";

// The kinds of finding come between the two, from their table, so that a new kind is told of
// without a word here.
constexpr std::string_view kUsageAfterKinds =
    "                 --ignore KIND leaves that kind out; notes are shown with --notes only.\n"
    "                 Exit status 0 with no error found (--strict: no finding shown), 1 with,\n"
    "                 2 for a usage error, 3 when a file could not be read.\n"
    "--json           prints the rows (or the findings) as a JSON array instead.\n"
    "--format FORMAT  prints check's findings as text (the lines above, the default), json\n"
    "                 (as --json does) or sarif: a SARIF 2.1.0 log, which code-scanning\n"
    "                 services read (GitHub's, say).\n"
    "edit             does what \"HTML Edit\" does on the row of the help ID or file name:\n"
    "                 creates and registers the page when it has none, then opens it.\n"
    "add-to-contents  does what \"Add To Contents\" does on that row.\n"
    "fix              makes the page of every help ID that check finds without one, as edit\n"
    "                 does, without opening it, and with --contents enters each in the\n"
    "                 contents file as add-to-contents does; the project file and the\n"
    "                 contents file are rewritten once. Prints a line for each file it\n"
    "                 makes or changes; --dry-run prints them and writes nothing. Questions\n"
    "                 are answered No unless --yes is given.\n"
    "defines          writes the help-ID header (HTMLDefines.h) from resource.h as the\n"
    "                 Windows build does: --resource FILE, else resource.h in the folder\n"
    "                 above the project folder, else in it. An existing header keeps all\n"
    "                 but its entries byte for byte; a new one has no standard part (MFC's\n"
    "                 help IDs, which the Windows build appends). --dry-run prints the help\n"
    "                 IDs that would be added, removed or changed and writes nothing;\n"
    "                 --check writes nothing and exits 0 when the header is what defines\n"
    "                 writes, 1 when not, naming the help IDs that differ. Without the\n"
    "                 header, the other commands take the help IDs resource.h gives.\n"
    "\n"
    "Messages and questions go to standard error; --yes or --no answer the questions, which\n"
    "are otherwise asked on the terminal (No without one).\n"
    "\n"
    "Exit status: 0 done, or only informed (for check: no finding); 1 not done as asked\n"
    "(for check: findings); 2 a usage error or no such row; 3 a file could not be read or\n"
    "written, standard output included.\n";

/// Where a kind's name starts, under the text of "check".
constexpr std::string_view kKindIndent = "                   ";

/// The width of the names' column: the longest name and two spaces.
constexpr std::size_t KindNameWidth() {
    // Worked out from the table, so a longer kind name widens the column by itself: a longest name
    // of 12 characters gives 14.
    std::size_t longest = 0;
    for (const FindingKindFacts& row : kFindingKinds) {
        longest = std::max(longest, row.name.size());
    }
    return longest + 2;
}

/// One line a kind, "NAME  e SUMMARY" with "e" for an error, the summary's further lines
/// indented to where it starts.
std::string KindList() {
    // The last 2 is the width of the severity mark. "e ", "n " and the two blanks of a warning
    // must keep that one length, or the further lines of a summary no longer start below its
    // first.
    const std::string summaryIndent(kKindIndent.size() + KindNameWidth() + 2, ' ');
    std::string list;
    for (const FindingKindFacts& row : kFindingKinds) {
        // A copy, as the replacing is done in place and the table must stay as it is.
        std::string summary(row.summary);
        // Each line feed is replaced by itself and the indent, so ReplaceAll has to go on behind
        // what it put in. A summary of one line comes out unchanged.
        ReplaceAll(summary, "\n", "\n" + summaryIndent);
        // The padding cannot wrap below zero, as no name is longer than the longest: with a width
        // of 14 a name of 12 characters gets 2 blanks and one of 5 gets 9. A warning gets blanks
        // for its mark, being the case the text before the list calls "the others".
        list.append(kKindIndent)
            .append(row.name)
            .append(KindNameWidth() - row.name.size(), ' ')
            .append(row.severity == Severity::kError  ? "e "
                    : row.severity == Severity::kNote ? "n "
                                                      : "  ")
            .append(summary)
            .append("\n");
    }
    // Every entry ends with a line feed, so the block that follows starts on a line of its own.
    return list;
}

std::string UsageText() {
    // The blocks are turned into strings first, as `+` does not join two string views.
    return std::string(kUsageBeforeKinds) + KindList() + std::string(kUsageAfterKinds);
}

}  // namespace

// A failed write does not show in the status returned here: PrintOut only remembers it, and the
// caller learns of it by passing the status through FinishOutput.
int ShowUsage() {
    PrintOut(UsageText());
    return kExitDone;
}

// Goes to standard error as a whole, so that a script reading rows or findings from standard
// output never takes the usage text for them.
int UsageError(const std::string& problem) {
    // The problem may quote an argument, which may hold anything.
    PrintError("quillory-cli: " + problem + "\n" + UsageText());
    return kExitUsage;
}
