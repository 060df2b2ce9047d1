/*
 * Checks the date and time texts that CLocaleFormatter makes from seconds since 1970, under fixed
 * time zones.
 */
#include "support/locale_formatter.h"

#include <gtest/gtest.h>

#include "tests/scoped_time_zone.h"
#include "tests/utc_zone_fixture.h"

namespace {

using LocaleFormatterTest = UtcZoneTest;

TEST_F(LocaleFormatterTest, ShortDateAndTimeWithSecondsOfTheLocale) {
    struct Case {
        std::int64_t moment;
        const char* date;
        const char* time;
    };
    // Moment -1 is the last second of 1969, so negative moments must count backwards, not fail.
    const Case cases[] = {
        {0, "01/01/70", "00:00:00"},
        {1797935795, "12/22/26", "10:36:35"},
        {-1, "12/31/69", "23:59:59"},
    };
    const CLocaleFormatter formatter("C");
    for (const Case& c : cases) {
        EXPECT_EQ(formatter.DateText(c.moment), c.date) << c.moment;
        EXPECT_EQ(formatter.TimeText(c.moment), c.time) << c.moment;
    }
}

TEST_F(LocaleFormatterTest, UnknownLocaleFallsBackToC) {
    const CLocaleFormatter formatter("xx_NOWHERE.none");
    EXPECT_EQ(formatter.DateText(0), "01/01/70");
}

TEST_F(LocaleFormatterTest, LocalTimeFollowsTheTimeZone) {
    // POSIX zone strings count westwards as positive, so "CET-1" is one hour ahead of UTC.
    const CScopedTimeZone cet("CET-1");
    EXPECT_EQ(CLocaleFormatter("C").TimeText(0), "01:00:00");
}

}  // namespace
