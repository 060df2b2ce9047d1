#include "support/runtime_time_zone.h"

#include <cctype>
#include <cstddef>

namespace {

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Takes the letters at `at`; how many.
std::size_t SkipLetters(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && IsLetter(text[at])) {
        ++at;
    }
    return at - start;
}

/// Takes one or two digits at `at`; false when there are none or more.
bool SkipDigits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at > start && at - start <= 2;
}

}  // namespace

bool IsRuntimeTimeZone(std::string_view tz) {
    if (tz == "UTC" || tz == "GMT") {
        return true;
    }
    std::size_t at = 0;
    if (SkipLetters(tz, at) < 3) {
        return false;
    }
    if (at < tz.size() && (tz[at] == '+' || tz[at] == '-')) {
        ++at;
    }
    if (!SkipDigits(tz, at)) {
        return false;
    }
    // Minutes, and seconds after them.
    for (int part = 0; part < 2 && at < tz.size() && tz[at] == ':'; ++part) {
        ++at;
        if (!SkipDigits(tz, at)) {
            return false;
        }
    }
    const std::size_t summer = SkipLetters(tz, at);
    if (summer > 0 && summer < 3) {
        return false;
    }
    // The runtime reads no POSIX rule for the change of summer time, and keeps what it read up
    // to it.
    return at == tz.size() || (summer > 0 && tz[at] == ',');
}
