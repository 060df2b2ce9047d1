#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "support/command_runner.h"

extern char** environ;

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string WithoutTrailingSeparators(std::string folder) {
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

/// Programs opened with a verb that have not been waited for yet. They are collected at the
/// next run, so that none stays a zombie for long; only our own children are waited for, never
/// "any child", which would take the exit status of other parts of the program.
std::vector<pid_t>& OpenedPrograms() {
    static std::vector<pid_t> programs;
    return programs;
}

void ReapFinishedPrograms() {
    std::erase_if(OpenedPrograms(), [](pid_t program) {
        int status = 0;
        // A result of -1 means the child is gone already (e.g. SIGCHLD is ignored).
        return ::waitpid(program, &status, WNOHANG) != 0;
    });
}

/// Starts `arguments` (the program first); `searchPath` looks the program up in PATH.
/// Returns 0 with the child's id in `child`, or an errno value.
int Spawn(const std::vector<std::string>& arguments, bool searchPath, pid_t& child) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    return searchPath ? ::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ)
                      : ::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ);
}

const std::string& TemplateOfVerb(const std::string& verb, const VerbPrograms& programs) {
    static const std::string desktopOpener;
    if (verb == "open") {
        return programs.open;
    }
    if (verb == "edit") {
        return programs.edit;
    }
    return desktopOpener;
}

}  // namespace

CommandFolders QueryCommandFolders() {
    CommandFolders folders;
    std::string prefix = WithoutTrailingSeparators(Environment("WINEPREFIX"));
    if (prefix.empty()) {
        prefix = WithoutTrailingSeparators(Environment("HOME")) + "/.wine";
    }
    if (IsFolder(prefix + "/drive_c/windows")) {
        folders.windows = prefix + "/drive_c/windows";
        if (IsFolder(folders.windows + "/system32")) {
            folders.system = folders.windows + "/system32";
        }
    }
    const std::string temporary = Environment("TMPDIR");
    folders.temporary = WithoutTrailingSeparators(temporary.empty() ? "/tmp" : temporary);
    return folders;
}

std::string FormatLastError(const std::string& context, int errorCode) {
    std::string systemText = std::strerror(errorCode);
    std::erase_if(systemText,
                  [](char character) { return character == '\r' || character == '\n'; });
    return context + ". Error code " + std::to_string(errorCode) + " (" + systemText + ")";
}

int CCommandRunner::OpenWithVerb(const CommandParts& parts, const std::string& verb,
                                 const VerbPrograms& programs) {
    ReapFinishedPrograms();
    struct stat info {};
    if (::stat(parts.program.c_str(), &info) != 0) {
        // The shell refuses a file it cannot find, and one it may not look at.
        return errno == EACCES ? EACCES : ENOENT;
    }
    pid_t child = 0;
    const int error =
        Spawn(VerbArguments(TemplateOfVerb(verb, programs), parts.program, parts.parameters), true,
              child);
    if (error == 0) {
        OpenedPrograms().push_back(child);
    }
    return error;
}

int CCommandRunner::RunAndWait(const CommandParts& parts) {
    ReapFinishedPrograms();
    std::vector<std::string> arguments = SplitWords(parts.parameters);
    arguments.insert(arguments.begin(), parts.program);
    pid_t child = 0;
    const int error = Spawn(arguments, false, child);
    if (error != 0) {
        return error;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return 0;
}
