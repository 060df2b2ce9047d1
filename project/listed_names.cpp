#include "project/listed_names.h"

#include "project/line_list.h"
#include "project/page_names.h"
#include "project/substring_search.h"

void CListedNames::SetFileBytes(std::string bytes) {
    // Not compared with the bytes held: the refresh gives them up at its end, and reads a file
    // again only when its status says it changed.
    ++generation_;
    RestoreBytes(std::move(bytes));
}

void CListedNames::RestoreBytes(std::string bytes) {
    bytes_ = std::move(bytes);
    // Decoded once as the bytes come, not at each search; most contents files hold no '&'.
    if (text_ == ListedText::kHtmlAttributes &&
        std::string_view(bytes_).find('&') != std::string_view::npos) {
        bytes_ = DecodedEntities(bytes_);
    }
    held_ = true;
}

void CListedNames::ReleaseBytes() {
    std::string().swap(bytes_);
    held_ = false;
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
