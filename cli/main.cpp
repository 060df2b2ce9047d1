#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/check_command.h"
#include "cli/console_user.h"
#include "cli/json_output.h"
#include "project/columns.h"
#include "project/help_project.h"
#include "project/project_check.h"
#include "support/command_runner.h"
#include "support/path.h"
#include "support/profile.h"
#include "support/write_undo.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitUsage = 2;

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
    "                 --ignore KIND leaves that kind out. Exit status 0 with no finding, 1 with\n"
    "                 findings, 2 for a usage error or a file that could not be read.\n"
    "--json           prints the rows (or the findings) as a JSON array instead.\n"
    "edit             does what \"HTML Edit\" does on the row of the help ID or file name:\n"
    "                 creates and registers the page when it has none, then opens it.\n"
    "add-to-contents  does what \"Add To Contents\" does on that row.\n"
    "\n"
    "Messages and questions go to standard error; --yes or --no answer the questions, which\n"
    "are otherwise asked on the terminal (No without one).\n";

/// What the command line asks for.
struct Options {
    std::string command;
    std::string projectFile;
    bool haveProject = false;
    int ticks = 1;
    bool json = false;
    std::vector<FindingKind> ignored;
    std::string helpId;
    std::string fileName;
    bool haveRow = false;
    std::string styleSheet;
    bool haveStyleSheet = false;
    CConsoleUser::Answers answers = CConsoleUser::Answers::kAsk;
};

int UsageError(const std::string& problem) {
    std::fprintf(stderr, "quillory-cli: %s\n%.*s", problem.c_str(), int(kUsage.size()),
                 kUsage.data());
    return kExitUsage;
}

/// A whole decimal number of at least zero; false for anything else.
bool ParseCount(const std::string& text, int& count) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    count = std::stoi(text);
    return true;
}

/// Adds the kind of finding that `name` names to `kinds`; false, adding nothing, for a name
/// that is none.
bool ParseKind(const std::string& name, std::vector<FindingKind>& kinds) {
    FindingKind kind = FindingKind::kNoPage;
    if (!FindingKindFromName(name, kind)) {
        return false;
    }
    kinds.push_back(kind);
    return true;
}

/// The short names of the kinds of finding, for a usage error.
std::string KindNames() {
    std::string names;
    for (const FindingKind kind : kAllFindingKinds) {
        names.append(names.empty() ? "" : ", ").append(FindingKindName(kind));
    }
    return names;
}

/// Reads the arguments after the command; the empty text, or what is wrong with them.
std::string ParseOptions(const std::vector<std::string>& args, Options& options) {
    const bool rows = options.command == "rows";
    const bool check = options.command == "check";
    // The commands that act on one row.
    const bool onRow = !rows && !check;
    const bool edit = options.command == "edit";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (rows && arg == "--ticks") {
            if (!hasValue || !ParseCount(args[++i], options.ticks)) {
                return "--ticks needs a whole number of at least 0";
            }
        } else if (!onRow && arg == "--json") {
            options.json = true;
        } else if (check && arg == "--ignore") {
            if (!hasValue || !ParseKind(args[++i], options.ignored)) {
                return "--ignore needs one of " + KindNames();
            }
        } else if (onRow && (arg == "--id" || arg == "--file")) {
            if (!hasValue || options.haveRow) {
                return "give one --id HELP_ID or --file NAME";
            }
            (arg == "--id" ? options.helpId : options.fileName) = args[++i];
            options.haveRow = true;
        } else if (edit && arg == "--css") {
            if (!hasValue) {
                return "--css needs a STYLE_SHEET";
            }
            options.styleSheet = args[++i];
            options.haveStyleSheet = true;
        } else if (edit && (arg == "--yes" || arg == "--no")) {
            options.answers =
                arg == "--yes" ? CConsoleUser::Answers::kYes : CConsoleUser::Answers::kNo;
        } else if (!options.haveProject && (arg.empty() || arg[0] != '-')) {
            options.projectFile = arg;
            options.haveProject = true;
        } else {
            return "unexpected argument '" + arg + "'";
        }
    }
    if (!options.haveProject) {
        return options.command + " needs a PROJECT_FILE";
    }
    if (onRow && !options.haveRow) {
        return options.command + " needs --id HELP_ID or --file NAME";
    }
    return {};
}

void PrintRows(const CRowTable& rows) {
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
    std::fwrite(out.data(), 1, out.size(), stdout);
}

/// The first data row whose help ID (or, without one, file name) is the one asked for; -1.
int FindRow(const CRowTable& rows, const Options& options) {
    const int column = options.helpId.empty() ? kColumnFileName : kColumnDialogId;
    const std::string& wanted = options.helpId.empty() ? options.fileName : options.helpId;
    for (int row = 1; row < rows.RowCount(); ++row) {
        if (rows.CellText(row, column) == wanted) {
            return row;
        }
    }
    return -1;
}

int Run(const Options& options) {
    CConsoleUser user(options.answers);
    CHelpProject project(user);
    project.SetVerbPrograms(VerbPrograms::FromProfile(CProfile(CProfile::DefaultPath())));
    project.TakeTypedProjectPath(options.projectFile);
    if (options.command == "rows") {
        for (int tick = 0; tick < options.ticks; ++tick) {
            project.Refresh();
        }
        if (options.json) {
            const std::string json = RowsJson(project.Rows());
            std::fwrite(json.data(), 1, json.size(), stdout);
        } else {
            PrintRows(project.Rows());
        }
        return kExitDone;
    }
    if (options.command == "check") {
        project.Refresh();
        const PathParts given = SplitPath(options.projectFile);
        return RunCheck(project, user,
                        {given.drive + given.directory, options.ignored, options.json});
    }
    project.Refresh();
    const int row = FindRow(project.Rows(), options);
    if (row < 0) {
        std::fprintf(stderr, "quillory-cli: no row with %s '%s'\n",
                     options.helpId.empty() ? "file name" : "help ID",
                     (options.helpId.empty() ? options.fileName : options.helpId).c_str());
        return kExitUsage;
    }
    project.Rows().SetFocusCell({row, 0});
    if (options.command == "edit") {
        if (options.haveStyleSheet) {
            project.SetStyleSheetPath(options.styleSheet);
        }
        project.EditFocusedPage();
    } else {
        project.AddFocusedPageToContents();
    }
    return kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
    UndoWritesOnSignals();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        return UsageError("no command given");
    }
    if (args[0] == "--help" || args[0] == "-h") {
        std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
        return kExitDone;
    }
    if (args[0] == "--version") {
        std::printf("quillory-cli %s\n", QUILLORY_VERSION);
        return kExitDone;
    }
    Options options;
    options.command = args[0];
    if (options.command != "rows" && options.command != "check" && options.command != "edit" &&
        options.command != "add-to-contents") {
        return UsageError("unknown command '" + args[0] + "'");
    }
    const std::string problem = ParseOptions({args.begin() + 1, args.end()}, options);
    if (!problem.empty()) {
        return UsageError(problem);
    }
    return Run(options);
}
