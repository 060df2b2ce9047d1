#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "support/file_status.h"

struct PageFacts;

/// What the refresh asks of the disk on several threads before its row pass, which then takes
/// it in order: the statuses of the rows' pages in a steady refresh, and the titles of the help
/// IDs' pages in the refresh that ends the opening of a project. Each is asked for only where
/// the rows are many enough to pay for the threads.
class CReadAhead {
public:
    /// Asks for the status of the page of each of `facts` in `folder`, on up to `threads`
    /// threads (0: as the machine's cores allow); asks for none where one thread does as well.
    void QueryStatuses(const std::vector<PageFacts>& facts, const CFolderHandle& folder,
                       int threads);
    /// Whether the status asked for ahead for `row` is the one its facts hold.
    bool Unchanged(std::size_t row) const { return row < unchanged_.size() && unchanged_[row]; }
    /// No status is asked for ahead in this refresh.
    void ForgetStatuses() { unchanged_.clear(); }

    /// Takes the statuses of the help IDs' pages that the opening found in the folder, by row,
    /// for the refresh that ends it.
    void TakeOpeningStatuses(std::vector<std::optional<FileStatus>> statuses);
    /// The status that the opening found for `row`; none when it found none or the rows no
    /// longer stand as it made them.
    const std::optional<FileStatus>* OpeningStatus(std::size_t row) const;
    /// Whether the opening's statuses are held.
    bool HasOpeningStatuses() const { return !openingStatuses_.empty(); }
    /// Reads the titles of the pages that the opening found, on up to `threads` threads; reads
    /// none where one thread does as well.
    void ReadOpeningTitles(const std::vector<PageFacts>& facts, const CFolderHandle& folder,
                           int threads);
    /// Moves the title read ahead for `row` into `title`; false when none was read.
    bool TakeTitle(std::size_t row, std::string& title);
    /// Gives up the opening's statuses: a message let the rows be sorted.
    void ForgetOpeningStatuses();
    /// Gives up all that the opening found and read ahead.
    void ForgetOpening();

private:
    /// By row, whether the status asked for ahead was the one the row's facts hold; empty when
    /// none was asked for.
    std::vector<char> unchanged_;
    std::vector<std::optional<FileStatus>> openingStatuses_;
    /// By row, as ReadOpeningTitles read them; none where a read failed.
    std::vector<std::optional<std::string>> openingTitles_;
};
