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
    /// As FindIn, over the lines of a file's `bytes` as CLineList::ReadLines cuts them, without
    /// a list of the lines.
    std::vector<bool> FindInFileLines(std::string_view bytes) const;

    /// The indexes of the patterns that stand in `text`, in ascending order, each once; of
    /// patterns that are equal, only the first one's.
    std::vector<std::size_t> FoundIn(std::string_view text) const;

private:
    struct Node {
        std::int32_t fail = 0;         ///< longest proper suffix that is a node
        std::int32_t dictionary = -1;  ///< longest proper suffix that ends a pattern, or -1
        /// The node itself when it ends a pattern, else `dictionary`: the first node whose
        /// patterns are found where the search stands on this one.
        std::int32_t output = -1;
        std::int32_t pattern = -1;  ///< the first pattern that ends here, or -1
    };
    /// What a search has found so far: marked[n] for each node n whose patterns were found.
    struct Marks {
        std::vector<char> marked;
        std::size_t unmarked = 0;
    };

    void BuildTrie(const std::vector<std::string_view>& patterns);
    void LinkSuffixes();
    std::int32_t Step(std::int32_t node, unsigned char byte) const;
    Marks NoMarks() const;
    /// Marks what `line` holds; false once every pattern is found.
    bool Scan(std::string_view line, Marks& marks) const;
    void Mark(std::int32_t node, Marks& marks) const;
    std::vector<bool> Found(const Marks& marks) const;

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
    Marks marks = NoMarks();
    for (const auto& line : lines) {
        if (!Scan(line, marks)) {
            break;
        }
    }
    return Found(marks);
}
