#include "project/indexed_lines.h"

#include <algorithm>

#include "project/line_list.h"

namespace {

/// How many lines a block starts with; one that grows to twice as many is cut in two. An
/// insertion moves at most that many lines, and a look-up passes over one block per that many.
constexpr std::size_t kBlockLines = 512;

std::vector<std::string_view> Views(const std::vector<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

/// `watched` and the line feed, which ReadBack looks for.
std::vector<std::string>& WithLineFeed(std::vector<std::string>& watched) {
    watched.emplace_back("\n");
    return watched;
}

bool Holds(const std::vector<std::int32_t>& held, std::int32_t watched) {
    return std::binary_search(held.begin(), held.end(), watched);
}

}  // namespace

// search_ is made first, so the line feed is among the watched texts for the members after it.
CIndexedLines::CIndexedLines(CLineList& lines, std::vector<std::string> watched)
    : search_(Views(WithLineFeed(watched))), totals_(watched.size(), 0) {
    for (std::size_t i = 0; i < watched.size(); ++i) {
        watched_.emplace(watched[i], static_cast<std::int32_t>(i));
    }
    lineFeed_ = watched_.find("\n")->second;
    for (const std::string& line : lines.Lines()) {
        if (blocks_.empty() || blocks_.back().lines.size() == kBlockLines) {
            blocks_.emplace_back();
        }
        Block& block = blocks_.back();
        block.holds.push_back(WatchedIn(line));
        Tally(block, block.holds.back(), 1);
        block.lines.push_back(line);
    }
    count_ = lines.Count();
    lines.RemoveAll();
    if (blocks_.empty()) {
        blocks_.emplace_back();
    }
}

std::vector<std::int32_t> CIndexedLines::WatchedIn(std::string_view text) const {
    const std::vector<std::size_t> found = search_.FoundIn(text);
    return {found.begin(), found.end()};
}

void CIndexedLines::Tally(Block& block, const std::vector<std::int32_t>& held, int change) {
    for (const std::int32_t watched : held) {
        block.counts[watched] += change;
        totals_[static_cast<std::size_t>(watched)] += change;
    }
}

CIndexedLines::Place CIndexedLines::Locate(int index) const {
    // Most look-ups are for the block of the last one, or the block after it.
    std::size_t block = lastBlock_.block;
    int start = lastBlockStart_;
    if (index < start) {
        block = 0;
        start = 0;
    }
    while (block + 1 < blocks_.size() &&
           index >= start + static_cast<int>(blocks_[block].lines.size())) {
        start += static_cast<int>(blocks_[block].lines.size());
        ++block;
    }
    lastBlock_.block = block;
    lastBlockStart_ = start;
    return {block, static_cast<std::size_t>(index - start)};
}

const std::string& CIndexedLines::At(int index) const {
    const Place place = Locate(index);
    return blocks_[place.block].lines[place.offset];
}

void CIndexedLines::SetAt(int index, std::string text) {
    const Place place = Locate(index);
    Block& block = blocks_[place.block];
    Tally(block, block.holds[place.offset], -1);
    block.holds[place.offset] = WatchedIn(text);
    Tally(block, block.holds[place.offset], 1);
    block.lines[place.offset] = std::move(text);
}

void CIndexedLines::InsertAt(int index, std::string text) {
    const Place place = Locate(index);
    Block& block = blocks_[place.block];
    const auto offset = static_cast<std::ptrdiff_t>(place.offset);
    std::vector<std::int32_t> held = WatchedIn(text);
    Tally(block, held, 1);
    block.holds.insert(block.holds.begin() + offset, std::move(held));
    block.lines.insert(block.lines.begin() + offset, std::move(text));
    ++count_;
    SplitIfLong(place.block);
}

void CIndexedLines::SplitIfLong(std::size_t index) {
    if (blocks_[index].lines.size() < 2 * kBlockLines) {
        return;
    }
    Block second;
    Block& first = blocks_[index];
    const auto half = static_cast<std::ptrdiff_t>(kBlockLines);
    second.lines.assign(std::make_move_iterator(first.lines.begin() + half),
                        std::make_move_iterator(first.lines.end()));
    second.holds.assign(std::make_move_iterator(first.holds.begin() + half),
                        std::make_move_iterator(first.holds.end()));
    first.lines.resize(kBlockLines);
    first.holds.resize(kBlockLines);
    for (const std::vector<std::int32_t>& held : second.holds) {
        for (const std::int32_t watched : held) {
            --first.counts[watched];
            ++second.counts[watched];
        }
    }
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(second));
}

int CIndexedLines::FindWatched(std::int32_t watched, int start) const {
    if (totals_[static_cast<std::size_t>(watched)] == 0) {
        return -1;
    }
    int blockStart = 0;
    for (const Block& block : blocks_) {
        const int blockEnd = blockStart + static_cast<int>(block.lines.size());
        const auto counted = block.counts.find(watched);
        if (blockEnd > start && counted != block.counts.end() && counted->second > 0) {
            for (std::size_t offset = start > blockStart ? std::size_t(start - blockStart) : 0;
                 offset < block.lines.size(); ++offset) {
                if (Holds(block.holds[offset], watched)) {
                    return blockStart + static_cast<int>(offset);
                }
            }
        }
        blockStart = blockEnd;
    }
    return -1;
}

int CIndexedLines::FindEach(int start,
                            const std::function<bool(const std::string&)>& matches) const {
    for (int index = start; index < count_; ++index) {
        if (matches(At(index))) {
            return index;
        }
    }
    return -1;
}

int CIndexedLines::FindSubstring(std::string_view text, int start) const {
    start = std::max(start, 0);
    const auto watched = watched_.find(text);
    if (watched != watched_.end()) {
        return FindWatched(watched->second, start);
    }
    return FindEach(start,
                    [text](const std::string& line) { return line.find(text) != line.npos; });
}

int CIndexedLines::FindLine(std::string_view text) const {
    const auto watched = watched_.find(text);
    if (watched == watched_.end()) {
        return FindEach(0, [text](const std::string& line) { return line == text; });
    }
    // A line that is the text holds it.
    for (int index = FindWatched(watched->second, 0); index >= 0;
         index = FindWatched(watched->second, index + 1)) {
        if (At(index) == text) {
            return index;
        }
    }
    return -1;
}

void CIndexedLines::ReadBack() {
    for (int at = FindWatched(lineFeed_, 0); at >= 0; at = FindWatched(lineFeed_, at)) {
        CLineList written;
        written.Append(At(at));
        CLineList read;
        read.AppendFileLines(written.FileBytes());
        SetAt(at, read.At(0));
        for (int piece = 1; piece < read.Count(); ++piece) {
            InsertAt(at + piece, read.At(piece));
        }
        at += read.Count();
    }
}

void CIndexedLines::MoveInto(CLineList& lines) {
    lines.RemoveAll();
    for (Block& block : blocks_) {
        for (std::string& line : block.lines) {
            lines.Append(std::move(line));
        }
    }
    blocks_.assign(1, Block());
    std::fill(totals_.begin(), totals_.end(), 0);
    count_ = 0;
    lastBlock_ = {};
    lastBlockStart_ = 0;
}
