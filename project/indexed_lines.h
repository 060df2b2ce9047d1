#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "project/substring_search.h"
#include "support/text.h"

class CLineList;

/// The lines of a file, as CLineList holds them, for an edit that searches and inserts
/// thousands of times in one file (fix enters every missing page in one rewrite). Lines are
/// kept in blocks, so an insertion moves only the lines of one block; FindLine and
/// FindSubstring for the texts given up front are answered from an index of which lines hold
/// them, so they need not go through every line. Every answer is the one that CLineList gives
/// for the same lines; any other text is searched for line by line.
class CIndexedLines {
public:
    /// Takes the lines of `lines`, which is left empty, and indexes the `watched` texts.
    CIndexedLines(CLineList& lines, std::vector<std::string> watched);

    int Count() const { return count_; }
    const std::string& At(int index) const;
    void SetAt(int index, std::string text);
    /// Inserts before the line at `index` (at the end when `index` equals Count()).
    void InsertAt(int index, std::string text);
    void Append(std::string text) { InsertAt(count_, std::move(text)); }

    /// As CLineList::FindLine.
    int FindLine(std::string_view text) const;
    /// As CLineList::FindSubstring.
    int FindSubstring(std::string_view text, int start) const;

    /// Makes the lines those that writing them to a file and reading it again gives: one that
    /// holds line feeds becomes the lines it is written as and the empty line after them
    /// (CLineList::FileBytes, then CLineList::AppendFileLines).
    void ReadBack();

    /// Gives the lines back to `lines` (which is emptied first), in their order.
    void MoveInto(CLineList& lines);

private:
    struct Block {
        std::vector<std::string> lines;
        /// By line: the watched texts it holds, in ascending order.
        std::vector<std::vector<std::int32_t>> holds;
        /// The watched texts that lines of the block hold, in ascending order, each with how
        /// many lines hold it.
        std::vector<std::pair<std::int32_t, int>> counts;

        int CountOf(std::int32_t watched) const;
        void AddToCount(std::int32_t watched, int change);
    };
    /// Where a line stands: its block and its place in the block.
    struct Place {
        std::size_t block = 0;
        std::size_t offset = 0;
    };

    Place Locate(int index) const;
    std::vector<std::int32_t> WatchedIn(std::string_view text) const;
    void Tally(Block& block, const std::vector<std::int32_t>& held, int change);
    /// Inserts `texts` before the line at `index`, in their order.
    void InsertAll(int index, std::vector<std::string> texts);
    /// Cuts a block that has grown too long into blocks of the usual length.
    void SplitIfLong(std::size_t block);
    /// Cuts the block's last lines, as many as a block starts with, off into a block after it.
    void SplitOff(std::size_t block);
    /// The first line at or after `start` that holds the watched text `watched`; -1.
    int FindWatched(std::int32_t watched, int start) const;
    /// Keeps `found` as the first line to hold `watched`, in place of the one kept longest
    /// when enough are kept.
    void RememberFirst(std::int32_t watched, int found) const;
    /// The first line at or after `start` for which `matches` holds; -1.
    int FindEach(int start, const std::function<bool(const std::string&)>& matches) const;

    CSubstringSearch search_;
    std::unordered_map<std::string, std::int32_t, TextHash, std::equal_to<>> watched_;
    /// By watched text: how many lines hold it.
    std::vector<int> totals_;
    /// The watched text "\n", which ReadBack looks for.
    std::int32_t lineFeed_ = 0;
    std::vector<Block> blocks_;
    int count_ = 0;
    /// The block that the last look-up found and the index of its first line, so that a walk
    /// through the lines finds each in the block of the one before.
    mutable std::size_t lastBlock_ = 0;
    mutable int lastBlockStart_ = 0;
    /// Watched texts whose first line is known, with that line, the last found last.
    mutable std::vector<std::pair<std::int32_t, int>> firsts_;
};
