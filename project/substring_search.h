#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

/// Finds which of many texts stand inside some line of a list, in one pass over the lines
/// (an Aho-Corasick automaton over the texts). The answer for each text is exactly that of a
/// plain substring search of every line: the empty text stands in every line.
class CSubstringSearch {
public:
    /// Builds the automaton over `patterns`; they need not stay alive afterwards.
    explicit CSubstringSearch(const std::vector<std::string_view>& patterns);

    /// found[i] tells whether patterns[i] is contained in some line of `lines`.
    template <typename Lines>
    std::vector<bool> FindIn(const Lines& lines) const;

    /// The indexes of the patterns that stand in `text`, in ascending order, each once; of
    /// patterns that are equal, only the first one's.
    std::vector<std::size_t> FoundIn(std::string_view text) const;

private:
    struct Node {
        std::int32_t fail = 0;         ///< longest proper suffix that is a node
        std::int32_t dictionary = -1;  ///< longest proper suffix that ends a pattern, or -1
        std::int32_t pattern = -1;     ///< the first pattern that ends here, or -1

        bool EndsPattern() const { return pattern >= 0; }
    };

    void BuildTrie(const std::vector<std::string_view>& patterns);
    void LinkSuffixes();
    std::int32_t Child(std::int32_t node, unsigned char byte) const;
    std::int32_t Step(std::int32_t node, unsigned char byte) const;
    void Mark(std::int32_t node, std::vector<bool>& marked, std::size_t& unmarked) const;

    std::vector<Node> nodes_;
    // The edges of node n are edgeByte_/edgeTarget_ [firstEdge_[n], firstEdge_[n + 1]), in
    // ascending byte order: flat arrays, since the search steps through them for every byte.
    std::vector<std::int32_t> firstEdge_;
    std::vector<unsigned char> edgeByte_;
    std::vector<std::int32_t> edgeTarget_;
    /// The root's next node for every byte (the root itself when it has no such edge), as most
    /// bytes of a line lead back there.
    std::vector<std::int32_t> rootNext_;
    std::vector<std::int32_t> patternEnd_;  ///< node where each pattern ends
    std::size_t endNodes_ = 0;
};

template <typename Lines>
std::vector<bool> CSubstringSearch::FindIn(const Lines& lines) const {
    std::vector<bool> marked(nodes_.size(), false);
    std::size_t unmarked = endNodes_;
    for (const auto& line : lines) {
        if (unmarked == 0) {
            break;
        }
        // Each line is searched on its own, so no match can run over a line end.
        std::int32_t state = 0;
        Mark(0, marked, unmarked);
        for (const char c : line) {
            state = Step(state, static_cast<unsigned char>(c));
            Mark(state, marked, unmarked);
        }
    }
    std::vector<bool> found(patternEnd_.size());
    for (std::size_t i = 0; i < patternEnd_.size(); ++i) {
        found[i] = marked[static_cast<std::size_t>(patternEnd_[i])];
    }
    return found;
}
