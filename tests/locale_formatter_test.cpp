/*
 * Checks the short date and time texts of CLocaleFormatter against tables of moments, given as
 * seconds since the start of 1970 in UTC. Each case builds a formatter from a locale name and
 * compares DateText and TimeText with fixed texts, under UTC or a zone set for that case. A moment
 * too far out for the calendar is expected to give two empty texts.
 */
#include "support/locale_formatter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/scoped_time_zone.h"
#include "tests/utc_zone_fixture.h"

// Run against the back end each platform builds. Windows has no C locale but writes its forms,
// so these cases expect the same texts on either.

namespace {

constexpr std::int64_t kMoment = 1797935795;  // 22 December 2026, 10:36:35 UTC

using LocaleFormatterTest = UtcZoneTest;

struct Moment {
    std::int64_t moment;
    const char* date;
    const char* time;
};

// -11644473600 is the start of 1601 and 32535216000 the start of 3001. With two-digit years both
// read 01/01/01, so the moment goes into the failure message to tell the rows apart.
TEST_F(LocaleFormatterTest, ShortDateAndTimeWithSecondsOfTheLocale) {
    // The far years because Windows' C runtime takes 1970 to 3000 only, and its calendar 1601 to
    // 30827.
    const Moment moments[] = {
        {0, "01/01/70", "00:00:00"},
        {kMoment, "12/22/26", "10:36:35"},
        {-1, "12/31/69", "23:59:59"},
        {-86400 * 365, "01/01/69", "00:00:00"},
        {-11644473600, "01/01/01", "00:00:00"},
        {32535216000, "01/01/01", "00:00:00"},
        {253402300800 - 1, "12/31/99", "23:59:59"},
        {910670515200 - 1, "12/31/27", "23:59:59"},
        {INT64_MIN, "", ""},
        {INT64_MAX, "", ""},
    };
    const CLocaleFormatter formatter("C");
    for (const Moment& m : moments) {
        EXPECT_EQ(formatter.DateText(m.moment), m.date) << m.moment;
        EXPECT_EQ(formatter.TimeText(m.moment), m.time) << m.moment;
    }
}

TEST_F(LocaleFormatterTest, TheCLocalesOtherNamesAndUnknownLocalesGiveItsTexts) {
    const Moment moments[] = {
        {0, "01/01/70", "00:00:00"},
        {kMoment, "12/22/26", "10:36:35"},
    };
    for (const char* name : {"POSIX", "C.UTF-8", "xx-NOWHERE", "xx_NOWHERE.none"}) {
        const CLocaleFormatter formatter(name);
        for (const Moment& m : moments) {
            EXPECT_EQ(formatter.DateText(m.moment), m.date) << name << ' ' << m.moment;
            EXPECT_EQ(formatter.TimeText(m.moment), m.time) << name << ' ' << m.moment;
        }
    }
}

TEST_F(LocaleFormatterTest, LocalTimeFollowsTheTimeZone) {
    // A POSIX zone text counts hours west of Greenwich, so CET-1 is one hour ahead of UTC and
    // moment 0 reads 01:00:00. The moment -11644473600 - 3600 is still in 1600 by UTC but in 1601
    // by local time, and must have texts.
    const CScopedTimeZone cet("CET-1");
    const Moment moments[] = {
        {0, "01/01/70", "01:00:00"},
        {-3600, "01/01/70", "00:00:00"},
        {-11644473600 - 3600, "01/01/01", "00:00:00"},
        {32535216000 - 1, "01/01/01", "00:59:59"},
    };
    const CLocaleFormatter formatter("C");
    for (const Moment& m : moments) {
        EXPECT_EQ(formatter.DateText(m.moment), m.date) << m.moment;
        EXPECT_EQ(formatter.TimeText(m.moment), m.time) << m.moment;
    }
}

}  // namespace
