#include "project/listed_names.h"

#include "project/substring_search.h"

void CListedNames::SetLines(CLineList lines) {
    if (lines.Lines() != lines_.Lines()) {
        known_.clear();
        lines_ = std::move(lines);
    }
}

void CListedNames::Prepare(const std::vector<std::string_view>& names) {
    std::vector<std::string_view> unknown;
    for (const std::string_view name : names) {
        if (known_.find(std::string(name)) == known_.end()) {
            unknown.push_back(name);
        }
    }
    if (unknown.empty()) {
        return;
    }
    const std::vector<bool> found = CSubstringSearch(unknown).FindIn(lines_.Lines());
    for (std::size_t i = 0; i < unknown.size(); ++i) {
        known_.emplace(std::string(unknown[i]), found[i]);
    }
}

bool CListedNames::IsListed(const std::string& name) {
    const auto known = known_.find(name);
    if (known != known_.end()) {
        return known->second;
    }
    const bool listed = lines_.FindSubstring(name, 0) >= 0;
    known_.emplace(name, listed);
    return listed;
}
