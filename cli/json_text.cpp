#include "cli/json_text.h"

std::string Dumped(const Json& json) {
    // Every text has gone through DisplayUtf8, so nothing is replaced; the handler only keeps a
    // broken text from ever throwing.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
}

std::string DumpedAt(const Json& json, std::string_view indent) {
    const std::string dumped = Dumped(json);
    std::string text;
    for (std::size_t at = 0; at + 1 < dumped.size(); ++at) {
        text += dumped[at];
        if (dumped[at] == '\n') {
            text += indent;
        }
    }
    return text;
}
