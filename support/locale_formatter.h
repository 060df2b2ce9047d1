#pragma once

#include <cstdint>
#include <memory>
#include <string>

/// Turns a moment into the date and time texts of a locale's LC_TIME conventions.
class CLocaleFormatter {
public:
    /// Uses the conventions of `localeName`; the empty name means the user's locale, as the
    /// environment (LC_ALL, LC_TIME, LANG) gives it. An unknown locale falls back to "C".
    ///
    /// On Windows a name may be given the Windows way ("de-DE") or the POSIX way ("de_DE.UTF-8",
    /// whose code set and modifier do not count); the empty name means the locale that the
    /// environment names in the same way, else the user's locale of the regional settings; "C",
    /// "POSIX" and the names Windows does not know give the C locale's forms ("12/22/26",
    /// "10:36:35"), the same texts as on POSIX systems. The texts are in
    /// UTF-8 there, and local time follows TZ where it is set, as the C runtime reads it, else
    /// the system's time zone.
    explicit CLocaleFormatter(const std::string& localeName = "");
    ~CLocaleFormatter();
    CLocaleFormatter(const CLocaleFormatter&) = delete;
    CLocaleFormatter& operator=(const CLocaleFormatter&) = delete;

    /// The local date of `secondsSince1970` in the locale's short form; empty when the moment
    /// has no local calendar date.
    std::string DateText(std::int64_t secondsSince1970) const;
    /// The local time of day of `secondsSince1970` in the locale's form, seconds included;
    /// empty when the moment has no local calendar date.
    std::string TimeText(std::int64_t secondsSince1970) const;

private:
    /// The platform's handle of the locale, defined beside the code that uses it so that this
    /// header needs no platform header.
    struct Locale;

    std::unique_ptr<Locale> locale_;
};
