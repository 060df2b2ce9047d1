// Measures what the two-second refresh and the opening of a project cost on projects of growing
// size, against the least that the same file-system work costs when done plainly.

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/synthetic_project.h"
#include "project/columns.h"
#include "project/help_project.h"
#include "testkit/temp_folder.h"

namespace {

struct Options {
    std::vector<int> sizes = {1000, 10000, 50000};
    int repeat = 5;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    return ParseBenchOptions(
        argc, argv,
        {SizesOption("--sizes", options.sizes), CountOption("--repeat", options.repeat)},
        "[--sizes N[,N...]] [--repeat R]");
}

/// Reads the file into memory with the calls a whole-file read makes; its size, or 0.
std::size_t ReadPlainly(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return 0;
    }
    struct stat info {};
    std::string bytes;
    if (::fstat(file, &info) == 0) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t length = 0;
        while (length < bytes.size()) {
            const ssize_t step = ::read(file, bytes.data() + length, bytes.size() - length);
            if (step <= 0) {
                break;
            }
            length += static_cast<std::size_t>(step);
        }
        bytes.resize(length);
    }
    ::close(file);
    return bytes.size();
}

/// The file-system work that any refresh must do, done plainly: the status of every page by its
/// full path, one listing of the folder and one read of the project and contents files.
/// Returns a figure computed from every result, so that none of the work can be left out.
std::uint64_t FloorWork(const SyntheticProject& project) {
    std::uint64_t seen = 0;
    for (const std::string& page : project.pages) {
        struct stat info {};
        if (::stat((project.folder + page).c_str(), &info) == 0) {
            seen += static_cast<std::uint64_t>(info.st_size);
        }
    }
    std::vector<std::string> names;
    if (DIR* listing = ::opendir(project.folder.c_str())) {
        while (const dirent* entry = ::readdir(listing)) {
            names.emplace_back(entry->d_name);
        }
        ::closedir(listing);
    }
    seen += names.size();
    seen += ReadPlainly(project.projectFile);
    seen += ReadPlainly(project.contentsFile);
    return seen;
}

/// Whether the table is what opening `project` gives: a row per help ID and per further page,
/// each with both flags set, since both files list every page, and with its title (those of
/// the further pages' rows come with the second refresh, so only when `allTitles`). Tells what
/// is wrong on stderr.
bool TableIsComplete(CHelpProject& help, const SyntheticProject& project, bool allTitles) {
    const CRowTable& rows = help.Rows();
    const int expected = static_cast<int>(project.pages.size()) + 1;
    if (rows.RowCount() != expected) {
        std::fprintf(stderr, "table has %d rows, expected %d\n", rows.RowCount(), expected);
        return false;
    }
    const int dialogRows = static_cast<int>(project.pages.size() / 2);
    for (int row = 1; row < expected; ++row) {
        const bool titleMissing =
            (row <= dialogRows || allTitles) && rows.CellText(row, kColumnPageTitle).empty();
        if (titleMissing || rows.CellText(row, kColumnInProject) != kFlagFound ||
            rows.CellText(row, kColumnInContents) != kFlagFound) {
            std::fprintf(stderr, "row %d is incomplete (file \"%s\")\n", row,
                         rows.CellText(row, kColumnFileName).c_str());
            return false;
        }
    }
    return true;
}

struct Measurement {
    int helpIds = 0;
    std::size_t pages = 0;
    Summary floor;
    Summary load;
    Summary loadOneThread;
    Summary refresh;
    Summary threaded;
    Summary watched;
    Summary changed;
};

