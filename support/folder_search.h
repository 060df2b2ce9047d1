#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Whether `name` matches `wildcard`, where '*' stands for any run of characters and '?' for
/// any one. Letters match without regard to case (ASCII), as the Windows folder search does.
bool MatchesWildcard(std::string_view name, std::string_view wildcard);

/// Puts `names` in the order of the listing of an NTFS folder, which SearchFolder gives: by
/// name without regard to case, then byte by byte.
void SortAsListed(std::vector<std::string>& names);

/// The names (without folder) of the entries of `folder` that match `wildcard`: files,
/// sub-folders and links alike, "." and ".." excepted. Ordered by name without regard to case,
/// then byte by byte, like the listing of an NTFS folder. An unreadable folder gives none.
std::vector<std::string> SearchFolder(const std::string& folder, std::string_view wildcard);

/// Decides on one entry of a folder search: `name` without folder, and whether the entry may
/// be a symbolic link (the listing says so, or does not tell the kind of the entry). An entry
/// that is surely no link is there for a look-up of its name, unless it goes meanwhile.
using FolderEntryFilter = std::function<bool(std::string_view name, bool maybeLink)>;

/// Those of SearchFolder's names for which `keep` returns true, in the same order: a refresh
/// that looks for a few new pages among thousands it knows copies and sorts only the new ones.
/// `keep` sees every matching entry, in the order in which the system lists them.
std::vector<std::string> SearchFolder(const std::string& folder, std::string_view wildcard,
                                      const FolderEntryFilter& keep);

/// Whether the file system finds a name whatever its letter case, as Windows does; Linux takes
/// names as they are spelt.
bool FileSystemIgnoresCase();
