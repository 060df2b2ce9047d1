// Measures `fix --contents` on a project whose help IDs have no page against the least that it
// must do, writing the pages themselves, and against a single HTML Edit and Add To Contents.

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/synthetic_project.h"
#include "project/help_project.h"
#include "project/line_list.h"
#include "project/missing_pages_fix.h"
#include "project/page_template.h"
#include "testkit/temp_folder.h"

namespace {

struct Options {
    int ids = 10000;
    int repeat = 3;
};

/// How the pages written plainly reach the disk.
enum class Flush {
    kNone,     ///< not at all: they stay in the page cache
    kOnce,     ///< by one flush of the file system after the last, as fix flushes its pages
    kEachOne,  ///< each on its own, as HTML Edit flushes the page it makes
};

/// Writes each page's bytes into a new file of the folder with plain calls: an exclusive
/// create, the write and the close, flushed as `flush` says. False when a call failed.
bool WritePagesPlainly(const SyntheticProject& project, const std::vector<std::string>& bytes,
                       Flush flush) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::string path = project.folder + project.pages[i];
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file < 0) {
            return false;
        }
        const bool written = ::write(file, bytes[i].data(), bytes[i].size()) ==
                                 static_cast<ssize_t>(bytes[i].size()) &&
                             (flush != Flush::kEachOne || ::fsync(file) == 0);
        if (::close(file) != 0 || !written) {
            return false;
        }
    }
    if (flush != Flush::kOnce) {
        return true;
    }
    const int folder = ::open(project.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool flushed = folder >= 0 && ::syncfs(folder) == 0;
    return ::close(folder) == 0 && flushed;
}

/// Takes the project back to no page at all, and lets the disk catch up, so that no run pays
/// for the one before.
bool StartAgain(const std::string& folder, int ids, SyntheticProject& project) {
    for (const std::string& page : project.pages) {
        ::unlink((folder + page).c_str());
    }
    std::string error;
    if (!WriteProjectWithoutPages(folder, ids, project, error)) {
        std::fprintf(stderr, "quillory-fix-bench: %s\n", error.c_str());
        return false;
    }
    ::sync();
    return true;
}

/// The parts of one run of fix, in milliseconds.
struct FixTimes {
    double open = 0;
    double plan = 0;
    double pages = 0;
    double rewrites = 0;
    double Total() const { return open + plan + pages + rewrites; }
};

/// Opens the project and fixes it with its contents; false when the run did not make every
/// page, enter it in both files and tell the user nothing.
bool TimeFix(const SyntheticProject& project, FixTimes& times) {
    OpenedProject opened(project);
    times.open = MillisecondsOf([&] { opened.Open(); });
    MissingPagesPlan plan;
    times.plan = MillisecondsOf([&] { plan = opened.help.Fix().Plan(ContentsEntries::kEntered); });
    const auto start = std::chrono::steady_clock::now();
    auto pagesDone = start;
    const CommandOutcome outcome = opened.help.Fix().CarryOut(plan, [&](int done, int total) {
        if (done == total) {
            pagesDone = std::chrono::steady_clock::now();
        }
    });
    const auto end = std::chrono::steady_clock::now();
    times.pages = std::chrono::duration<double, std::milli>(pagesDone - start).count();
    times.rewrites = std::chrono::duration<double, std::milli>(end - pagesDone).count();
    const bool all = std::all_of(plan.pages.begin(), plan.pages.end(), [](const MissingPage& p) {
        return p.made && p.inProject == ProjectFileEdit::kEntered &&
               p.inContents == ContentsEdit::kAdded;
    });
    if (outcome != CommandOutcome::kDone || !all || plan.pages.size() != project.pages.size() ||
        !plan.projectWritten || !plan.contentsWritten) {
        std::fprintf(stderr, "quillory-fix-bench: fix did not make and enter every page\n");
        return false;
    }
    return NoMessages(opened.user, "fix");
}

