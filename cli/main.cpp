#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/standard_output.h"
#include "cli/usage.h"
#include "support/closed_pipe.h"
#include "support/program_arguments.h"
#include "support/write_undo.h"

namespace {

using Args = std::vector<std::string>;

/// Parses the arguments after the command's name with `parse`, then runs the command.
template <typename Command>
int ParseAndRun(const Args& args, std::string (*parse)(const Args&, Command&)) {
    Command command;
    const std::string problem = parse(args, command);
    return problem.empty() ? Run(command) : UsageError(problem);
}

/// Runs the command that `args` name; returns its exit status.
int RunCommand(const Args& args) {
    if (args.empty()) {
        return UsageError("no command given");
    }
    const std::string& name = args[0];
    const Args rest(args.begin() + 1, args.end());
    if (name == "--help" || name == "-h") {
        return ShowUsage();
    }
    if (name == "--version") {
        PrintOut(std::string("quillory-cli ") + QUILLORY_VERSION + "\n");
        return kExitDone;
    }
    if (name == "rows") {
        return ParseAndRun(rest, ParseRows);
    }
    if (name == "check") {
        return ParseAndRun(rest, ParseCheck);
    }
    if (name == "edit") {
        return ParseAndRun(rest, ParseEdit);
    }
    if (name == "add-to-contents") {
        return ParseAndRun(rest, ParseAddToContents);
    }
    if (name == "fix") {
        return ParseAndRun(rest, ParseFix);
    }
    if (name == "defines") {
        return ParseAndRun(rest, ParseDefines);
    }
    return UsageError("unknown command '" + name + "'");
}

/// Runs the command that `args` name as the tool does; returns its exit status.
int RunTool(const Args& args) {
    UndoWritesOnSignals();
    IgnoreClosedPipeSignal();
    return FinishOutput(RunCommand(args));
}

}  // namespace

// Windows gives the arguments in UTF-16 only to wmain (linked with -municode): main's are in the
// ANSI code page, which may not hold a project's path.
#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    return RunTool(ProgramArguments(argc, argv));
}
#else
int main(int argc, char** argv) {
    return RunTool(Args(argv + 1, argv + argc));
}
#endif
