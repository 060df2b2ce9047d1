#include <windows.h>

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "support/locale_formatter.h"
#include "support/path.h"
#include "support/runtime_time_zone.h"
#include "support/wide_text_win32.h"

struct CLocaleFormatter::Locale {
    /// The Windows name of the locale; null for the user's (LOCALE_NAME_USER_DEFAULT).
    std::optional<std::wstring> name;
    /// The pictures of the date and the time; null for the locale's short date and time.
    const wchar_t* datePicture = nullptr;
    const wchar_t* timePicture = nullptr;
};

namespace {

/// The Windows name of the locale named `localeName` the POSIX way ("de_DE.UTF-8",
/// "sr_RS@latin") or the Windows way ("de-DE"); null for "C", "POSIX" and a locale Windows
/// does not know.
std::optional<std::wstring> WindowsLocaleName(const std::string& localeName) {
    std::string name = localeName.substr(0, localeName.find_first_of(".@"));
    if (name == "C" || name == "POSIX") {
        return std::nullopt;
    }
    std::replace(name.begin(), name.end(), '_', '-');
    std::wstring wide = WideFromUtf8(name);
    if (wide.empty() || !::IsValidLocaleName(wide.c_str())) {
        return std::nullopt;
    }
    return wide;
}

/// Drops a TZ that the C runtime cannot read, which it would take for UTC: the system's time
/// zone then counts, as without TZ. Asked at each conversion, as TZ may change meanwhile.
void DropUnreadableTimeZone() {
    const char* tz = std::getenv("TZ");
    if (tz != nullptr && *tz != '\0' && !IsRuntimeTimeZone(tz)) {
        ::_putenv_s("TZ", "");
        ::_tzset();
    }
}

/// The local calendar date and time of day of `secondsSince1970`, as the C runtime has it,
/// so that TZ counts as it does on POSIX systems; false when the moment has none in SYSTEMTIME's
/// calendar (the years 1601 to 30827).
bool LocalTime(std::int64_t secondsSince1970, SYSTEMTIME& time) {
    constexpr std::int64_t kDay = 24 * 60 * 60;
    constexpr std::int64_t k400Years = 146097 * kDay;
    // A day's room either side for the time zone; the year is checked exactly below.
    constexpr std::int64_t kStartOf1601 = -11644473600;
    constexpr std::int64_t kStartOf3000 = 32503680000;
    constexpr std::int64_t kStartOf30828 = 910670515200;
    if (secondsSince1970 < kStartOf1601 - kDay || secondsSince1970 > kStartOf30828 + kDay) {
        return false;
    }
    // The C runtime takes the years 1970 to 3000 only. The Gregorian calendar repeats itself, to
    // the weekday, every 400 years, so a moment outside them is taken to the same point of the
    // 400 years from 2370, and the years are put back after.
    std::int64_t periods = 0;
    if (secondsSince1970 < kDay || secondsSince1970 >= kStartOf3000) {
        periods = secondsSince1970 / k400Years - (secondsSince1970 % k400Years < 0 ? 1 : 0) - 1;
    }
    const __time64_t moment = secondsSince1970 - periods * k400Years;
    DropUnreadableTimeZone();
    struct tm local {};
    if (::_localtime64_s(&local, &moment) != 0) {
        return false;
    }
    const std::int64_t year = local.tm_year + 1900 + periods * 400;
    if (year < 1601 || year > 30827) {
        return false;
    }
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(local.tm_mon + 1);
    time.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    time.wDay = static_cast<WORD>(local.tm_mday);
    time.wHour = static_cast<WORD>(local.tm_hour);
    time.wMinute = static_cast<WORD>(local.tm_min);
    time.wSecond = static_cast<WORD>(local.tm_sec);
    time.wMilliseconds = 0;
    return true;
}

/// The text that `format` (a GetDateFormatEx of a buffer and its size) gives, in UTF-8; empty
/// when it fails.
template <typename Format>
std::string Formatted(Format format) {
    const int length = format(nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    const int written = format(text.data(), length);
    if (written <= 0) {
        return {};
    }
    text.resize(static_cast<std::size_t>(written) - 1);  // without the terminating NUL
    return Utf8FromWide(text);
}

/// The locale that the environment names for the dates and times, as POSIX systems take it:
/// LC_ALL, else LC_TIME, else LANG; empty when none is set.
std::string LocaleOfTheEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        std::string name = EnvironmentValue(variable);
        if (!name.empty()) {
            return name;
        }
    }
    return {};
}

const wchar_t* NameOf(const std::optional<std::wstring>& name) {
    return name ? name->c_str() : LOCALE_NAME_USER_DEFAULT;
}

}  // namespace

CLocaleFormatter::CLocaleFormatter(const std::string& localeName)
    : locale_(std::make_unique<Locale>()) {
    const std::string name = localeName.empty() ? LocaleOfTheEnvironment() : localeName;
    if (name.empty()) {
        return;
    }
    locale_->name = WindowsLocaleName(name);
    if (!locale_->name) {
        // The C locale's forms, on the invariant locale: the same texts as on POSIX systems.
        locale_->name = LOCALE_NAME_INVARIANT;
        locale_->datePicture = L"MM/dd/yy";
        locale_->timePicture = L"HH:mm:ss";
    }
}

CLocaleFormatter::~CLocaleFormatter() = default;

std::string CLocaleFormatter::DateText(std::int64_t secondsSince1970) const {
    SYSTEMTIME time{};
    if (!LocalTime(secondsSince1970, time)) {
        return {};
    }
    const DWORD flags = locale_->datePicture != nullptr ? 0 : DATE_SHORTDATE;
    return Formatted([&](wchar_t* buffer, int size) {
        return ::GetDateFormatEx(NameOf(locale_->name), flags, &time, locale_->datePicture, buffer,
                                 size, nullptr);
    });
}

std::string CLocaleFormatter::TimeText(std::int64_t secondsSince1970) const {
    SYSTEMTIME time{};
    if (!LocalTime(secondsSince1970, time)) {
        return {};
    }
    return Formatted([&](wchar_t* buffer, int size) {
        return ::GetTimeFormatEx(NameOf(locale_->name), 0, &time, locale_->timePicture, buffer,
                                 size);
    });
}
