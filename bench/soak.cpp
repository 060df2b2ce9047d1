// The soak run: thousands of refreshes of a large project while another process keeps
// rewriting its pages, its project file and its contents file. The tool's memory must stay
// flat, no refresh may tell the user anything (a page caught half written is read as it is,
// which is no failure), and once the writer stops the table must show every page with its
// flags and its title as the file now holds it.

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <thread>

#include "bench/bench_support.h"
#include "bench/soak_writer.h"
#include "bench/synthetic_project.h"
#include "project/columns.h"
#include "project/help_project.h"
#include "project/page_title.h"
#include "testkit/file_access.h"
#include "testkit/recording_user.h"
#include "testkit/temp_folder.h"

namespace {

/// RSS may grow by this much after the warm-up before the run fails: room for the allocator's
/// own book-keeping (measured runs moved within 250 KiB), while 120 bytes kept for good by each
/// refresh (a lost page fact and its title) exceed it over the 9,000 refreshes of a full run.
constexpr long kGrowthBoundKiB = 1024;

struct Options {
    int refreshes = 10000;
    int pages = 5000;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    return ParseBenchOptions(
        argc, argv,
        {CountOption("--refreshes", options.refreshes), CountOption("--pages", options.pages, 2)},
        "[--refreshes N] [--pages P]");
}

/// The resident set of this process in KiB, from /proc/self/status; -1 when it cannot be read.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 6, "VmRSS:") == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

/// Whether the table shows every page once, with both flags and the title its file holds now.
/// Tells what is wrong on stderr.
bool TableMatchesFiles(const CHelpProject& help, const SyntheticProject& project) {
    const CRowTable& rows = help.Rows();
    const int expected = static_cast<int>(project.pages.size()) + 1;
    if (rows.RowCount() != expected) {
        std::fprintf(stderr, "the table has %d rows, expected %d\n", rows.RowCount(), expected);
        return false;
    }
    int wrong = 0;
    for (int row = 1; row < expected; ++row) {
        const std::string& name = rows.CellText(row, kColumnFileName);
        std::string path = project.folder + name;
        std::replace(path.begin(), path.end(), '\\', '/');
        const std::string title = ExtractPageTitle(ReadBytes(path), name);
        if (name.empty() || rows.CellText(row, kColumnPageTitle) != title ||
            rows.CellText(row, kColumnInProject) != kFlagFound ||
            rows.CellText(row, kColumnInContents) != kFlagFound) {
            if (++wrong <= 5) {
                std::fprintf(stderr, "row %d (\"%s\") shows \"%s\", the file holds \"%s\"\n", row,
                             name.c_str(), rows.CellText(row, kColumnPageTitle).c_str(),
                             title.c_str());
            }
        }
    }
    return wrong == 0;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The counts live in memory shared with the writer's process.
SoakWriterCounts* SharedCounts() {
    void* memory = ::mmap(nullptr, sizeof(SoakWriterCounts), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    return memory == MAP_FAILED ? nullptr : new (memory) SoakWriterCounts;
}

int Soak(const Options& options, const std::string& folder) {
    SyntheticProject project;
    std::string error;
    SoakWriterCounts* counts = SharedCounts();
    if (counts == nullptr || !WriteSyntheticProject(folder, options.pages / 2, project, error)) {
        std::fprintf(stderr, "cannot set up the project: %s\n", error.c_str());
        return 1;
    }
    // A user always in front of the tool; the first texts it is told go to stderr with the
    // refresh they came in.
    int refresh = 0;
    CRecordingUser user;
    user.echo = [&user, &refresh](const std::string& text) {
        if (user.TimesTold() <= 5) {
            std::fprintf(stderr, "refresh %d told the user: %s\n", refresh, text.c_str());
        }
    };
    CHelpProject help(user);
    help.Open(project.projectFile);
    help.Refresh();
    const long startKiB = ResidentKiB();
    std::printf("quillory-soak: %d refreshes of %zu pages while another process rewrites them\n",
                options.refreshes, project.pages.size());
    std::printf("%10s %12s %10s\n", "refreshes", "RSS (KiB)", "seconds");
    std::printf("%10d %12ld %10.1f\n", 0, startKiB, 0.0);

    const pid_t writer = ::fork();
    if (writer == 0) {
        RunSoakWriter(folder, project.pages, project.projectFile, project.contentsFile, 1, *counts);
        std::_Exit(0);
    }
    if (writer < 0) {
        std::perror("fork");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const int warmUp = std::min(1000, options.refreshes);
    long warmKiB = startKiB;
    long peakKiB = startKiB;
    for (refresh = 1; refresh <= options.refreshes; ++refresh) {
        help.Refresh();
        if (refresh % 1000 == 0 || refresh == options.refreshes) {
            const long now = ResidentKiB();
            peakKiB = std::max(peakKiB, now);
            warmKiB = refresh == warmUp ? now : warmKiB;
            std::printf("%10d %12ld %10.1f\n", refresh, now, SecondsSince(start));
            std::fflush(stdout);
        }
    }
    const double seconds = SecondsSince(start);
    counts->stop = true;
    int status = 0;
    ::waitpid(writer, &status, 0);

    // Once the writer is done, a page read within the last two seconds of its change is read
    // again by the next refresh; after that the table must show the files as they are.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    help.Refresh();
    help.Refresh();
    const long endKiB = ResidentKiB();

    std::printf("\n%d refreshes in %.1f s, %.2f ms each\n", options.refreshes, seconds,
                1000 * seconds / options.refreshes);
    std::printf("RSS: start %ld KiB, after %d refreshes %ld KiB, peak %ld KiB, end %ld KiB\n",
                startKiB, warmUp, warmKiB, peakKiB, endKiB);
    std::printf(
        "writer: pages %llu renamed over + %llu in place, project file %llu + %llu, "
        "contents file %llu + %llu, %llu refused\n",
        static_cast<unsigned long long>(counts->pagesReplaced),
        static_cast<unsigned long long>(counts->pagesRewritten),
        static_cast<unsigned long long>(counts->projectReplaced),
        static_cast<unsigned long long>(counts->projectRewritten),
        static_cast<unsigned long long>(counts->contentsReplaced),
        static_cast<unsigned long long>(counts->contentsRewritten),
        static_cast<unsigned long long>(counts->failures));

    bool passed = true;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || counts->failures != 0) {
        std::fprintf(stderr, "the writer failed\n");
        passed = false;
    }
    if (user.TimesTold() != 0) {
        std::fprintf(stderr, "the user was told something %zu time(s)\n", user.TimesTold());
        passed = false;
    }
    if (endKiB - warmKiB > kGrowthBoundKiB || peakKiB - warmKiB > kGrowthBoundKiB) {
        std::fprintf(stderr, "RSS grew by more than %ld KiB after the warm-up\n", kGrowthBoundKiB);
        passed = false;
    }
    passed = TableMatchesFiles(help, project) && passed;
    std::printf("%s\n", passed ? "passed" : "FAILED");
    return passed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    CTempFolder scratch("quillory-soak");
    if (scratch.Path().empty()) {
        std::perror("mkdtemp");
        return 1;
    }
    return Soak(options, scratch.Path());
}
