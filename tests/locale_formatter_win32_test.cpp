/*
 * Checks CLocaleFormatter on Windows: the forms of locale name it takes, UTF-8 output, the time
 * zone, the limits of the calendar and the locale chosen for an empty name. Expected texts are
 * fixed except where they depend on the machine; there they are compared with a second text, taken
 * with TZ unset or from the user's own locale name. After each change of TZ the test calls _tzset,
 * because the C runtime keeps the zone it last read.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/display_text.h"
#include "support/locale_formatter.h"
#include "support/wide_text_win32.h"
#include "tests/scoped_environment.h"
#include "tests/utc_zone_fixture.h"

namespace {

constexpr std::int64_t kMoment = 1797935795;  // 22 December 2026, 10:36:35 UTC

using LocaleFormatterOnWindowsTest = UtcZoneTest;

// The codeset and the modifier of a POSIX name must not alter the texts: de_DE@euro reads the same
// as de-DE.
TEST_F(LocaleFormatterOnWindowsTest, LocalesNamedTheWindowsOrThePosixWay) {
    struct Case {
        std::string name;
        std::string date;
        std::string time;
    };
    const std::vector<Case> cases = {
        {"en-US", "12/22/2026", "10:36:35 AM"},
        {"en_US.UTF-8", "12/22/2026", "10:36:35 AM"},
        {"de-DE", "22.12.2026", "10:36:35"},
        {"de_DE@euro", "22.12.2026", "10:36:35"},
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
    EXPECT_NE(date.find("\xD0\xB3."), std::string::npos) << date;
}

// One formatter serves all three zones, so TimeText has to go by the zone in force at the call,
// not at construction. The text with TZ unset is taken first because the last block is measured
// against it.
TEST_F(LocaleFormatterOnWindowsTest, ATimeZoneTheRuntimeCannotReadGivesWayToTheSystems) {
    const CLocaleFormatter formatter("de-DE");
    std::string systems;
    {
        const CScopedEnvironment tz("TZ", std::nullopt);
        ::_tzset();
        systems = formatter.TimeText(kMoment);
    }
    {
        // In December this zone is on standard time, five hours behind UTC, so 10:36:35 becomes
        // 05:36:35.
        const CScopedEnvironment tz("TZ", "EST5EDT");
        ::_tzset();
        EXPECT_EQ(formatter.TimeText(kMoment), "05:36:35") << "a TZ of the runtime's counts";
    }
    {
        const CScopedEnvironment tz("TZ", "America/New_York");
        ::_tzset();
        EXPECT_EQ(formatter.TimeText(kMoment), systems);
        EXPECT_EQ(std::getenv("TZ"), nullptr) << "the name is dropped";
    }
    ::_tzset();
}

TEST_F(LocaleFormatterOnWindowsTest, MomentsOutsideTheSystemsCalendarHaveNoTexts) {
    // SYSTEMTIME's calendar has the years 1601 to 30827; POSIX systems have dates beyond them.
    const CLocaleFormatter formatter("C");
    // The last second before 1601 and the first second of 30828, each one step beyond the
    // calendar.
    for (const std::int64_t moment : {std::int64_t{-11644473600 - 1}, std::int64_t{910670515200}}) {
        EXPECT_EQ(formatter.DateText(moment), "") << moment;
        EXPECT_EQ(formatter.TimeText(moment), "") << moment;
    }
}

TEST_F(LocaleFormatterOnWindowsTest, TheEmptyNameTakesTheEnvironmentsLocaleElseTheUsers) {
    using Variable = std::optional<std::string>;
    struct Case {
        // nullopt leaves a variable unset and "" sets it to nothing; both are passed over for the
        // next one, in the order LC_ALL, LC_TIME, LANG. A name that is unknown still counts as
        // chosen and gives the C texts, not the user's.
        Variable all;
        Variable time;
        Variable lang;
        std::string date;
    };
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
    // The count returned includes the closing null, which must not become part of the name.
    user.resize(
        static_cast<std::size_t>(::GetUserDefaultLocaleName(user.data(), LOCALE_NAME_MAX_LENGTH)) -
        1);
    const CLocaleFormatter formatter;
    // Checked before the comparison, since two empty texts would also be equal.
    EXPECT_FALSE(formatter.DateText(kMoment).empty());
    EXPECT_FALSE(formatter.TimeText(kMoment).empty());
    const CLocaleFormatter usersLocale(Utf8FromWide(user));
    EXPECT_EQ(formatter.DateText(kMoment), usersLocale.DateText(kMoment));
    EXPECT_EQ(formatter.TimeText(kMoment), usersLocale.TimeText(kMoment));
}

}  // namespace
