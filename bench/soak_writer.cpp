/*
 * Keeps changing a help project's files on disk until the stop flag is raised. RunSoakWriter draws
 * a target and a way of writing from a seeded generator on each turn, builds the new text and
 * hands it to RewriteInPlace or Replace, which both put the bytes out through WriteAll. The
 * atomics in `counts` carry the tallies out and the stop flag in.
 */
#include "bench/soak_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "testkit/file_access.h"

namespace {

// One write may take fewer bytes than asked, so the loop moves on by what was taken. A negative
// result ends it at once, with the earlier bytes already written.
bool WriteAll(int file, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t step = ::write(file, bytes, length);
        if (step < 0) {
            return false;
        }
        bytes += step;
        length -= static_cast<std::size_t>(step);
    }
    return true;
}

/// Truncates the file and writes it in two parts, pausing between them.
bool RewriteInPlace(const std::string& path, const std::string& bytes) {
    const int file = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    const std::size_t half = bytes.size() / 2;
    bool written = WriteAll(file, bytes.data(), half);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    written = written && WriteAll(file, bytes.data() + half, bytes.size() - half);
    // close stands first so that the descriptor is released even after a failed write.
    return ::close(file) == 0 && written;
}

/// Writes a new file beside the old one and renames it over, as careful editors save. Its name
/// does not match the pages' pattern, so the tool never lists it.
bool Replace(const std::string& folder, const std::string& path, const std::string& bytes) {
    const std::string temporary = folder + "soak-writer.tmp";
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        return false;
    }
    const bool written = WriteAll(file, bytes.data(), bytes.size());
    // The rename comes last, after a full write and a successful close, so a failure before it
    // leaves the old file as it was.
    return ::close(file) == 0 && written && ::rename(temporary.c_str(), path.c_str()) == 0;
}

std::string PageText(const std::string& title) {
    return "<html>\r\n<head>\r\n<title>" + title +
           "</title>\r\n</head>\r\n<body>\r\n<p>Rewritten while the tool refreshes.</p>\r\n"
           "</body>\r\n</html>\r\n";
}

}  // namespace

void RunSoakWriter(const std::string& folder, const std::vector<std::string>& pages,
                   const std::string& projectFile, const std::string& contentsFile, unsigned seed,
                   SoakWriterCounts& counts) {
    // Read once, before any change, so that the added comment line does not pile up from revision
    // to revision.
    const std::string project = ReadBytes(projectFile);
    const std::string contents = ReadBytes(contentsFile);
    std::mt19937 random(seed);
    std::uint64_t revision = 0;
    while (!counts.stop.load()) {
        ++revision;
        const bool inPlace = random() % 2 == 0;
        const unsigned what = random() % 10;
        bool written = false;
        if (what < 8) {
            // `pages` must not be empty, as its size is the divisor here.
            const std::string& page = pages[random() % pages.size()];
            const std::string text = PageText(page + " revision " + std::to_string(revision));
            written = inPlace ? RewriteInPlace(folder + page, text)
                              : Replace(folder, folder + page, text);
            // Counts the attempt even when it failed; `failures` then counts it as well.
            ++(inPlace ? counts.pagesRewritten : counts.pagesReplaced);
        } else if (what == 8) {
            // A comment line that comes and goes; every page stays listed.
            const std::string text = revision % 2 ? "; revision\r\n" + project : project;
            written =
                inPlace ? RewriteInPlace(projectFile, text) : Replace(folder, projectFile, text);
            ++(inPlace ? counts.projectRewritten : counts.projectReplaced);
        } else {
            // Odd revisions carry the extra line. Page writes advance the number too, so two
            // contents writes in a row may be alike.
            const std::string text = revision % 2 ? "<!-- revision -->\r\n" + contents : contents;
            written =
                inPlace ? RewriteInPlace(contentsFile, text) : Replace(folder, contentsFile, text);
            ++(inPlace ? counts.contentsRewritten : counts.contentsReplaced);
        }
        if (!written) {
            ++counts.failures;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
