/*
 * Holds the parts of the profile that need no system calls: numbers are parsed from what GetString
 * returns, and texts are checked before WriteValue gets them.
 */
#include "support/profile.h"

#include <charconv>
#include <utility>

namespace {

bool HoldsLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

CProfile::CProfile(std::string path) : path_(std::move(path)) {}

int CProfile::GetInt(const std::string& section, const std::string& entry, int defaultValue) const {
    // A missing entry reads as empty text, which from_chars rejects, so it ends at `defaultValue`
    // too.
    const std::string text = GetString(section, entry, "");
    const char* first = text.data();
    const char* const last = first + text.size();
    // from_chars takes a minus sign but no plus sign; "+-5" is no number.
    if (first != last && *first == '+') {
        ++first;
        if (first == last || *first == '-') {
            return defaultValue;
        }
    }
    int value = 0;
    const auto result = std::from_chars(first, last, value);
    // "12abc" gives 12, since parsing stops at the first non-digit; "99999999999" is out of range
    // for a 32-bit int and gives `defaultValue`.
    return result.ec == std::errc() ? value : defaultValue;
}

bool CProfile::WriteString(const std::string& section, const std::string& entry,
                           const std::string& value) {
    if (HoldsLineBreak(section) || HoldsLineBreak(entry) || HoldsLineBreak(value)) {
        return false;
    }
    return WriteValue(section, entry, value);
}
