#include "project/listed_names.h"

#include "project/line_list.h"
#include "project/substring_search.h"

void CListedNames::SetFileBytes(std::string bytes) {
    // The same bytes give the same lines; other bytes may too (other line ends), and then only
    // answers that come out the same again are worked out anew.
    if (bytes == bytes_) {
        return;
    }
    ++generation_;
    bytes_ = std::move(bytes);
}

std::vector<bool> CListedNames::Listed(const CSubstringSearch& search) const {
    return search.FindInFileLines(bytes_);
}

bool CListedNames::IsListed(std::string_view name) const {
    bool listed = false;
    ForEachFileLine(bytes_, [&](std::string_view line) {
        listed = line.find(name) != std::string_view::npos;
        return !listed;
    });
    return listed;
}
