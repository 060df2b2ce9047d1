#include "project/page_title.h"

#include <algorithm>
#include <vector>

#include "project/line_list.h"
#include "support/text.h"

namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::size_t FindIgnoringCase(std::string_view text, std::string_view part) {
    const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    const auto at = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                [&](char a, char b) { return fold(a) == fold(b); });
    return at == text.end() ? std::string_view::npos : std::size_t(at - text.begin());
}

std::size_t FirstLineContaining(const std::vector<std::string_view>& lines, std::string_view tag) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (Contains(lines[i], tag)) {
            return i;
        }
    }
    return lines.size();
}

}  // namespace

std::string ExtractPageTitle(std::string_view page, const std::string& fileName) {
    std::vector<std::string_view> lines;
    ForEachFileLine(page, [&lines](std::string_view line) { lines.push_back(line); });

    std::size_t titleLine = FirstLineContaining(lines, "<title");
    if (titleLine == lines.size()) {
        titleLine = FirstLineContaining(lines, "<TITLE");
    }
    if (titleLine == lines.size()) {
        return fileName;
    }

    std::string collected(lines[titleLine]);
    if (!Contains(lines[titleLine], "</title") && !Contains(lines[titleLine], "</TITLE>")) {
        for (std::size_t i = titleLine + 1; i < lines.size(); ++i) {
            collected += lines[i];
            if (Contains(lines[i], "</title>") || Contains(lines[i], "</TITLE>")) {
                break;
            }
        }
    }
    ReplaceAll(collected, "<title>", "<TITLE>");
    ReplaceAll(collected, "</title>", "</TITLE>");

    // Without an exact opening tag the title is taken from the seventh character on, as the
    // length of "<TITLE>" past a tag found nowhere.
    const std::size_t opening = collected.find("<TITLE>");
    const std::size_t start = opening == std::string::npos ? 6 : opening + 7;
    const std::string_view kept =
        start < collected.size() ? std::string_view(collected).substr(start) : std::string_view();

    std::size_t closing = kept.find("</TITLE>");
    if (closing == std::string_view::npos) {
        // A closing tag in mixed case or with a blank before its bracket still ends the title;
        // a title that is never closed gives nothing rather than the rest of the page.
        closing = FindIgnoringCase(kept, "</title");
        if (closing == std::string_view::npos) {
            return {};
        }
    }
    return std::string(kept.substr(0, closing));
}
