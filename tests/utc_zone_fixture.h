#pragma once

#include <gtest/gtest.h>

#include "tests/scoped_time_zone.h"

/// A test in the time zone UTC, so that the moments it formats give the same dates and times on
/// any machine.
class UtcZoneTest : public ::testing::Test {
protected:
    const CScopedTimeZone zone{"UTC"};
};
