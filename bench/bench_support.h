#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/synthetic_project.h"
#include "project/help_project.h"
#include "testkit/recording_user.h"

/// False, with the number of messages and questions and the last one on stderr, when `user`
/// was told anything during `phase`: a benchmark's user is never expected to be told anything,
/// so any message means the run measured an error path instead of the refresh.
bool NoMessages(const CRecordingUser& user, const char* phase);

/// A project object as the window holds one, ready to open `project`, with a user in front of
/// the tool all the time.
struct OpenedProject {
    explicit OpenedProject(const SyntheticProject& project);

    /// Opens the project file, as leaving the project edit does.
    void Open() { help.Open(projectFile); }

    std::string projectFile;
    CRecordingUser user;
    CHelpProject help;
};

/// Gives pages of `project`, every `step`-th from the first and at most `count` of them, a new
/// modification time a day back, different for each `round`, as an editor saving them would
/// (without writing their bytes). False, with the page on stderr, when one cannot be touched.
bool TouchPages(const SyntheticProject& project, std::size_t step, std::size_t count, int round);

/// Whether `text` is a whole number above zero, stored in `value` when it is.
bool ParseCount(std::string_view text, int& value);

/// One "--name value" option of a benchmark's command line; `parse` takes the value and is
/// false when the value is not valid.
struct BenchOption {
    std::string_view name;
    std::function<bool(std::string_view value)> parse;
};

/// An option whose value is a count of at least `minimum`, stored in `value`.
BenchOption CountOption(std::string_view name, int& value, int minimum = 1);

/// An option whose value is a list of counts above zero separated by commas ("1000,5000"),
/// stored in `sizes`.
BenchOption SizesOption(std::string_view name, std::vector<int>& sizes);

/// Reads "--name value" pairs. False, with "usage: PROGRAM `arguments`" on stderr, when an
/// option is not in `options`, lacks its value or has a value its option refuses.
bool ParseBenchOptions(int argc, char** argv, const std::vector<BenchOption>& options,
                       const char* arguments);

/// How long `work()` takes, in milliseconds of the steady clock.
template <typename Work>
double MillisecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

/// The best and the median of a set of times.
struct Summary {
    double best = 0;
    double median = 0;
};

/// The summary of `times`, which must not be empty.
Summary Summarise(std::vector<double> times);
