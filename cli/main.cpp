#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/console_user.h"
#include "project/help_project.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitUsage = 2;

constexpr std::string_view kUsage =
    "Usage: quillory-cli rows PROJECT_FILE [--ticks N]\n"
    "       quillory-cli --help | --version\n"
    "\n"
    "rows  opens the help project as if its path were typed into the project edit, runs N\n"
    "      further refreshes (default 1) and prints the grid's rows, the header first, one\n"
    "      row a line with its 8 cells joined by tabs. Messages go to standard error.\n";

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
    count = std::atoi(text.c_str());
    return true;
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

int RunRows(const std::vector<std::string>& args) {
    std::string projectFile;
    int ticks = 1;
    bool haveProject = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--ticks") {
            if (i + 1 == args.size() || !ParseCount(args[i + 1], ticks)) {
                return UsageError("--ticks needs a whole number of at least 0");
            }
            ++i;
        } else if (!haveProject && (args[i].empty() || args[i][0] != '-')) {
            projectFile = args[i];
            haveProject = true;
        } else {
            return UsageError("unexpected argument '" + args[i] + "'");
        }
    }
    if (!haveProject) {
        return UsageError("rows needs a PROJECT_FILE");
    }

    CConsoleUser user;
    CHelpProject project(user);
    project.projectFilePath = projectFile;
    project.TakeTypedProjectPath();
    for (int tick = 0; tick < ticks; ++tick) {
        project.OnTimer(1);
    }
    PrintRows(project.Rows());
    return kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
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
    if (args[0] == "rows") {
        return RunRows({args.begin() + 1, args.end()});
    }
    return UsageError("unknown command '" + args[0] + "'");
}
