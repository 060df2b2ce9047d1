#pragma once

#include <functional>
#include <string>
#include <string_view>

// The platform's part of the folder search (folder_search_*.cpp), for folder_search.cpp only.

/// Calls `visit` with the name of each entry of `folder`, "." and ".." excepted, in the order
/// the system lists them, and whether the entry may be a symbolic link (as FolderEntryFilter
/// has it); never for a folder that cannot be read.
void ListFolder(const std::string& folder,
                const std::function<void(std::string_view name, bool maybeLink)>& visit);
