/*
 * Reduces differently written names of one page to a single key, and pulls the page names out of
 * the bytes of a contents file. ContentsLocalValues returns attribute values with their entities
 * still in them; ComparedPageName decodes them, so raw values and plain names can both be passed
 * to it. Nothing here keeps state between calls, and malformed markup is passed over without an
 * error.
 */
#include "project/page_names.h"

#include <algorithm>
#include <charconv>

#include "support/text.h"

namespace {

/// The entity at the start of `text` ("&amp;"), decoded into `out`; the number of characters
/// it takes, 0 when `text` starts with no entity this knows.
std::size_t DecodeEntity(std::string_view text, std::string& out) {
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& [entity, character] : kNamed) {
        if (text.starts_with(entity)) {
            out += character;
            return entity.size();
        }
    }
    const std::size_t end = text.find(';');
    if (!text.starts_with("&#") || end == std::string_view::npos) {
        return 0;
    }
    const bool hex = text.size() > 2 && (text[2] == 'x' || text[2] == 'X');
    // Both lengths stay in range: the semicolon found first lies behind the "&#", and behind the x
    // in the hex form. For "&#x27;" it is at 5, so the digits are the two characters from 3 on,
    // "27", which give 39, an apostrophe.
    const std::string_view digits = text.substr(hex ? 3 : 2, end - (hex ? 3 : 2));
    unsigned code = 0;
    const auto [at, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // Names of pages hold bytes; only a code a byte can hold is taken as one.
    if (digits.empty() || error != std::errc() || at != digits.data() + digits.size() ||
        code == 0 || code > 0x7F) {
        return 0;
    }
    out += static_cast<char>(code);
    return end + 1;
}

/// Whether `text` at `at` starts with `word`, letter case ignored.
bool HasWordAt(std::string_view text, std::size_t at, std::string_view word) {
    return at + word.size() <= text.size() && EqualIgnoringCase(text.substr(at, word.size()), word);
}

/// The value of the attribute `name` in the tag `tag`; false when it has none.
bool AttributeValue(std::string_view tag, std::string_view name, std::string& value) {
    for (std::size_t at = 0; at < tag.size(); ++at) {
        // A blank must stand before the name, so that looking for "name" does not stop at the end
        // of "data-name".
        if (!HasWordAt(tag, at, name) || (at > 0 && tag[at - 1] != ' ' && tag[at - 1] != '\t')) {
            continue;
        }
        std::size_t after = tag.find_first_not_of(" \t", at + name.size());
        if (after == std::string_view::npos || tag[after] != '=') {
            continue;
        }
        after = tag.find_first_not_of(" \t", after + 1);
        if (after == std::string_view::npos || (tag[after] != '"' && tag[after] != '\'')) {
            continue;
        }
        // Only the quote that opened the value closes it, so the other kind may stand inside.
        const std::size_t close = tag.find(tag[after], after + 1);
        if (close == std::string_view::npos) {
            return false;
        }
        value = std::string(tag.substr(after + 1, close - after - 1));
        return true;
    }
    return false;
}

}  // namespace

std::string DecodedEntities(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // Decoded text is not scanned again: "&amp;lt;" gives "&lt;", not "<". An ampersand that
        // starts no known entity is copied like any other character.
        const std::size_t taken = text[at] == '&' ? DecodeEntity(text.substr(at), decoded) : 0;
        if (taken > 0) {
            at += taken;
        } else {
            decoded += text[at++];
        }
    }
    return decoded;
}

std::string ComparedPageName(std::string_view name) {
    // Decoding comes first, so that a separator written as "&#92;" is also turned into '/' and
    // counts in the prefixes taken off below.
    std::string decoded = DecodedEntities(name);
    std::replace(decoded.begin(), decoded.end(), '\\', '/');
    std::string_view rest = decoded;
    while (rest.starts_with("./")) {
        rest.remove_prefix(2);
    }
    while (rest.starts_with("/")) {
        rest.remove_prefix(1);
    }
    return FoldedText(std::string(rest));
}

std::vector<std::string> ContentsLocalValues(std::string_view bytes) {
    std::vector<std::string> values;
    for (std::size_t at = bytes.find('<'); at != std::string_view::npos;
         at = bytes.find('<', at + 1)) {
        if (!HasWordAt(bytes, at + 1, "param")) {
            continue;
        }
        const std::size_t end = bytes.find('>', at);
        // A tag that is never closed reaches to the end of the bytes.
        const std::string_view tag =
            bytes.substr(at, end == std::string_view::npos ? end : end - at);
        std::string name;
        std::string value;
        if (AttributeValue(tag, "name", name) && EqualIgnoringCase(name, "Local") &&
            AttributeValue(tag, "value", value)) {
            values.push_back(std::move(value));
        }
    }
    return values;
}
