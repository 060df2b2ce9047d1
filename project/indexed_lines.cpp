#include "project/indexed_lines.h"

#include <algorithm>

#include "project/line_list.h"

namespace {

/// How many lines a block starts with; one that grows to twice as many is cut in two. The edits
/// insert near a few places again and again, so an insertion moves at most that many lines,
/// while a walk through the blocks to a line far down passes over one block per that many.
constexpr std::size_t kBlockLines = 64;

/// How many watched texts keep their first line known between searches: the edits ask for the
/// first line of a few headers over and over.
constexpr std::size_t kFirstsKept = 8;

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

int CIndexedLines::Block::CountOf(std::int32_t watched) const {
    const auto at = std::lower_bound(counts.begin(), counts.end(), std::pair{watched, 0});
    return at != counts.end() && at->first == watched ? at->second : 0;
}

void CIndexedLines::Block::AddToCount(std::int32_t watched, int change) {
    const auto at = std::lower_bound(counts.begin(), counts.end(), std::pair{watched, 0});
    if (at != counts.end() && at->first == watched) {
        at->second += change;
    } else {
        counts.insert(at, {watched, change});
    }
}

void CIndexedLines::Tally(Block& block, const std::vector<std::int32_t>& held, int change) {
    for (const std::int32_t watched : held) {
        block.AddToCount(watched, change);
        totals_[static_cast<std::size_t>(watched)] += change;
    }
}

CIndexedLines::Place CIndexedLines::Locate(int index) const {
    // Most look-ups are for the block of the last one, or a block near it.
    std::size_t block = lastBlock_;
    int start = lastBlockStart_;
    while (block > 0 && index < start) {
        --block;
        start -= static_cast<int>(blocks_[block].lines.size());
    }
    while (block + 1 < blocks_.size() &&
           index >= start + static_cast<int>(blocks_[block].lines.size())) {
        start += static_cast<int>(blocks_[block].lines.size());
        ++block;
    }
    lastBlock_ = block;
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
    std::vector<std::int32_t> held = WatchedIn(text);
    for (auto first = firsts_.begin(); first != firsts_.end();) {
        // The line that was the first to hold a text may not hold it any more.
        if (first->second == index && !Holds(held, first->first)) {
            first = firsts_.erase(first);
            continue;
        }
        if (first->second > index && Holds(held, first->first)) {
            first->second = index;
        }
        ++first;
    }
    Tally(block, block.holds[place.offset], -1);
    Tally(block, held, 1);
    block.holds[place.offset] = std::move(held);
    block.lines[place.offset] = std::move(text);
}

void CIndexedLines::InsertAt(int index, std::string text) {
    std::vector<std::string> texts;
    texts.push_back(std::move(text));
    InsertAll(index, std::move(texts));
}

void CIndexedLines::InsertAll(int index, std::vector<std::string> texts) {
    const Place place = Locate(index);
    std::vector<std::vector<std::int32_t>> held;
    for (const std::string& text : texts) {
        held.push_back(WatchedIn(text));
    }
    for (std::pair<std::int32_t, int>& first : firsts_) {
        if (first.second >= index) {
            const std::int32_t watched = first.first;
            const auto holding = std::find_if(
                held.begin(), held.end(), [watched](const auto& h) { return Holds(h, watched); });
            first.second = holding != held.end() ? index + static_cast<int>(holding - held.begin())
                                                 : first.second + static_cast<int>(texts.size());
        }
    }
    Block& block = blocks_[place.block];
    for (const std::vector<std::int32_t>& h : held) {
        Tally(block, h, 1);
    }
    const auto offset = static_cast<std::ptrdiff_t>(place.offset);
    block.holds.insert(block.holds.begin() + offset, std::make_move_iterator(held.begin()),
                       std::make_move_iterator(held.end()));
    block.lines.insert(block.lines.begin() + offset, std::make_move_iterator(texts.begin()),
                       std::make_move_iterator(texts.end()));
    count_ += static_cast<int>(texts.size());
    SplitIfLong(place.block);
}

void CIndexedLines::SplitIfLong(std::size_t index) {
    // Cut from the end, so that each cut leaves the block before it as long as it was.
    while (blocks_[index].lines.size() >= 2 * kBlockLines) {
        SplitOff(index);
    }
}

void CIndexedLines::SplitOff(std::size_t index) {
    Block second;
    Block& first = blocks_[index];
    const auto half = static_cast<std::ptrdiff_t>(first.lines.size() - kBlockLines);
    second.lines.assign(std::make_move_iterator(first.lines.begin() + half),
                        std::make_move_iterator(first.lines.end()));
    second.holds.assign(std::make_move_iterator(first.holds.begin() + half),
                        std::make_move_iterator(first.holds.end()));
    first.lines.resize(static_cast<std::size_t>(half));
    first.holds.resize(static_cast<std::size_t>(half));
    for (const std::vector<std::int32_t>& held : second.holds) {
        for (const std::int32_t watched : held) {
            first.AddToCount(watched, -1);
            second.AddToCount(watched, 1);
        }
    }
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(second));
    // The block last looked up keeps its first line where it was.
    if (lastBlock_ > index) {
        ++lastBlock_;
    }
}

int CIndexedLines::FindWatched(std::int32_t watched, int start) const {
    if (totals_[static_cast<std::size_t>(watched)] == 0 || start >= count_) {
        return -1;
    }
    const auto known = std::find_if(firsts_.begin(), firsts_.end(), [watched](const auto& first) {
        return first.first == watched;
    });
    if (known != firsts_.end() && start <= known->second) {
        return known->second;
    }
    const Place place = Locate(start);
    int blockStart = lastBlockStart_;
    for (std::size_t index = place.block; index < blocks_.size(); ++index) {
        const Block& block = blocks_[index];
        if (block.CountOf(watched) > 0) {
            for (std::size_t offset = index == place.block ? place.offset : 0;
                 offset < block.lines.size(); ++offset) {
                if (Holds(block.holds[offset], watched)) {
                    const int found = blockStart + static_cast<int>(offset);
                    // Only a search from the top finds the first line.
                    if (start == 0) {
                        RememberFirst(watched, found);
                    }
                    return found;
                }
            }
        }
        blockStart += static_cast<int>(block.lines.size());
    }
    return -1;
}

void CIndexedLines::RememberFirst(std::int32_t watched, int found) const {
    if (firsts_.size() == kFirstsKept) {
        firsts_.erase(firsts_.begin());
    }
    firsts_.emplace_back(watched, found);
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
        // A line written with its line feeds as line ends, and a line end after it, reads back
        // as its pieces between the line feeds, the last one too (empty after a last feed):
        // each piece is followed by a line end, and a carriage return of its own stays.
        const std::string line = At(at);
        std::vector<std::string> pieces;
        for (std::size_t start = 0;;) {
            const std::size_t lineFeed = line.find('\n', start);
            pieces.push_back(line.substr(start, lineFeed - start));
            if (lineFeed == std::string::npos) {
                break;
            }
            start = lineFeed + 1;
        }
        SetAt(at, std::move(pieces.front()));
        pieces.erase(pieces.begin());
        const auto count = static_cast<int>(pieces.size());
        InsertAll(at + 1, std::move(pieces));
        at += 1 + count;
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
    firsts_.clear();
    count_ = 0;
    lastBlock_ = 0;
    lastBlockStart_ = 0;
}
