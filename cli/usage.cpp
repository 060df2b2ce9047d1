#include "cli/usage.h"

#include <cstdio>
#include <string_view>

#include "cli/standard_output.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: quillory-cli rows PROJECT_FILE [--ticks N] [--json]\n"
    "       quillory-cli check PROJECT_FILE [--ignore KIND]... [--json]\n"
    "       quillory-cli edit PROJECT_FILE (--id HELP_ID | --file NAME) [--css STYLE_SHEET]\n"
    "                   [--yes | --no]\n"
    "       quillory-cli add-to-contents PROJECT_FILE (--id HELP_ID | --file NAME)\n"
    "       quillory-cli --help | --version\n"
    "\n"
    "rows             opens the help project as if its path were typed into the project edit,\n"
    "                 runs N further refreshes (default 1) and prints the grid's rows, the\n"
    "                 header first, one row a line with its 8 cells joined by tabs.\n"
    "check            builds the rows as rows does and prints what is wrong with the project,\n"
    "                 one finding a line as \"FILE: message [KIND]\", FILE being the file to\n"
    "                 change. KIND is one of\n"
    "                   page      a help ID has no page\n"
    "                   project   a page is not named in the project file (HHP?)\n"
    "                   contents  a page is not named in the contents file (HHC?)\n"
    "                   alias     a help ID has no [ALIAS] line\n"
    "                   missing   a [FILES] entry or an alias names a file that is not on disk\n"
    "                   case      a name matches a file on disk only when letter case is\n"
    "                             ignored\n"
    "                 --ignore KIND leaves that kind out.\n"
    "--json           prints the rows (or the findings) as a JSON array instead.\n"
    "edit             does what \"HTML Edit\" does on the row of the help ID or file name:\n"
    "                 creates and registers the page when it has none, then opens it.\n"
    "add-to-contents  does what \"Add To Contents\" does on that row.\n"
    "\n"
    "Messages and questions go to standard error; --yes or --no answer the questions, which\n"
    "are otherwise asked on the terminal (No without one).\n"
    "\n"
    "Exit status: 0 done, or only informed (for check: no finding); 1 not done as asked\n"
    "(for check: findings); 2 a usage error or no such row; 3 a file could not be read or\n"
    "written, standard output included.\n";

}  // namespace

int ShowUsage() {
    PrintOut(kUsage);
    return kExitDone;
}

int UsageError(const std::string& problem) {
    std::fprintf(stderr, "quillory-cli: %s\n%.*s", problem.c_str(), int(kUsage.size()),
                 kUsage.data());
    return kExitUsage;
}
