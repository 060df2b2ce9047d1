#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Whether `name` matches `wildcard`, where '*' stands for any run of characters and '?' for
/// any one. Letters match without regard to case (ASCII), as the Windows folder search does.
bool MatchesWildcard(std::string_view name, std::string_view wildcard);

/// The names (without folder) of the entries of `folder` that match `wildcard`: files,
/// sub-folders and links alike, "." and ".." excepted. Ordered by name without regard to case,
/// then byte by byte, like the listing of an NTFS folder. An unreadable folder gives none.
std::vector<std::string> SearchFolder(const std::string& folder, std::string_view wildcard);
