// Measures the peak memory of `quillory-cli check` against that of `quillory-cli rows` on
// projects of growing size: check reads the project file, the header and the disk once more
// and prints its findings as it makes them, so it must stay within a small multiple of the
// rows it checks, and grow as they do.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/synthetic_project.h"
#include "testkit/temp_folder.h"

extern char** environ;

namespace {

/// check may cost at most this many times the memory of rows.
constexpr double kMostCheckToRows = 2.0;

/// The peak resident memory, in KiB, of `quillory-cli COMMAND projectFile` run with its
/// standard output thrown away; -1 when it could not run or did not exit with 0 (or, for check,
/// whose findings are no failure here, 1).
long PeakKiB(const std::string& command, const std::string& projectFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string program = QUILLORY_CLI_PATH;
    std::string commandName = command;
    std::string file = projectFile;
    char* argv[] = {program.data(), commandName.data(), file.data(), nullptr};
    pid_t child = 0;
    const int started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        std::fprintf(stderr, "quillory-check-memory-bench: cannot start %s\n", program.c_str());
        return -1;
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) > (command == "check" ? 1 : 0)) {
        std::fprintf(stderr, "quillory-check-memory-bench: %s failed on %s\n", command.c_str(),
                     projectFile.c_str());
        return -1;
    }
    return usage.ru_maxrss;
}

long FileKiB(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size / 1024) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes = {12500, 25000, 50000};
    if (!ParseBenchOptions(argc, argv, {SizesOption("--sizes", sizes)}, "[--sizes N[,N...]]")) {
        return 2;
    }
    std::printf("quillory-check-memory-bench: peak memory of check against rows, in KiB\n");
    std::printf("%8s %8s %10s %10s %10s %8s %12s\n", "N", "pages", "hhp", "rows", "check", "check/",
                "check KiB");
    std::printf("%8s %8s %10s %10s %10s %8s %12s\n", "", "", "", "", "", "rows", "per page");
    bool met = true;
    for (const int helpIds : sizes) {
        CTempFolder scratch("quillory-bench");
        SyntheticProject project;
        std::string error;
        if (scratch.Path().empty() ||
            !WriteSyntheticProject(scratch.Path(), helpIds, project, error)) {
            std::fprintf(stderr, "quillory-check-memory-bench: %s\n", error.c_str());
            return 1;
        }
        const long rows = PeakKiB("rows", project.projectFile);
        const long check = PeakKiB("check", project.projectFile);
        if (rows <= 0 || check <= 0) {
            return 1;
        }
        const double ratio = static_cast<double>(check) / static_cast<double>(rows);
        met = met && ratio <= kMostCheckToRows;
        std::printf("%8d %8zu %10ld %10ld %10ld %8.2f %12.3f\n", helpIds, project.pages.size(),
                    FileKiB(project.projectFile), rows, check, ratio,
                    static_cast<double>(check) / static_cast<double>(project.pages.size()));
    }
    if (!met) {
        std::fprintf(stderr,
                     "quillory-check-memory-bench: check took more than %.1f times the "
                     "memory of rows\n",
                     kMostCheckToRows);
        return 1;
    }
    return 0;
}
