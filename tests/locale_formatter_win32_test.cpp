/*
 * Checks CLocaleFormatter on Windows, where locale names come in two spellings and the system's
 * calendar reaches further than the C runtime's. UtcZoneTest supplies the time zone unless a test
 * sets another through CScopedTimeZone. The last test sets the locale variables of the process
 * through CScopedEnvironment, since a formatter made without a name depends on them.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/display_text.h"
#include "support/locale_formatter.h"
#include "support/wide_text_win32.h"
#include "tests/scoped_environment.h"
#include "tests/scoped_time_zone.h"
#include "tests/utc_zone_fixture.h"

namespace {

constexpr std::int64_t kMoment = 1797935795;  // 22 December 2026, 10:36:35 UTC

using LocaleFormatterOnWindowsTest = UtcZoneTest;

TEST_F(LocaleFormatterOnWindowsTest, LocalesNamedTheWindowsOrThePosixWay) {
    struct Case {
        std::string name;
        std::string date;
        std::string time;
    };
    // Day 22 cannot be taken for a month, so the expected dates show each locale's order of day
    // and month. The encoding or modifier after the language and country must not keep the locale
    // from being found.
    const std::vector<Case> cases = {
        {"en-US", "12/22/2026", "10:36:35 AM"},
        {"en_US.UTF-8", "12/22/2026", "10:36:35 AM"},
        {"de-DE", "22.12.2026", "10:36:35"},
        {"de_DE@euro", "22.12.2026", "10:36:35"},
        // The C locale's forms, as on POSIX systems, also for the names Windows does not know.
        {"C", "12/22/26", "10:36:35"},
        {"POSIX", "12/22/26", "10:36:35"},
        {"C.UTF-8", "12/22/26", "10:36:35"},
        {"xx-NOWHERE", "12/22/26", "10:36:35"},
    };
    for (const Case& c : cases) {
        const CLocaleFormatter formatter(c.name);
        EXPECT_EQ(formatter.DateText(kMoment), c.date) << c.name;
        EXPECT_EQ(formatter.TimeText(kMoment), c.time) << c.name;
    }
}

TEST_F(LocaleFormatterOnWindowsTest, TextsComeInUtf8ForTheDisplay) {
    // A Bulgarian date ends with the Cyrillic "g." of "year", which Windows-1252 has not.
    const std::string date = CLocaleFormatter("bg-BG").DateText(kMoment);
    EXPECT_TRUE(IsValidUtf8(date)) << date;
    // The bytes D0 B3 are the Cyrillic letter in UTF-8.
    EXPECT_NE(date.find("\xD0\xB3."), std::string::npos) << date;
}

// Dates exist from the first second of 1601 to the last of 30827; one second outside either end
// both texts are empty, as they are at the ends of the 64-bit range. The year has two digits, so
// 1601 and 3001 both show as 01, and 30827 as 27.
TEST_F(LocaleFormatterOnWindowsTest, MomentsOutsideTheCRuntimesYearsHaveTheirDatesToo) {
    struct Case {
        std::int64_t moment;
        const char* date;
        const char* time;
    };
    // The C runtime takes the years 1970 to 3000; the system's calendar has 1601 to 30827.
    const Case cases[] = {
        {-86400 * 365, "01/01/69", "00:00:00"},
        {-11644473600, "01/01/01", "00:00:00"},
        {-11644473601, "", ""},
        {32535216000, "01/01/01", "00:00:00"},
        {253402300800 - 1, "12/31/99", "23:59:59"},
        {910670515200 - 1, "12/31/27", "23:59:59"},
        {910670515200, "", ""},
        {INT64_MIN, "", ""},
        {INT64_MAX, "", ""},
    };
    const CLocaleFormatter formatter("C");
    for (const Case& c : cases) {
        EXPECT_EQ(formatter.DateText(c.moment), c.date) << c.moment;
        EXPECT_EQ(formatter.TimeText(c.moment), c.time) << c.moment;
    }
}

// The limits apply to local time. The moment an hour before 1601 in UTC is midnight of 1 January
// 1601 one hour further east, so it still has a date.
TEST_F(LocaleFormatterOnWindowsTest, LocalTimeFollowsTzAcrossTheYears) {
    const CScopedTimeZone cet("CET-1");
    const CLocaleFormatter formatter("C");
    EXPECT_EQ(formatter.DateText(-3600), "01/01/70");
    EXPECT_EQ(formatter.TimeText(-3600), "00:00:00");
    EXPECT_EQ(formatter.DateText(-11644473600 - 3600), "01/01/01");
    EXPECT_EQ(formatter.TimeText(32535216000 - 1), "00:59:59");
}

TEST_F(LocaleFormatterOnWindowsTest, TheEmptyNameTakesTheEnvironmentsLocaleElseTheUsers) {
    using Variable = std::optional<std::string>;
    struct Case {
        Variable all;
        Variable time;
        Variable lang;
        std::string date;
    };
    // LC_ALL goes before LC_TIME, and that before LANG. An empty value counts like an unset one,
    // as the third case shows. A name that is set but unknown gives the C forms and does not lead
    // on to the user's locale.
    const std::vector<Case> cases = {
        {"C", "de_DE.UTF-8", "de-DE", "12/22/26"},
        {std::nullopt, "de_DE.UTF-8", "en_US", "22.12.2026"},
        {"", "", "en_US.UTF-8", "12/22/2026"},
        {std::nullopt, std::nullopt, "xx_NOWHERE", "12/22/26"},
    };
    for (const Case& c : cases) {
        const CScopedEnvironment all("LC_ALL", c.all);
        const CScopedEnvironment time("LC_TIME", c.time);
        const CScopedEnvironment lang("LANG", c.lang);
        EXPECT_EQ(CLocaleFormatter().DateText(kMoment), c.date) << c.date;
    }

    const CScopedEnvironment all("LC_ALL", std::nullopt);
    const CScopedEnvironment time("LC_TIME", std::nullopt);
    const CScopedEnvironment lang("LANG", std::nullopt);
    std::wstring user(LOCALE_NAME_MAX_LENGTH, L'\0');
    // The length returned counts the terminating null, which must not become part of the name:
    // "en-US" is reported as 6 and cut to 5.
    user.resize(
        static_cast<std::size_t>(::GetUserDefaultLocaleName(user.data(), LOCALE_NAME_MAX_LENGTH)) -
        1);
    const CLocaleFormatter formatter;
    // Two empty texts would also compare equal below, so the texts are first required to hold
    // something.
    EXPECT_FALSE(formatter.DateText(kMoment).empty());
    EXPECT_FALSE(formatter.TimeText(kMoment).empty());
    const CLocaleFormatter usersLocale(AnsiFromWide(user));
    EXPECT_EQ(formatter.DateText(kMoment), usersLocale.DateText(kMoment));
    EXPECT_EQ(formatter.TimeText(kMoment), usersLocale.TimeText(kMoment));
}

}  // namespace
