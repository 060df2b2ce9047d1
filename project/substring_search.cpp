#include "project/substring_search.h"

#include <algorithm>
#include <deque>
#include <numeric>

#include "project/line_list.h"

CSubstringSearch::CSubstringSearch(const std::vector<std::string_view>& patterns) {
    BuildTrie(patterns);
    LinkSuffixes();
}

void CSubstringSearch::BuildTrie(const std::vector<std::string_view>& patterns) {
    // Inserted in byte order, each pattern shares with the one before it the longest prefix it
    // shares with any earlier one, and every node gets its children in ascending byte order,
    // so the edges can go straight into flat arrays.
    std::vector<std::size_t> order(patterns.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int compared = patterns[a].compare(patterns[b]);
        return compared != 0 ? compared < 0 : a < b;
    });

    nodes_.emplace_back();
    std::vector<std::int32_t> parents{-1};
    std::vector<unsigned char> bytes{0};
    std::vector<std::int32_t> path{0};  // the nodes of the last pattern's prefixes
    std::string_view last;
    patternEnd_.resize(patterns.size());
    for (const std::size_t index : order) {
        const std::string_view pattern = patterns[index];
        const std::size_t shared = static_cast<std::size_t>(
            std::mismatch(pattern.begin(), pattern.end(), last.begin(), last.end()).first -
            pattern.begin());
        path.resize(shared + 1);
        for (std::size_t depth = shared; depth < pattern.size(); ++depth) {
            const auto node = static_cast<std::int32_t>(nodes_.size());
            nodes_.emplace_back();
            parents.push_back(path.back());
            bytes.push_back(static_cast<unsigned char>(pattern[depth]));
            path.push_back(node);
        }
        const std::int32_t end = path.back();
        if (nodes_[static_cast<std::size_t>(end)].output < 0) {
            nodes_[static_cast<std::size_t>(end)].output = end;
            ++endNodes_;
        }
        patternEnd_[index] = end;
        last = pattern;
    }

    firstEdge_.assign(nodes_.size() + 1, 0);
    for (std::size_t node = 1; node < nodes_.size(); ++node) {
        ++firstEdge_[static_cast<std::size_t>(parents[node]) + 1];
    }
    std::partial_sum(firstEdge_.begin(), firstEdge_.end(), firstEdge_.begin());
    edgeByte_.resize(nodes_.size() - 1);
    edgeTarget_.resize(nodes_.size() - 1);
    std::vector<std::int32_t> filled(firstEdge_.begin(), firstEdge_.end() - 1);
    // Children were made in ascending byte order for each parent, so filling in node order
    // keeps each parent's edges sorted.
    for (std::size_t node = 1; node < nodes_.size(); ++node) {
        const auto slot =
            static_cast<std::size_t>(filled[static_cast<std::size_t>(parents[node])]++);
        edgeByte_[slot] = bytes[node];
        edgeTarget_[slot] = static_cast<std::int32_t>(node);
    }

    rootNext_.assign(256, 0);
    for (auto edge = static_cast<std::size_t>(firstEdge_[0]);
         edge < static_cast<std::size_t>(firstEdge_[1]); ++edge) {
        rootNext_[edgeByte_[edge]] = edgeTarget_[edge];
    }
}

void CSubstringSearch::LinkSuffixes() {
    // Breadth first, so that every suffix link points at a node whose links are done.
    std::deque<std::int32_t> queue{0};
    while (!queue.empty()) {
        const std::int32_t node = queue.front();
        queue.pop_front();
        const auto first = static_cast<std::size_t>(firstEdge_[static_cast<std::size_t>(node)]);
        const auto end = static_cast<std::size_t>(firstEdge_[static_cast<std::size_t>(node) + 1]);
        for (std::size_t edge = first; edge < end; ++edge) {
            const unsigned char byte = edgeByte_[edge];
            const std::int32_t child = edgeTarget_[edge];
            Node& entry = nodes_[static_cast<std::size_t>(child)];
            entry.fail = node == 0 ? 0 : Step(nodes_[static_cast<std::size_t>(node)].fail, byte);
            entry.dictionary = nodes_[static_cast<std::size_t>(entry.fail)].output;
            if (entry.output < 0) {
                entry.output = entry.dictionary;
            }
            queue.push_back(child);
        }
    }
}

std::int32_t CSubstringSearch::Child(std::int32_t node, unsigned char byte) const {
    const auto first = edgeByte_.begin() + firstEdge_[static_cast<std::size_t>(node)];
    const auto end = edgeByte_.begin() + firstEdge_[static_cast<std::size_t>(node) + 1];
    const auto edge = std::find(first, end, byte);
    return edge == end ? -1 : edgeTarget_[static_cast<std::size_t>(edge - edgeByte_.begin())];
}

std::int32_t CSubstringSearch::Step(std::int32_t node, unsigned char byte) const {
    while (node != 0) {
        const std::int32_t next = Child(node, byte);
        if (next >= 0) {
            return next;
        }
        node = nodes_[static_cast<std::size_t>(node)].fail;
    }
    return rootNext_[byte];
}

CSubstringSearch::Marks CSubstringSearch::NoMarks() const {
    return Marks{std::vector<char>(nodes_.size(), 0), endNodes_};
}

bool CSubstringSearch::Scan(std::string_view line, Marks& marks) const {
    if (marks.unmarked == 0) {
        return false;
    }
    // Each line is searched on its own, so no match can run over a line end.
    std::int32_t state = 0;
    Mark(0, marks);
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        // Most bytes of a project file or a contents file start no name: the root's table
        // answers for them without a call.
        state = state == 0 ? rootNext_[byte] : Step(state, byte);
        const std::int32_t output = nodes_[static_cast<std::size_t>(state)].output;
        if (output >= 0 && marks.marked[static_cast<std::size_t>(output)] == 0) {
            Mark(output, marks);
        }
    }
    return marks.unmarked > 0;
}

std::vector<bool> CSubstringSearch::FindInFileLines(std::string_view bytes) const {
    Marks marks = NoMarks();
    ForEachFileLine(bytes, [&](std::string_view line) { return Scan(line, marks); });
    return Found(marks);
}

std::vector<bool> CSubstringSearch::Found(const Marks& marks) const {
    std::vector<bool> found(patternEnd_.size());
    for (std::size_t i = 0; i < patternEnd_.size(); ++i) {
        found[i] = marks.marked[static_cast<std::size_t>(patternEnd_[i])] != 0;
    }
    return found;
}

void CSubstringSearch::Mark(std::int32_t node, Marks& marks) const {
    // A marked node has had its whole suffix chain marked with it, so the walk stops there.
    std::int32_t at = nodes_[static_cast<std::size_t>(node)].output;
    while (at >= 0 && marks.marked[static_cast<std::size_t>(at)] == 0) {
        marks.marked[static_cast<std::size_t>(at)] = 1;
        --marks.unmarked;
        at = nodes_[static_cast<std::size_t>(at)].dictionary;
    }
}
