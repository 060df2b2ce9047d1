/*
 * Runs a table of TZ strings through IsRuntimeTimeZone and checks which it takes; a failure prints
 * the string at fault.
 */
#include "support/runtime_time_zone.h"

#include <gtest/gtest.h>

namespace {

TEST(IsRuntimeTimeZone, TakesTheRuntimesFormAndNoIanaName) {
    struct Case {
        const char* tz;
        bool readable;
    };
    // EST is refused for want of an offset, while UTC and GMT pass without one.
    const Case cases[] = {
        {"UTC", true},
        {"GMT", true},
        {"UTC0", true},
        {"EST5EDT", true},
        {"PST8PDT", true},
        {"CET-1CEST", true},
        {"IST-5:30", true},
        {"NPT-5:45:00", true},
        {"ABC+12", true},
        {"America/New_York", false},
        {"Europe/Berlin", false},
        {":America/New_York", false},
        {"EST", false},
        {"ES5", false},
        {"EST123", false},
        {"EST5ED", false},
        {"EST5EDT,M3.2.0,M11.1.0", true},
        {"EST5,M3.2.0", false},
        {"EST5:", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsRuntimeTimeZone(c.tz), c.readable) << c.tz;
    }
}

}  // namespace
