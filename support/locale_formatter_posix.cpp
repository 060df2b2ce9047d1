#include <locale.h>
#include <time.h>

#include "support/locale_formatter.h"

struct CLocaleFormatter::Locale {
    locale_t handle;
};

namespace {

std::string Format(std::int64_t secondsSince1970, const char* pattern, locale_t locale) {
    const time_t moment = static_cast<time_t>(secondsSince1970);
    struct tm local {};
    if (::localtime_r(&moment, &local) == nullptr) {
        return {};
    }
    // strftime tells "did not fit" and "empty result" apart only by trying a larger buffer. The
    // first try is in the string's own storage: a date or a time fits there, and a refresh of
    // thousands of pages then allocates nothing for them.
    std::string text;
    for (std::size_t capacity = text.capacity(); capacity <= 4096;
         capacity = capacity < 64 ? 64 : capacity * 4) {
        text.assign(capacity, '\0');
        const std::size_t length = ::strftime_l(text.data(), capacity, pattern, &local, locale);
        if (length > 0) {
            text.resize(length);
            return text;
        }
    }
    return {};
}

}  // namespace

CLocaleFormatter::CLocaleFormatter(const std::string& localeName)
    : locale_(std::make_unique<Locale>(
          Locale{::newlocale(LC_TIME_MASK, localeName.c_str(), static_cast<locale_t>(0))})) {
    if (locale_->handle == static_cast<locale_t>(0)) {
        locale_->handle = ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    }
}

CLocaleFormatter::~CLocaleFormatter() {
    if (locale_->handle != static_cast<locale_t>(0)) {
        ::freelocale(locale_->handle);
    }
}

std::string CLocaleFormatter::DateText(std::int64_t secondsSince1970) const {
    return Format(secondsSince1970, "%x", locale_->handle);
}

std::string CLocaleFormatter::TimeText(std::int64_t secondsSince1970) const {
    return Format(secondsSince1970, "%X", locale_->handle);
}
