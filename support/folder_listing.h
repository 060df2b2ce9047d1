#pragma once

#include <functional>
#include <string>
#include <string_view>

// The platform's part of the folder search (folder_search_*.cpp), for folder_search.cpp only.

/// What a folder's listing tells of the kind of one of its entries, without a look at the entry.
enum class ListedKind {
    kFolder,   ///< a folder that is no link (nor junction)
    kLink,     ///< a symbolic link, a junction or another reparse point
    kUnknown,  ///< an entry whose kind the listing does not tell (some file systems)
    kOther,    ///< anything else: a file, a FIFO, a socket, a device
};

/// Calls `visit` with the name of each entry of `folder`, "." and ".." excepted, in the order
/// the system lists them, and its kind as the listing tells it; never for a folder that cannot
/// be read.
void ListFolder(const std::string& folder,
                const std::function<void(std::string_view name, ListedKind kind)>& visit);
