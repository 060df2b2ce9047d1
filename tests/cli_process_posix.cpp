#include "tests/cli_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <tuple>
#include <vector>

#include "testkit/file_access.h"

namespace {

/// Starts `program` with `args` and `environment` as RunProgram describes, its streams set up
/// by `actions`; the child's process ID, or -1 when it could not start.
pid_t Start(const std::string& program, const Strings& args, const Strings& environment,
            posix_spawn_file_actions_t& actions) {
    // exec wants writable char pointers, so the strings are copied into locals that outlive the
    // spawn; `argv` only points into them.
    std::string name = program;
    Strings texts = args;
    std::vector<char*> argv{name.data()};
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    // The child gets these two and `environment`, nothing of the test's own variables. The list
    // must be complete before `envp` is filled, as a later insert could move the strings it points
    // to.
    Strings variables = {"LC_ALL=C", "TZ=UTC"};
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    pid_t child = 0;
    // The actions are used up here whether the spawn succeeds or not, so each run has to
    // initialise its own.
    const int spawned =
        ::posix_spawnp(&child, name.c_str(), &actions, nullptr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return -1;
    }
    return child;
}

/// The exit status of `child` once it has ended; -1 when it did not exit.
int ExitStatusOf(pid_t child) {
    int status = 0;
    // The test for a positive ID matters: waitpid with the -1 of a failed Start would wait for any
    // child. A child ended by a signal also gives -1.
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return -1;
}

/// A pseudo-terminal whose far end a child writes to.
struct Terminal {
    // A descriptor of -1 means the terminal was not opened; RunCliOnTerminals tells by it which
    // streams go to files.
    int master = -1;
    int slave = -1;
    std::string read;
};

/// Opens a terminal that passes every byte as it is (no line feed made CR LF), 80 columns wide.
bool OpenTerminal(Terminal& terminal) {
    struct winsize size {};
    size.ws_col = 80;
    size.ws_row = 24;
    if (::openpty(&terminal.master, &terminal.slave, nullptr, nullptr, &size) != 0) {
        return false;
    }
    struct termios modes {};
    ::tcgetattr(terminal.slave, &modes);
    ::cfmakeraw(&modes);
    ::tcsetattr(terminal.slave, TCSANOW, &modes);
    return true;
}

/// Reads what the child writes to the terminals until every one is closed at its far end.
void ReadTerminals(std::vector<Terminal*> terminals) {
    while (!terminals.empty()) {
        std::vector<pollfd> waiting;
        for (const Terminal* terminal : terminals) {
            waiting.push_back({terminal->master, POLLIN, 0});
        }
        // The 10 s limit each wait for output, not the whole run, so a slow tool that keeps
        // writing is not cut off.
        if (::poll(waiting.data(), waiting.size(), 10000) <= 0) {
            ADD_FAILURE() << "the tool wrote nothing for 10 s";
            return;
        }
        // Goes backwards so that erasing entry i shifts only entries already handled; index i
        // keeps meaning the same terminal in `waiting` and `terminals`.
        for (std::size_t i = waiting.size(); i-- > 0;) {
            // Any event counts, not POLLIN alone: a closed far end may report only POLLHUP, and
            // the read below is what takes that terminal off the list.
            if (waiting[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = ::read(terminals[i]->master, buffer, sizeof buffer);
            if (got > 0) {
                terminals[i]->read.append(buffer, static_cast<std::size_t>(got));
            } else {
                // EIO: the far end is closed, the child has gone.
                terminals.erase(terminals.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
}

}  // namespace

CliRun RunProgram(const std::string& program, const Strings& args, const Strings& environment,
                  const std::string& workingFolder, const std::string& outputFile) {
    // Output goes through files, so neither stream can block the other.
    CTempFolder outputs;
    const std::string outPath = outputs.File("stdout");
    const std::string errPath = outputs.File("stderr");

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1,
                                       outputFile.empty() ? outPath.c_str() : outputFile.c_str(),
                                       O_WRONLY | O_CREAT, 0600);
    ::posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);
    // Actions run in the order added, so the folder changes after the files are opened and a
    // relative `outputFile` is still found from the test's own folder.
    if (!workingFolder.empty()) {
        ::posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    }
    CliRun run;
    run.exitStatus = ExitStatusOf(Start(program, args, environment, actions));
    // With `outputFile` given, the child never creates this file.
    run.out = ReadBytes(outPath);
    run.err = ReadBytes(errPath);
    return run;
}

CliRun RunCliIntoClosedPipe(const Strings& args, const Strings& environment) {
    CTempFolder outputs;
    const std::string errPath = outputs.File("stderr");
    int ends[2] = {-1, -1};
    if (::pipe(ends) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    // The reader has gone before the tool writes its first byte.
    ::close(ends[0]);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    ::posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);
    // Started ignoring SIGPIPE, as many a program that starts pipelines leaves it (Python's
    // subprocess does): the tool's own way of ending is what is seen, not the inherited one's.
    void (*const oldHandler)(int) = ::signal(SIGPIPE, SIG_IGN);
    const pid_t child = Start(QUILLORY_CLI, args, environment, actions);
    ::signal(SIGPIPE, oldHandler);
    ::close(ends[1]);
    CliRun run;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child) {
        run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    run.err = ReadBytes(errPath);
    return run;
}

CliRun RunCliOnTerminals(const Strings& args, Terminals terminals, const Strings& environment) {
    CTempFolder outputs;
    Terminal output;
    Terminal error;
    CliRun run;
    // Only the terminals asked for are opened. On failure the run keeps its initial exit status of
    // -1.
    if ((terminals.output && !OpenTerminal(output)) || (terminals.error && !OpenTerminal(error))) {
        ADD_FAILURE() << "cannot open a pseudo-terminal";
        return run;
    }
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // With terminals {false, true}, stdout goes to a file while descriptor 2 becomes the far end
    // of `error`; the child then drops its spare copies of that terminal's descriptors.
    for (const auto& [terminal, stream, name] :
         {std::tuple{&output, 1, "stdout"}, std::tuple{&error, 2, "stderr"}}) {
        if (terminal->slave >= 0) {
            ::posix_spawn_file_actions_adddup2(&actions, terminal->slave, stream);
            ::posix_spawn_file_actions_addclose(&actions, terminal->slave);
            ::posix_spawn_file_actions_addclose(&actions, terminal->master);
        } else {
            ::posix_spawn_file_actions_addopen(&actions, stream, outputs.File(name).c_str(),
                                               O_WRONLY | O_CREAT, 0600);
        }
    }
    const pid_t child = Start(QUILLORY_CLI, args, environment, actions);
    std::vector<Terminal*> open;
    // The parent must give up its far ends once the child has them. While one stays open the near
    // end sees no hang-up, and ReadTerminals would sit out its time limit after the child is gone.
    for (Terminal* terminal : {&output, &error}) {
        if (terminal->slave >= 0) {
            ::close(terminal->slave);
            open.push_back(terminal);
        }
    }
    // Reading comes before waiting: a terminal buffers little, so a child with much to print would
    // block on a write and never exit.
    ReadTerminals(open);
    run.exitStatus = ExitStatusOf(child);
    run.out = terminals.output ? output.read : ReadBytes(outputs.File("stdout"));
    run.err = terminals.error ? error.read : ReadBytes(outputs.File("stderr"));
    for (const Terminal* terminal : {&output, &error}) {
        if (terminal->master >= 0) {
            ::close(terminal->master);
        }
    }
    return run;
}

std::string ProfileFolderVariable(const std::string& folder) {
    return "XDG_CONFIG_HOME=" + folder;
}

std::string CopyingEditor(const std::string& copy) {
    // An absolute path, as the tool gets no PATH from RunProgram unless the caller adds one.
    return "/usr/bin/cp %1 " + copy;
}

std::string IdleEditor() {
    return "/bin/true %1";
}
