// The statuses and titles the refresh asks for on several threads ahead of its row pass.

#include "project/read_ahead.h"

#include <algorithm>
#include <system_error>
#include <thread>

#include "project/page_facts.h"
#include "project/page_title.h"

namespace {

/// The fewest rows for which a thread is started to ask for statuses: fewer cost less than
/// the thread.
constexpr std::size_t kRowsPerStatusThread = 4096;

/// The fewest rows for which a thread is started to read pages: a read costs more than a
/// status.
constexpr std::size_t kRowsPerReadThread = 1024;

/// Threads that ask for the pages' statuses together: with 4 cores or more, up to 4.
int StatusThreadsOfThisMachine() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores >= 4 ? 4 : 1;
}

/// The threads to start for `rows` rows, at least `rowsPerThread` each unless the number of
/// threads was set (`threads` above 0); 1 where one thread does as well.
std::size_t ThreadsFor(std::size_t rows, std::size_t rowsPerThread, int threads) {
    std::size_t parts =
        static_cast<std::size_t>(threads > 0 ? threads : StatusThreadsOfThisMachine());
    if (threads <= 0) {
        parts = std::min(parts, rows / rowsPerThread);
    }
    return parts < 2 || rows < parts ? 1 : parts;
}

/// Has `work(row)` done for each row below `rows`, the rows cut into `parts` stretches, each
/// on a thread of its own (the first on the caller's). What `work` reads stays put until all
/// have ended, as nothing else runs meanwhile; each writes only what belongs to its rows.
template <typename Work>
void InStretches(std::size_t rows, std::size_t parts, const Work& work) {
    const auto stretch = [&work](std::size_t first, std::size_t end) {
        for (std::size_t row = first; row < end; ++row) {
            work(row);
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(parts - 1);
    const std::size_t part = (rows + parts - 1) / parts;
    std::size_t unstarted = part;
    for (; unstarted < rows; unstarted += part) {
        try {
            workers.emplace_back(stretch, unstarted, std::min(rows, unstarted + part));
        } catch (const std::system_error&) {
            // The system gives no more threads (a limit on the user's processes, say): the
            // caller's thread does the stretches left.
            break;
        }
    }
    stretch(0, std::min(rows, part));
    stretch(unstarted, rows);
    for (std::thread& worker : workers) {
        worker.join();
    }
}

}  // namespace

void CReadAhead::QueryStatuses(const std::vector<PageFacts>& facts, const CFolderHandle& folder,
                               int threads) {
    const std::size_t rows = facts.size();
    const std::size_t parts = ThreadsFor(rows, kRowsPerStatusThread, threads);
    unchanged_.clear();
    if (parts < 2) {
        return;
    }
    unchanged_.resize(rows);
    InStretches(rows, parts, [this, &facts, &folder](std::size_t row) {
        // Only whether the status is the one kept is held, a byte a row: the rows whose pages
        // changed are few, and the row pass asks for their statuses again.
        FileStatus status;
        unchanged_[row] = !facts[row].name.empty() && folder.QueryStatus(facts[row].name, status) &&
                          status == facts[row].status;
    });
}

void CReadAhead::TakeOpeningStatuses(std::vector<std::optional<FileStatus>> statuses) {
    openingStatuses_ = std::move(statuses);
}

const std::optional<FileStatus>* CReadAhead::OpeningStatus(std::size_t row) const {
    return row < openingStatuses_.size() && openingStatuses_[row] ? &openingStatuses_[row]
                                                                  : nullptr;
}

void CReadAhead::ReadOpeningTitles(const std::vector<PageFacts>& facts, const CFolderHandle& folder,
                                   int threads) {
    const std::size_t rows = openingStatuses_.size();
    const std::size_t parts = ThreadsFor(rows, kRowsPerReadThread, threads);
    if (parts < 2) {
        return;
    }
    openingTitles_.resize(rows);
    InStretches(rows, parts, [this, &facts, &folder](std::size_t row) {
        // A page that cannot be read is read again by the row pass, which tells why.
        std::string bytes;
        if (openingStatuses_[row] && folder.TryReadFile(facts[row].name, bytes)) {
            openingTitles_[row] = ExtractPageTitle(bytes, facts[row].name);
        }
    });
}

bool CReadAhead::TakeTitle(std::size_t row, std::string& title) {
    if (row >= openingTitles_.size() || !openingTitles_[row]) {
        return false;
    }
    title = std::move(*openingTitles_[row]);
    return true;
}

void CReadAhead::ForgetOpeningStatuses() {
    std::vector<std::optional<FileStatus>>().swap(openingStatuses_);
}

void CReadAhead::ForgetOpening() {
    ForgetOpeningStatuses();
    std::vector<std::optional<std::string>>().swap(openingTitles_);
}
