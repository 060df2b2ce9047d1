#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// Answers, for the lines of one file, whether some line contains a given name: the "listed"
/// test of the refresh. Answers are worked out for many names in one pass over the lines and
/// kept for as long as the lines stay the same, so a refresh of an unchanged file costs one
/// comparison of its lines.
class CListedNames {
public:
    /// Takes the file's bytes as read for this refresh, cut into lines as CLineList::ReadLines
    /// cuts them (the empty text gives no lines). When the lines differ from those of the last
    /// refresh, the answers kept for those are dropped; an unchanged file costs no copy.
    void SetFileBytes(std::string bytes);

    /// Works out in one pass the answers for those of `names` that are not known yet.
    void Prepare(const std::vector<std::string_view>& names);

    /// Whether some line contains `name` (never for an empty list of lines).
    bool IsListed(const std::string& name);

private:
    /// Hashes std::string and std::string_view alike, so that looking up a view makes no copy.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>()(name);
        }
    };

    bool SameLinesAs(std::string_view bytes) const;

    std::string bytes_;  ///< the file; lines_ views its lines
    std::vector<std::string_view> lines_;
    std::unordered_map<std::string, bool, NameHash, std::equal_to<>> known_;
};
