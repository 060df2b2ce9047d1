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

/// The files below the sub-folders of `folder` (ending with a separator), at any depth, whose
/// names match `wildcard`, each as its path relative to `folder` with '/' between the parts, as
/// the disk spells it. A file is any entry but a folder; a link counts as what it leads to, and
/// one that leads nowhere as nothing. A sub-folder that is a link or a junction is not entered,
/// as it may lead out of `folder` or back into it, and no folder is entered twice (one mounted
/// inside itself). A folder's files come before those of its sub-folders, each in SearchFolder's
/// order. A folder that cannot be read gives none.
std::vector<std::string> SearchSubFolderFiles(const std::string& folder, std::string_view wildcard);

/// Whether the file system finds a name whatever its letter case, as Windows does; Linux takes
/// names as they are spelt.
bool FileSystemIgnoresCase();
