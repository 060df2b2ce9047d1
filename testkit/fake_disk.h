#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/disk_spelling.h"

/// A disk that holds `names` (with '/' between their parts) and looks names up as the real one
/// does: '\' and '/' alike, exactly, else the first that equals the name ignoring letter case.
std::function<DiskSpelling(std::string_view name)> FakeDisk(std::vector<std::string> names);
