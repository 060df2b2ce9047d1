/*
 * Builds the escaped text in one pass over the input, so the '&' of an entity it adds is never
 * escaped again.
 */
#include "project/markup_text.h"

std::string EscapedAttributeValue(std::string_view text) {
    std::string escaped;
    // Only a lower bound: a single '"' grows from one byte to six.
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}