bool Measure(int helpIds, int repeat, Measurement& result) {
    CTempFolder scratch("quillory-bench");
    SyntheticProject project;
    std::string error;
    if (scratch.Path().empty() || !WriteSyntheticProject(scratch.Path(), helpIds, project, error)) {
        std::fprintf(stderr, "cannot write the project: %s\n", error.c_str());
        return false;
    }
    result.helpIds = helpIds;
    result.pages = project.pages.size();

    // Everything is measured with a warm page cache; this first pass warms it.
    volatile std::uint64_t sink = FloorWork(project);
    std::vector<double> floor;
    std::vector<double> load;
    std::vector<double> refresh;
    for (int run = 0; run < repeat; ++run) {
        floor.push_back(MillisecondsOf([&] { sink = sink + FloorWork(project); }));
    }

    // Each open starts from a fresh object, as opening another project in the window does,
    // so that nothing learnt by an earlier open is reused.
    // The opens on one thread, as on a machine of 1 to 3 cores, take turns with the others.
    std::unique_ptr<OpenedProject> opened;
    std::vector<double> loadOneThread;
    for (int run = 0; run < 2 * repeat; ++run) {
        const bool oneThread = run % 2 == 1;
        opened = std::make_unique<OpenedProject>(project);
        if (oneThread) {
            opened->help.RowRefresh().SetStatusThreads(1);
        }
        (oneThread ? loadOneThread : load).push_back(MillisecondsOf([&] { opened->Open(); }));
        if (!NoMessages(opened->user, "LoadDialogIds") ||
            !TableIsComplete(opened->help, project, false)) {
            return false;
        }
    }
    opened->help.RowRefresh().SetStatusThreads(0);

    // The steady ticks, on one thread and with the threads the machine's cores allow, looking
    // at every page, then the ticks that the watch of the folder spares that, idle and after
    // one page in a hundred changed, take turns with the floor, so that a passing load of the
    // machine weighs on all alike.
    opened->help.RowRefresh().SetWatching(false);
    opened->help.Refresh();
    std::vector<double> threaded;
    std::vector<double> watched;
    std::vector<double> changed;
    for (int run = 0; run < repeat; ++run) {
        floor.push_back(MillisecondsOf([&] { sink = sink + FloorWork(project); }));
        opened->help.RowRefresh().SetStatusThreads(1);
        refresh.push_back(MillisecondsOf([&] { opened->help.Refresh(); }));
        opened->help.RowRefresh().SetStatusThreads(0);
        threaded.push_back(MillisecondsOf([&] { opened->help.Refresh(); }));
        // The first tick with the watch looks at everything, as the watch starts with it.
        opened->help.RowRefresh().SetWatching(true);
        opened->help.Refresh();
        watched.push_back(MillisecondsOf([&] { opened->help.Refresh(); }));
        // One page in a hundred, spread over the project.
        if (!TouchPages(project, 100, project.pages.size(), run)) {
            return false;
        }
        changed.push_back(MillisecondsOf([&] { opened->help.Refresh(); }));
        opened->help.RowRefresh().SetWatching(false);
    }
    if (!NoMessages(opened->user, "The refresh") || !TableIsComplete(opened->help, project, true)) {
        return false;
    }

    result.floor = Summarise(floor);
    result.load = Summarise(load);
    result.loadOneThread = Summarise(loadOneThread);
    result.refresh = Summarise(refresh);
    result.threaded = Summarise(threaded);
    result.watched = Summarise(watched);
    result.changed = Summarise(changed);
    return true;
}

void PrintTable(const std::vector<Measurement>& measurements, int repeat) {
    std::printf("quillory-bench: steady refresh and LoadDialogIds against the I/O floor\n");
    std::printf("cores: %u, runs per figure: %d, times in ms, ratios of the best times\n\n",
                std::thread::hardware_concurrency(), repeat);
    const char* header =
        "%8s %8s | %9s %9s | %9s %9s | %9s %9s | %9s %9s | %9s %9s | %9s %9s |"
        " %9s %9s | %8s %8s %8s %8s %8s %8s %8s\n";
    std::printf(header, "N", "pages", "floor", "", "load", "", "load 1t", "", "refresh", "",
                "threads", "", "watched", "", "1% chg", "", "refresh/", "above/", "threads/",
                "load/", "load 1t/", "watched/", "1% chg/");
    std::printf(header, "", "", "best", "median", "best", "median", "best", "median", "best",
                "median", "best", "median", "best", "median", "best", "median", "floor", "row us",
                "floor", "floor", "floor", "floor", "floor");
    for (const Measurement& m : measurements) {
        const double abovePerRow =
            (m.refresh.median - m.floor.median) * 1000.0 / static_cast<double>(m.pages);
        const auto ratio = [&m](const Summary& summary) { return summary.best / m.floor.best; };
        std::printf(
            "%8d %8zu | %9.3f %9.3f | %9.3f %9.3f | %9.3f %9.3f | %9.3f %9.3f | %9.3f %9.3f |"
            " %9.3f %9.3f | %9.3f %9.3f | %8.2f %8.2f %8.2f %8.2f %8.2f %8.3f %8.3f\n",
            m.helpIds, m.pages, m.floor.best, m.floor.median, m.load.best, m.load.median,
            m.loadOneThread.best, m.loadOneThread.median, m.refresh.best, m.refresh.median,
            m.threaded.best, m.threaded.median, m.watched.best, m.watched.median, m.changed.best,
            m.changed.median, ratio(m.refresh), abovePerRow, ratio(m.threaded), ratio(m.load),
            ratio(m.loadOneThread), ratio(m.watched), ratio(m.changed));
    }
}

/// The largest resident set of the whole run, which the largest table (measured last) sets,
/// and what that makes a row of it.
void PrintPeakMemory(const Measurement& largest) {
    struct rusage usage {};
    if (::getrusage(RUSAGE_SELF, &usage) != 0) {
        return;
    }
    const auto rows = static_cast<double>(largest.pages + 1);
    std::printf("\npeak resident set of the run: %ld KiB, %.0f bytes a row of the %zu-row table\n",
                usage.ru_maxrss, static_cast<double>(usage.ru_maxrss) * 1024.0 / rows,
                largest.pages + 1);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    std::vector<Measurement> measurements;
    for (const int size : options.sizes) {
        Measurement measurement;
        if (!Measure(size, options.repeat, measurement)) {
            std::fprintf(stderr, "benchmark failed at N = %d\n", size);
            return 1;
        }
        measurements.push_back(measurement);
    }
    PrintTable(measurements, options.repeat);
    PrintPeakMemory(measurements.back());
    return 0;
}
