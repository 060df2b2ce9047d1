#pragma once

#include <string_view>

/// Whether the C runtime of Windows can read `tz` as a value of TZ: a name of three letters or
/// more, then the hours west of UTC ("EST5", "CET-1", "IST-5:30"), then maybe the name of the
/// summer time ("EST5EDT", a POSIX rule after it being passed over); or "UTC" or "GMT" alone. An
/// IANA name ("America/New_York") is none: the runtime would take it for UTC, where the system's
/// time zone is what was meant.
bool IsRuntimeTimeZone(std::string_view tz);
