#include "project/page_title.h"

#include <algorithm>

#include "project/line_list.h"
#include "support/text.h"

namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// Where `text` first holds `one` or `other`; npos when it holds neither.
std::size_t FirstOf(std::string_view text, std::string_view one, std::string_view other) {
    return std::min(text.find(one), text.find(other));
}

std::size_t FindIgnoringCase(std::string_view text, std::string_view part) {
    const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    const auto at = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                [&](char a, char b) { return fold(a) == fold(b); });
    return at == text.end() ? std::string_view::npos : std::size_t(at - text.begin());
}

}  // namespace

std::string ExtractPageTitle(std::string_view page, const std::string& fileName) {
    // The title is looked for line by line; no tag holds a line break, so the first line that
    // holds a tag holds its first place in the page.
    std::size_t tag = page.find("<title");
    if (tag == std::string_view::npos) {
        tag = page.find("<TITLE");
    }
    if (tag == std::string_view::npos) {
        return fileName;
    }
    const std::size_t lineBreak = page.rfind('\n', tag);
    const std::size_t titleLine = lineBreak == std::string_view::npos ? 0 : lineBreak + 1;

    // The title element mostly stands on one line, which is then taken as it is, without a copy.
    std::string joined;
    std::string_view collected;
    bool first = true;
    ForEachFileLine(page.substr(titleLine), [&](std::string_view line) {
        const bool closed = first ? Contains(line, "</title") || Contains(line, "</TITLE>")
                                  : Contains(line, "</title>") || Contains(line, "</TITLE>");
        if (first && closed) {
            collected = line;
        } else {
            joined += line;
            collected = joined;
        }
        first = false;
        return !closed;
    });

    // The opening tag is found in both forms, as if each small-letter one were made a capital
    // one first: no such change makes or breaks another opening tag, as no tag holds a '<' but
    // its first. Without an exact opening tag the title is taken from the seventh character on,
    // as the length of "<TITLE>" past a tag found nowhere.
    const std::size_t opening = FirstOf(collected, "<title>", "<TITLE>");
    const std::size_t start = opening == std::string::npos ? 6 : opening + 7;
    if (start >= collected.size()) {
        return {};
    }
    // The tags are made capitals in what follows the opening tag, and in the tag that may
    // reach into it from before (a closing tag when there is no opening one).
    const std::size_t from = start > 7 ? start - 7 : 0;
    std::string rest(collected.substr(from));
    ReplaceAll(rest, "<title>", "<TITLE>");
    ReplaceAll(rest, "</title>", "</TITLE>");
    const std::string_view kept = std::string_view(rest).substr(start - from);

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
