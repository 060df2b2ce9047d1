/*
 * Copies the format in a single pass, putting a value at each mark; values left over are ignored.
 */
#include "resources/format.h"

std::string FillFormat(std::string_view format, std::initializer_list<std::string_view> values) {
    std::string text;
    auto next = values.begin();
    for (std::size_t at = 0; at < format.size();) {
        const std::size_t mark = format.find("%s", at);
        if (mark == std::string_view::npos) {
            text += format.substr(at);
            break;
        }
        text += format.substr(at, mark - at);
        if (next != values.end()) {
            text += *next++;
        }
        // Steps over both characters of the mark: found at 3, the search resumes at 5.
        at = mark + 2;
    }
    return text;
}
