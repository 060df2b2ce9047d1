#include "project/listed_names.h"

#include <algorithm>

#include "project/line_list.h"
#include "project/substring_search.h"

void CListedNames::SetFileBytes(std::string bytes) {
    // The same bytes give the same lines; other bytes may too (other line ends), and then only
    // answers that come out the same again are dropped.
    if (bytes == bytes_) {
        return;
    }
    known_.clear();
    ++generation_;
    // The views are taken only once the bytes are in place: moving a short text copies it.
    bytes_ = std::move(bytes);
    lines_.clear();
    ForEachFileLine(bytes_, [this](std::string_view text) { lines_.push_back(text); });
}

void CListedNames::Prepare(const std::vector<std::string_view>& names) {
    std::vector<std::string_view> unknown;
    for (const std::string_view name : names) {
        if (known_.find(name) == known_.end()) {
            unknown.push_back(name);
        }
    }
    if (unknown.empty()) {
        return;
    }
    const std::vector<bool> found = CSubstringSearch(unknown).FindIn(lines_);
    for (std::size_t i = 0; i < unknown.size(); ++i) {
        known_.emplace(unknown[i], found[i]);
    }
}

bool CListedNames::IsListed(const std::string& name) {
    const auto known = known_.find(name);
    if (known != known_.end()) {
        return known->second;
    }
    const bool listed = std::any_of(lines_.begin(), lines_.end(), [&](std::string_view line) {
        return line.find(name) != std::string_view::npos;
    });
    known_.emplace(name, listed);
    return listed;
}
