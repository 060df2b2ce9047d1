#include "project/substring_search.h"

#include <algorithm>
#include <deque>
#include <numeric>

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
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return patterns[a] < patterns[b]; });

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
        // Equal patterns come in their own order, so the first of them marks the node.
        if (!nodes_[static_cast<std::size_t>(end)].EndsPattern()) {
            nodes_[static_cast<std::size_t>(end)].pattern = static_cast<std::int32_t>(index);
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
            const Node& suffix = nodes_[static_cast<std::size_t>(entry.fail)];
            entry.dictionary = suffix.EndsPattern() ? entry.fail : suffix.dictionary;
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

void CSubstringSearch::Mark(std::int32_t node, std::vector<bool>& marked,
                            std::size_t& unmarked) const {
    // A marked node has had its whole suffix chain marked with it, so the walk stops there.
    std::int32_t at = nodes_[static_cast<std::size_t>(node)].EndsPattern()
                          ? node
                          : nodes_[static_cast<std::size_t>(node)].dictionary;
    while (at >= 0 && !marked[static_cast<std::size_t>(at)]) {
        marked[static_cast<std::size_t>(at)] = true;
        --unmarked;
        at = nodes_[static_cast<std::size_t>(at)].dictionary;
    }
}

std::vector<std::size_t> CSubstringSearch::FoundIn(std::string_view text) const {
    std::vector<std::size_t> found;
    const auto collect = [&](std::int32_t node) {
        const Node& here = nodes_[static_cast<std::size_t>(node)];
        for (std::int32_t at = here.EndsPattern() ? node : here.dictionary; at >= 0;
             at = nodes_[static_cast<std::size_t>(at)].dictionary) {
            found.push_back(static_cast<std::size_t>(nodes_[static_cast<std::size_t>(at)].pattern));
        }
    };
    // The root ends the empty pattern, which stands in every text.
    collect(0);
    std::int32_t state = 0;
    for (const char c : text) {
        state = Step(state, static_cast<unsigned char>(c));
        collect(state);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}
