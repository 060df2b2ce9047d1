#include "tests/cli_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "testkit/file_access.h"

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
    if (!workingFolder.empty()) {
        ::posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    }

    std::string name = program;
    Strings texts = args;
    std::vector<char*> argv{name.data()};
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    Strings variables = {"LC_ALL=C", "TZ=UTC"};
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    CliRun run;
    pid_t child = 0;
    const int spawned =
        ::posix_spawnp(&child, name.c_str(), &actions, nullptr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return run;
    }
    int status = 0;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.exitStatus = WEXITSTATUS(status);
    }
    run.out = ReadBytes(outPath);
    run.err = ReadBytes(errPath);
    return run;
}
