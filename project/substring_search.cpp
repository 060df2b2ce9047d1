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
    // Thousands of page names share their first bytes with many others: small keys holding
    // the first eight bytes are compared first, the names themselves only where those tie.
    struct Key {
        std::uint64_t prefix;
        std::size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(patterns.size());
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        std::uint64_t prefix = 0;
        for (std::size_t at = 0; at < sizeof prefix; ++at) {
            const auto byte =
                at < patterns[i].size() ? static_cast<unsigned char>(patterns[i][at]) : 0;
            prefix = (prefix << 8) | byte;
        }
        keys.push_back({prefix, i});
    }
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.prefix != b.prefix) {
            return a.prefix < b.prefix;
        }
        const int compared = patterns[a.index].compare(patterns[b.index]);
        return compared != 0 ? compared < 0 : a.index < b.index;
    });

    nodes_.emplace_back();
    std::vector<std::int32_t> parents{-1};
    std::vector<unsigned char> bytes{0};
    std::vector<std::int32_t> path{0};  // the nodes of the last pattern's prefixes
    std::string_view last;
    patternEnd_.resize(patterns.size());
    for (const Key& key : keys) {
        const std::size_t index = key.index;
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
        if (nodes_[static_cast<std::size_t>(end)].output < 0) {
            nodes_[static_cast<std::size_t>(end)].output = end;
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
            entry.dictionary = nodes_[static_cast<std::size_t>(entry.fail)].output;
            if (entry.output < 0) {
                entry.output = entry.dictionary;
            }
            queue.push_back(child);
        }
    }
}

std::int32_t CSubstringSearch::Step(std::int32_t node, unsigned char byte) const {
    // Called for every byte that continues a name: plain loops over the flat arrays.
    const std::int32_t* firstEdge = firstEdge_.data();
    const unsigned char* edgeByte = edgeByte_.data();
    while (node != 0) {
        const auto end = static_cast<std::size_t>(firstEdge[node + 1]);
        for (auto edge = static_cast<std::size_t>(firstEdge[node]); edge < end; ++edge) {
            if (edgeByte[edge] == byte) {
                return edgeTarget_[edge];
            }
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
    // Held apart from the arrays, so that marking a node (a byte written) does not make every
    // later byte read them afresh.
    const std::int32_t* rootNext = rootNext_.data();
    const Node* nodes = nodes_.data();
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t size = line.size();
    for (std::size_t at = 0; at < size;) {
        if (state == 0) {
            // Most bytes of a project file or a contents file start no name: the root's table
            // passes over them, and the root's own patterns were marked at the line's start.
            while (at < size && (state = rootNext[bytes[at]]) == 0) {
                ++at;
            }
            if (at == size) {
                break;
            }
            ++at;
        } else {
            state = Step(state, bytes[at++]);
        }
        const std::int32_t output = nodes[state].output;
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

std::vector<std::size_t> CSubstringSearch::FoundIn(std::string_view text) const {
    std::vector<std::size_t> found;
    const auto collect = [&](std::int32_t node) {
        for (std::int32_t at = nodes_[static_cast<std::size_t>(node)].output; at >= 0;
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
