// Measures what the window adds to the two-second refresh: the same refresh of a project, once
// with no view and once shown by the grid as the dialog shows it, where a tick also covers the
// model's update, the column sizing and the repaint. Runs without a display (offscreen).

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/synthetic_project.h"
#include "project/columns.h"
#include "project/help_project.h"
#include "testkit/temp_folder.h"
#include "ui/grid_ctrl.h"

namespace {

/// The size of the dialog's grid at the common font, near enough.
constexpr int kGridWidth = 1000;
constexpr int kGridHeight = 400;

struct Options {
    int helpIds = 10000;
    int repeat = 11;
    int changedPages = 200;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    return ParseBenchOptions(
        argc, argv,
        {CountOption("--ids", options.helpIds), CountOption("--repeat", options.repeat),
         CountOption("--changed", options.changedPages)},
        "[--ids N] [--repeat R] [--changed PAGES]");
}

/// The grid as the dialog sets it up, at the dialog's size, shown and laid out.
std::unique_ptr<CGridCtrl> ShowGrid(CHelpProject& help) {
    auto grid = std::make_unique<CGridCtrl>(help.Rows());
    grid->SetEditable(false);
    help.Rows().ExpandColumnsToFit();
    grid->SetHeaderSort(true);
    grid->SetListMode(true);
    grid->resize(kGridWidth, kGridHeight);
    grid->show();
    QElapsedTimer waited;
    waited.start();
    while (!grid->isVisible() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    return grid;
}

/// What follows a tick in the window: the repaint, and whatever the event loop has waiting
/// (layouts put off until then).
void PaintNow(CGridCtrl& grid) {
    grid.repaint();
    QCoreApplication::processEvents();
}

bool TableIsComplete(const CHelpProject& help, const SyntheticProject& project) {
    const int expected = static_cast<int>(project.pages.size()) + 1;
    if (help.Rows().RowCount() != expected ||
        help.Rows().CellText(expected - 1, kColumnPageTitle).empty()) {
        std::fprintf(stderr, "table has %d rows, expected %d, or lacks titles\n",
                     help.Rows().RowCount(), expected);
        return false;
    }
    return true;
}

struct Row {
    const char* what;
    Summary core;
    Summary window;
};

/// What is done, untimed, to a project ahead of a tick; false when it failed.
using BeforeTick = std::function<bool(CHelpProject& help, int round)>;

/// Core and window figures of one kind of tick; with `watched`, of ticks that learn from the
/// watch of the project folder which pages to look at, else of ticks that look at every page.
bool MeasureTicks(const char* what, bool watched, const SyntheticProject& project,
                  const Options& options, const BeforeTick& before, std::vector<Row>& rows) {
    OpenedProject core(project);
    OpenedProject shown(project);
    core.help.RowRefresh().SetWatching(watched);
    shown.help.RowRefresh().SetWatching(watched);
    core.Open();
    core.help.Refresh();
    std::unique_ptr<CGridCtrl> grid = ShowGrid(shown.help);
    shown.Open();
    shown.help.Refresh();
    PaintNow(*grid);

    std::vector<double> coreTimes;
    std::vector<double> windowTimes;
    for (int run = 0; run < options.repeat; ++run) {
        if (!before(core.help, 2 * run)) {
            return false;
        }
        coreTimes.push_back(MillisecondsOf([&] { core.help.Refresh(); }));
        if (!before(shown.help, 2 * run + 1)) {
            return false;
        }
        windowTimes.push_back(MillisecondsOf([&] {
            shown.help.Refresh();
            PaintNow(*grid);
        }));
    }
    if (!NoMessages(core.user, what) || !NoMessages(shown.user, what) ||
        !TableIsComplete(core.help, project) || !TableIsComplete(shown.help, project)) {
        return false;
    }
    rows.push_back({what, Summarise(coreTimes), Summarise(windowTimes)});
    return true;
}

/// Opening the project (the rows rebuilt and refreshed once), on a fresh object each time.
bool MeasureOpen(const SyntheticProject& project, const Options& options, std::vector<Row>& rows) {
    std::vector<double> coreTimes;
    std::vector<double> windowTimes;
    for (int run = 0; run < options.repeat; ++run) {
        OpenedProject core(project);
        coreTimes.push_back(MillisecondsOf([&] { core.Open(); }));
        OpenedProject shown(project);
        std::unique_ptr<CGridCtrl> grid = ShowGrid(shown.help);
        windowTimes.push_back(MillisecondsOf([&] {
            shown.Open();
            PaintNow(*grid);
        }));
        if (!NoMessages(core.user, "open") || !NoMessages(shown.user, "open")) {
            return false;
        }
    }
    rows.push_back({"open project", Summarise(coreTimes), Summarise(windowTimes)});
    return true;
}

void PrintTable(const Options& options, std::size_t pages, const std::vector<Row>& rows) {
    std::printf("quillory-window-bench: refresh with the grid shown against the refresh alone\n");
    std::printf("N = %d help IDs, %zu pages, grid %d x %d px, cores: %u, runs per figure: %d\n",
                options.helpIds, pages, kGridWidth, kGridHeight,
                std::thread::hardware_concurrency(), options.repeat);
    std::printf("times in ms; ratio = window / core; added = window - core, of the medians\n\n");
    std::printf("%-26s | %9s %9s | %9s %9s | %7s %7s | %8s\n", "", "core", "", "window", "",
                "ratio", "ratio", "added");
    std::printf("%-26s | %9s %9s | %9s %9s | %7s %7s | %8s\n", "", "best", "median", "best",
                "median", "best", "median", "ms");
    for (const Row& row : rows) {
        std::printf("%-26s | %9.3f %9.3f | %9.3f %9.3f | %7.2f %7.2f | %8.3f\n", row.what,
                    row.core.best, row.core.median, row.window.best, row.window.median,
                    row.window.best / row.core.best, row.window.median / row.core.median,
                    row.window.median - row.core.median);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);

    CTempFolder scratch("quillory-window-bench");
    SyntheticProject project;
    std::string error;
    if (scratch.Path().empty() ||
        !WriteSyntheticProject(scratch.Path(), options.helpIds, project, error)) {
        std::fprintf(stderr, "cannot write the project: %s\n", error.c_str());
        return 1;
    }

    std::vector<Row> rows;
    const auto nothing = [](CHelpProject&, int) { return true; };
    const auto touch = [&](CHelpProject&, int round) {
        // Spread over the project, so that the next tick reads their titles again and shows
        // new dates and times.
        const auto count = static_cast<std::size_t>(options.changedPages);
        return TouchPages(project, std::max<std::size_t>(project.pages.size() / count, 1), count,
                          round);
    };
    // A click on a header: the rows are reordered, and the view has to learn them all anew.
    const auto sort = [](CHelpProject& help, int round) {
        help.Rows().SortOnHeaderClick(round % 4 < 2 ? kColumnPageTitle : kColumnFileName);
        return true;
    };
    const std::string changed = std::to_string(options.changedPages) + " pages changed";
    const std::string changedWatched = changed + ", watched";
    if (!MeasureTicks("steady tick", false, project, options, nothing, rows) ||
        !MeasureTicks(changed.c_str(), false, project, options, touch, rows) ||
        !MeasureTicks("tick after a header sort", false, project, options, sort, rows) ||
        !MeasureTicks("steady tick, watched", true, project, options, nothing, rows) ||
        !MeasureTicks(changedWatched.c_str(), true, project, options, touch, rows) ||
        !MeasureOpen(project, options, rows)) {
        std::fprintf(stderr, "benchmark failed\n");
        return 1;
    }
    PrintTable(options, project.pages.size(), rows);
    return 0;
}
