// The title reader: ExtractPageTitle on arbitrary page bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "project/page_title.h"
#include "support/text.h"

namespace {

const std::string kFileName = "ABOUTBOX.htm";

/// The page's lines joined without line ends, the title tags in small letters made capitals:
/// every title the reader can give lies within this text.
std::string NormalisedText(std::string_view page) {
    std::string text;
    for (const std::string& line : FileLines(page)) {
        text += line;
    }
    ReplaceAll(text, "<title>", "<TITLE>");
    ReplaceAll(text, "</title>", "</TITLE>");
    return text;
}

/// A title that holds no tag and no line end comes back whole from a page built around it, in
/// either letter case of the tags, with the lines of a page's head around it.
void CheckBuiltPage(std::string_view text) {
    if (text.find_first_of("<\n") != std::string_view::npos) {
        return;
    }
    const std::string title(text);
    for (const char* tag : {"title>", "TITLE>"}) {
        const std::string page =
            "<html>\r\n<head>\r\n<" + (tag + title + "</" + tag) + "\r\n</head>\r\n";
        Require(ExtractPageTitle(page, kFileName) == title,
                "the text between the title tags is the title, as it is");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page = InputText(data, size);
    CheckBuiltPage(page);
    const std::string title = ExtractPageTitle(page, kFileName);

    const bool hasTitleTag = page.find("<title") != std::string_view::npos ||
                             page.find("<TITLE") != std::string_view::npos;
    if (!hasTitleTag) {
        Require(title == kFileName, "a page without a title tag gives its file name");
        return 0;
    }
    if (title == kFileName) {
        return 0;
    }
    Require(title.size() <= page.size(), "the title is never longer than the page");
    Require(NormalisedText(page).find(title) != std::string::npos,
            "the title is a part of the page's text");
    Require(title.find('\n') == std::string::npos, "the title holds no line feed");
    Require(
        title.find("</TITLE>") == std::string::npos && title.find("</title>") == std::string::npos,
        "the title ends at its closing tag");
    return 0;
}
