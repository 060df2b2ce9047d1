#pragma once

#include "project/checked_project.h"
#include "project/project_check.h"

/// Compares the header of `project` with the help IDs its resource header gives, section by
/// section as sets of (help ID, value), and hands `sink` a stale-header error for each one
/// that the header lacks or gives another value, an extra-header warning for each one it has
/// over, or, with no resource header, one no-resource note. A header made from the resource
/// header in memory, and one that does not hold the five sections, is not compared.
void CheckHeaderFreshness(const CheckedProject& project, const FindingSink& sink);
