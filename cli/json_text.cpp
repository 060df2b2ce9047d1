#include "cli/json_text.h"

#include <cstdint>

#include "support/display_text.h"

std::string Dumped(const Json& json) {
    // Every text has gone through DisplayUtf8, so nothing is replaced; the handler only keeps a
    // broken text from ever throwing.
    const std::string dumped = json.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
    // The library escapes the C0 controls only; a document read on a terminal must not carry
    // DEL, a C1 control or a reordering character either. Outside the texts there are only the
    // line feeds and blanks of the layout, which stay.
    return ReplacedTerminalControls(dumped, [](std::uint32_t codePoint) {
        if (codePoint < 0x20) {
            return std::string(1, static_cast<char>(codePoint));
        }
        constexpr std::string_view kHex = "0123456789abcdef";
        std::string escape = "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) {
            escape += kHex[(codePoint >> shift) & 0xFu];
        }
        return escape;
    });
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
