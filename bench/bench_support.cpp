#include "bench/bench_support.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "testkit/file_access.h"

bool NoMessages(const CRecordingUser& user, const char* phase) {
    if (user.TimesTold() != 0) {
        const std::string& last =
            user.messages.empty() ? user.questions.back().text : user.messages.back();
        std::fprintf(stderr, "%s told the user %zu time(s), last: %s\n", phase, user.TimesTold(),
                     last.c_str());
        return false;
    }
    return true;
}

OpenedProject::OpenedProject(const SyntheticProject& project)
    : projectFile(project.projectFile), help(user) {
    // The refresh reads a page's title again while the page's status changed within the last
    // two seconds, because file times are too coarse to tell a later change in the same tick.
    // The pages were written just now; with the real clock the steady refresh would keep
    // re-reading every page for a while and measure that instead.
    help.RowRefresh().SetClock([] { return static_cast<std::int64_t>(std::time(nullptr)) + 3600; });
}

bool TouchPages(const SyntheticProject& project, std::size_t step, std::size_t count, int round) {
    // A minute and a second apart, so that each round shows the window other dates and times.
    const std::time_t when = std::time(nullptr) - 24 * 60 * 60 + round * 61;
    std::size_t touched = 0;
    for (std::size_t page = 0; page < project.pages.size() && touched < count; page += step) {
        if (!SetFileTimes(project.folder + project.pages[page], when)) {
            std::fprintf(stderr, "cannot touch %s\n", project.pages[page].c_str());
            return false;
        }
        ++touched;
    }
    return true;
}

bool ParseCount(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0;
}

BenchOption CountOption(std::string_view name, int& value, int minimum) {
    return {name, [&value, minimum](std::string_view text) {
                return ParseCount(text, value) && value >= minimum;
            }};
}

BenchOption SizesOption(std::string_view name, std::vector<int>& sizes) {
    return {name, [&sizes](std::string_view text) {
                sizes.clear();
                while (true) {
                    const std::size_t comma = text.find(',');
                    int size = 0;
                    if (!ParseCount(text.substr(0, comma), size)) {
                        return false;
                    }
                    sizes.push_back(size);
                    if (comma == std::string_view::npos) {
                        return true;
                    }
                    text.remove_prefix(comma + 1);
                }
            }};
}

bool ParseBenchOptions(int argc, char** argv, const std::vector<BenchOption>& options,
                       const char* arguments) {
    bool parsed = argc % 2 == 1;
    for (int i = 1; parsed && i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const BenchOption& o) { return o.name == name; });
        parsed = option != options.end() && option->parse(argv[i + 1]);
    }
    if (!parsed) {
        std::fprintf(stderr, "usage: %s %s\n", argv[0], arguments);
    }
    return parsed;
}

Summary Summarise(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    const double median =
        times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    return {times.front(), median};
}
