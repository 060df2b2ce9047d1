#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "support/processes.h"

extern char** environ;

namespace {

/// Programs started without waiting that have not been collected yet. Only these children are
/// waited for, never "any child", which would take the exit status of other parts of the tool.
std::vector<pid_t>& Detached() {
    static std::vector<pid_t> programs;
    return programs;
}

int Spawn(const std::vector<std::string>& arguments, ProgramLookup lookup, pid_t& child) {
    if (arguments.empty()) {
        return ENOENT;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    return lookup == ProgramLookup::kInPath
               ? ::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ)
               : ::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ);
}

}  // namespace

int StartDetached(const std::vector<std::string>& arguments, ProgramLookup lookup) {
    CollectEndedPrograms();
    pid_t child = 0;
    const int error = Spawn(arguments, lookup, child);
    if (error == 0) {
        Detached().push_back(child);
    }
    return error;
}

int RunAndWait(const std::vector<std::string>& arguments, ProgramLookup lookup) {
    CollectEndedPrograms();
    pid_t child = 0;
    const int error = Spawn(arguments, lookup, child);
    if (error != 0) {
        return error;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return 0;
}

void CollectEndedPrograms() {
    std::erase_if(Detached(), [](pid_t child) {
        int status = 0;
        // -1: the child is gone already (for instance when SIGCHLD is ignored).
        return ::waitpid(child, &status, WNOHANG) != 0;
    });
}
