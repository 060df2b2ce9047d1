#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

/// What the writer did, counted where both processes see it.
struct SoakWriterCounts {
    std::atomic<std::uint64_t> pagesReplaced{0};    ///< new file renamed over the page
    std::atomic<std::uint64_t> pagesRewritten{0};   ///< truncated and written in place
    std::atomic<std::uint64_t> projectReplaced{0};  ///< the project file, likewise
    std::atomic<std::uint64_t> projectRewritten{0};
    std::atomic<std::uint64_t> contentsReplaced{0};  ///< the contents file, likewise
    std::atomic<std::uint64_t> contentsRewritten{0};
    std::atomic<std::uint64_t> failures{0};  ///< writes the system refused
    std::atomic<bool> stop{false};           ///< set by the other process: finish and end
};

/// The other program at work on the project while the tool refreshes it, as an editor and the
/// HTML Help Workshop would be: until `counts.stop` is set, it picks at random a page (new
/// title), the project file or the contents file (a comment line that comes and goes, every
/// name kept) and rewrites it, half of the time by renaming a new file over it and half of the
/// time in place, truncated and written in two parts with a pause between, so that a reader
/// may find it empty or half written. Every write is whole once the function returns. Run in a
/// process of its own; `folder` ends with a separator.
void RunSoakWriter(const std::string& folder, const std::vector<std::string>& pages,
                   const std::string& projectFile, const std::string& contentsFile, unsigned seed,
                   SoakWriterCounts& counts);
