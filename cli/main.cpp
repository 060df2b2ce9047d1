#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/standard_output.h"
#include "cli/usage.h"
#include "support/closed_pipe.h"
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

}  // namespace

int main(int argc, char** argv) {
    UndoWritesOnSignals();
    IgnoreClosedPipeSignal();
    return FinishOutput(RunCommand(Args(argv + 1, argv + argc)));
}
