#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/list_files.h"
#include "support/folder_watch.h"

class CFolderHandle;

/// The pages of a listing of the folder that are to get rows of their own.
struct NewPages {
    /// The listing, as CFolderPages keeps it.
    std::string listing;
    /// Those of its pages whose names are not among the names seen, as SearchFolder orders
    /// them.
    std::vector<std::string> pages;
    /// Their flags, when worked out with those of the rows.
    std::optional<ListedFlags> flags;
    /// Whether some entry of the listing may be a link.
    bool maybeLinks = false;
};

/// What the refresh knows of the project folder's entries: its last listing of the pages, and
/// the watch that reports the folder's changes.
class CFolderPages {
public:
    /// Whether a name of the folder's listing is one of the names seen in this refresh.
    using SeenName = std::function<bool(std::string_view name)>;

    /// Whether the rows' names are those that the last listing was checked against, with the
    /// pages it added.
    enum class RowNames { kChanged, kAsListedLast };

    /// Lists the pages of `folder`, held open as `handle`, taking those whose names were not
    /// seen before.
    NewPages ListNew(const std::string& folder, const CFolderHandle& handle,
                     const SeenName& seenBefore, RowNames rowNames) const;
    /// Those of `entries` that are new pages, ordered as SearchFolder orders them.
    static NewPages NewAmong(const std::vector<std::string>& entries, const CFolderHandle& handle,
                             const SeenName& seenBefore);
    /// Keeps the listing of `found` as the last one.
    void KeepListing(NewPages& found);
    /// The last listing no longer lists the folder as it is.
    void ForgetListing() { lastListing_.clear(); }
    /// Whether the last listing had an entry that may be a link.
    bool ListingHasLinks() const { return listingHasLinks_; }
    /// The new pages of this refresh, listed before its row pass; none when not listed then.
    std::optional<NewPages>& PreListed() { return preListed_; }

    /// Watches `folder` from now on, for the refreshes after this one, which looks at
    /// everything; with `watching` false, or without a folder, watches nothing.
    void WatchFromNow(const std::string& folder, bool watching);
    /// Watches nothing any more.
    void StopWatching();
    /// Whether the watch stands, since the start of the last refresh that looked at everything.
    bool WatchStands() const { return watchStands_; }
    /// The changes that the watch reported since it was last asked into `changes`; false, and
    /// the watch no longer stands, when it may have missed some.
    bool TakeChanges(std::vector<CFolderWatch::Change>& changes);

private:
    /// The last listing of the project folder's pages, each name followed by a NUL and
    /// whether a row has the name once the refresh ends.
    std::string lastListing_;
    std::optional<NewPages> preListed_;
    bool listingHasLinks_ = false;
    CFolderWatch watch_;
    bool watchStands_ = false;
};
