#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "project/project_entries.h"
#include "support/disk_spelling.h"

/// How a name of the project stands on disk; `name` is relative to the project folder.
using DiskLookup = std::function<DiskSpelling(std::string_view name)>;

/// The pages that a project's alias lines give its help IDs.
struct PageAliases {
    /// The help ID with its letters folded, as the help compilers compare help IDs, to the
    /// target of its first alias line.
    std::unordered_map<std::string, std::string> targets;
    /// The project's own compiled file ("App.chm"), by whose name an alias target may be
    /// prefixed.
    std::string compiledFile;
};

/// The aliases of `entries`: the first alias line of each help ID counts.
PageAliases PageAliasesOf(ProjectEntries entries);

/// Gives the aliases of the project; asked at most once a page, so a caller can read the
/// project file on the first call only.
using AliasesSource = std::function<const PageAliases&()>;

/// The page of the help ID `helpId`, the one notion of it that the grid, HTML Edit and `check`
/// share: the page named after the help ID (PageFileName) when that is on disk, else the page
/// its alias names when that is on disk (in the folder or a sub-folder, as AliasPage gives it),
/// as the alias spells it; empty when neither is there. `aliases` is asked only when the page
/// named after the help ID is not there.
std::string HelpIdPage(const std::string& helpId, const DiskLookup& disk,
                       const AliasesSource& aliases);
