#pragma once

#include <time.h>

#include <optional>
#include <string>

#include "tests/scoped_environment.h"

/// Sets the time zone TZ for one test and has the C library take it up, then and again when
/// the old one is put back.
class CScopedTimeZone {
public:
    explicit CScopedTimeZone(const std::string& zone) : zone_(std::in_place, "TZ", zone) {
        ::tzset();
    }
    ~CScopedTimeZone() {
        zone_.reset();
        ::tzset();
    }
    CScopedTimeZone(const CScopedTimeZone&) = delete;
    CScopedTimeZone& operator=(const CScopedTimeZone&) = delete;

private:
    std::optional<CScopedEnvironment> zone_;
};
