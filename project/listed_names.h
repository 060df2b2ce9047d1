#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "support/text.h"

/// Answers, for the lines of one file, whether some line contains a given name: the "listed"
/// test of the refresh. Answers are worked out for many names in one pass over the lines and
/// kept for as long as the file's bytes stay the same, so a refresh of an unchanged file costs
/// one comparison of its bytes.
class CListedNames {
public:
    /// Takes the file's bytes as read for this refresh, cut into lines as CLineList::ReadLines
    /// cuts them (the empty text gives no lines). When the bytes differ from those of the last
    /// refresh, the answers kept for those are dropped; an unchanged file costs no copy.
    void SetFileBytes(std::string bytes);

    /// A number that changes whenever the answers kept are dropped: an answer taken while it
    /// was the same still holds. Never 0.
    std::uint64_t Generation() const { return generation_; }

    /// Works out in one pass the answers for those of `names` that are not known yet.
    void Prepare(const std::vector<std::string_view>& names);

    /// Whether some line contains `name` (never for an empty list of lines).
    bool IsListed(const std::string& name);

private:
    std::string bytes_;  ///< the file; lines_ views its lines
    std::vector<std::string_view> lines_;
    std::unordered_map<std::string, bool, TextHash, std::equal_to<>> known_;
    std::uint64_t generation_ = 1;
};