/// One HTML Edit and one Add To Contents of the first help ID, as quillory-cli runs them: each
/// on the project opened afresh.
bool TimeOneEdit(const SyntheticProject& project, double& milliseconds) {
    OpenedProject edit(project);
    OpenedProject add(project);
    edit.help.Verbs().SetRunner([](const std::string&, const std::string&) {});
    milliseconds = MillisecondsOf([&] {
        edit.Open();
        edit.help.Rows().SetFocusCell({1, 0});
        edit.help.EditFocusedPage();
        add.Open();
        add.help.Rows().SetFocusCell({1, 0});
        add.help.AddFocusedPageToContents();
    });
    return NoMessages(edit.user, "edit") && add.user.questions.empty() &&
           add.user.messages.size() == 1;
}

void PrintRow(const char* what, const std::vector<double>& times) {
    const Summary summary = Summarise(times);
    std::printf("%-40s %10.1f %10.1f\n", what, summary.best, summary.median);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseBenchOptions(
            argc, argv,
            {CountOption("--ids", options.ids), CountOption("--repeat", options.repeat)},
            "[--ids N] [--repeat R]")) {
        return 2;
    }
    CTempFolder scratch("quillory-bench");
    SyntheticProject project;
    if (scratch.Path().empty() || !StartAgain(scratch.Path(), options.ids, project)) {
        return 1;
    }
    std::vector<std::string> bytes;
    for (int i = 0; i < options.ids; ++i) {
        bytes.push_back(NewPageLines("HIDD_NAME" + std::to_string(i), {}).FileBytes());
    }

    std::vector<double> once;
    std::vector<double> eachOne;
    std::vector<double> cached;
    std::vector<FixTimes> fixes;
    std::vector<double> fixTotals;
    // A first round warms the page cache and the folder; it is not counted.
    for (int round = 0; round <= options.repeat; ++round) {
        bool ok = true;
        const auto plainly = [&](Flush flush) {
            const double time =
                MillisecondsOf([&] { ok = ok && WritePagesPlainly(project, bytes, flush); });
            ok = ok && StartAgain(scratch.Path(), options.ids, project);
            return time;
        };
        const double flushedOnce = plainly(Flush::kOnce);
        const double flushedEach = plainly(Flush::kEachOne);
        const double cache = plainly(Flush::kNone);
        FixTimes fix;
        ok = ok && TimeFix(project, fix) && StartAgain(scratch.Path(), options.ids, project);
        if (!ok) {
            std::fprintf(stderr, "quillory-fix-bench: round %d failed\n", round);
            return 1;
        }
        if (round > 0) {
            once.push_back(flushedOnce);
            eachOne.push_back(flushedEach);
            cached.push_back(cache);
            fixes.push_back(fix);
            fixTotals.push_back(fix.Total());
        }
    }
    double oneEdit = 0;
    if (!TimeOneEdit(project, oneEdit)) {
        return 1;
    }

    std::printf("quillory-fix-bench: %d help IDs without a page, ms (best, median of %d)\n",
                options.ids, options.repeat);
    std::printf("%-40s %10s %10s\n", "", "best", "median");
    PrintRow("pages written plainly, flushed once", once);
    PrintRow("  the same, each page flushed", eachOne);
    PrintRow("  the same, not flushed", cached);
    PrintRow("fix --contents", fixTotals);
    const auto part = [&](double FixTimes::*member) {
        std::vector<double> times;
        for (const FixTimes& fix : fixes) {
            times.push_back(fix.*member);
        }
        return times;
    };
    PrintRow("  open the project", part(&FixTimes::open));
    PrintRow("  plan", part(&FixTimes::plan));
    PrintRow("  make the pages", part(&FixTimes::pages));
    PrintRow("  rewrite the project and contents files", part(&FixTimes::rewrites));
    std::printf("%-40s %10.1f\n", "one edit and add-to-contents", oneEdit);

    const double floor = Summarise(once).best;
    const double fix = Summarise(fixTotals).best;
    std::printf("\nfix / pages written plainly: %.2f (target: at most 3)\n", fix / floor);
    std::printf("fix / pages not flushed: %.2f\n", fix / Summarise(cached).best);
    std::printf("fix / pages each flushed: %.2f\n", fix / Summarise(eachOne).best);
    std::printf("%d single edits and add-to-contents would take about %.0f s\n", options.ids,
                oneEdit * options.ids / 1000);
    return fix <= 3 * floor ? 0 : 1;
}
