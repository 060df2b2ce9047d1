#include "project/substring_search.h"

#include <deque>

CSubstringSearch::CSubstringSearch(const std::vector<std::string_view>& patterns) {
    nodes_.emplace_back();
    patternEnd_.reserve(patterns.size());
    for (const std::string_view pattern : patterns) {
        std::int32_t node = 0;
        for (const char c : pattern) {
            const auto byte = static_cast<unsigned char>(c);
            const auto [edge, added] =
                edges_.try_emplace(EdgeKey(node, byte), static_cast<std::int32_t>(nodes_.size()));
            if (added) {
                nodes_.emplace_back();
            }
            node = edge->second;
        }
        if (!nodes_[static_cast<std::size_t>(node)].endsPattern) {
            nodes_[static_cast<std::size_t>(node)].endsPattern = true;
            ++endNodes_;
        }
        patternEnd_.push_back(node);
    }

    // Breadth first, so that every suffix link points at a node whose links are done.
    std::vector<std::vector<std::pair<unsigned char, std::int32_t>>> children(nodes_.size());
    for (const auto& [key, child] : edges_) {
        children[static_cast<std::size_t>(key >> 8)].emplace_back(
            static_cast<unsigned char>(key & 0xFF), child);
    }
    std::deque<std::int32_t> queue;
    for (const auto& [byte, child] : children[0]) {
        queue.push_back(child);
    }
    while (!queue.empty()) {
        const std::int32_t node = queue.front();
        queue.pop_front();
        for (const auto& [byte, child] : children[static_cast<std::size_t>(node)]) {
            std::int32_t fallback = nodes_[static_cast<std::size_t>(node)].fail;
            while (fallback != 0 && Child(fallback, byte) < 0) {
                fallback = nodes_[static_cast<std::size_t>(fallback)].fail;
            }
            const std::int32_t target = Child(fallback, byte);
            Node& entry = nodes_[static_cast<std::size_t>(child)];
            entry.fail = target >= 0 ? target : 0;
            const Node& suffix = nodes_[static_cast<std::size_t>(entry.fail)];
            entry.dictionary = suffix.endsPattern ? entry.fail : suffix.dictionary;
            queue.push_back(child);
        }
    }
}

std::int32_t CSubstringSearch::Child(std::int32_t node, unsigned char byte) const {
    const auto edge = edges_.find(EdgeKey(node, byte));
    return edge == edges_.end() ? -1 : edge->second;
}

std::int32_t CSubstringSearch::Step(std::int32_t node, unsigned char byte) const {
    for (;;) {
        const std::int32_t next = Child(node, byte);
        if (next >= 0) {
            return next;
        }
        if (node == 0) {
            return 0;
        }
        node = nodes_[static_cast<std::size_t>(node)].fail;
    }
}

void CSubstringSearch::Mark(std::int32_t node, std::vector<bool>& marked,
                            std::size_t& unmarked) const {
    // A marked node has had its whole suffix chain marked with it, so the walk stops there.
    std::int32_t at = nodes_[static_cast<std::size_t>(node)].endsPattern
                          ? node
                          : nodes_[static_cast<std::size_t>(node)].dictionary;
    while (at >= 0 && !marked[static_cast<std::size_t>(at)]) {
        marked[static_cast<std::size_t>(at)] = true;
        --unmarked;
        at = nodes_[static_cast<std::size_t>(at)].dictionary;
    }
}
