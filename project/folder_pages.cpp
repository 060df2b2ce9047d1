// The project folder's pages as the refresh lists them, and the watch that tells which pages a
// refresh need look at when the system reported every change of the folder since the last one.

#include "project/folder_pages.h"

#include "project/page_name.h"
#include "support/file_status.h"
#include "support/folder_search.h"

NewPages CFolderPages::ListNew(const std::string& folder, const CFolderHandle& handle,
                               const SeenName& seenBefore, RowNames rowNames) const {
    // While the rows stay as they were, a listing in the same order as the last is checked
    // against that byte after byte, which reads memory in order, rather than by a look-up of
    // each name, which does not.
    std::size_t at = rowNames == RowNames::kAsListedLast ? 0 : std::string::npos;
    const auto seen = [&](std::string_view entry) {
        const std::size_t end = at + entry.size();
        if (at != std::string::npos && end + 2 <= lastListing_.size() &&
            lastListing_.compare(at, entry.size(), entry) == 0 && lastListing_[end] == '\0') {
            at = end + 2;
            return lastListing_[end + 1] == '1';
        }
        at = std::string::npos;
        return seenBefore(entry);
    };
    NewPages found;
    found.listing.reserve(lastListing_.size());
    found.pages = SearchFolder(folder, kPagePattern, [&](std::string_view entry, bool maybeLink) {
        // A link that leads nowhere (dangling, or a loop) is listed but names no file: its
        // row would lose the name at the next refresh and get it back with a new row at the
        // one after, one more row every other refresh for as long as the tool runs. Any
        // other entry is there for its row.
        found.maybeLinks = found.maybeLinks || maybeLink;
        const bool known = seen(entry);
        FileStatus status;
        const bool added = !known && (!maybeLink || handle.QueryStatus(std::string(entry), status));
        found.listing.append(entry);
        found.listing += '\0';
        found.listing += known || added ? '1' : '0';
        return added;
    });
    return found;
}

NewPages CFolderPages::NewAmong(const std::vector<std::string>& entries,
                                const CFolderHandle& handle, const SeenName& seenBefore) {
    NewPages found;
    for (const std::string& name : entries) {
        // A name made and removed again since the last refresh is not listed.
        FileStatus status;
        if (!seenBefore(name) && handle.QueryStatus(name, status)) {
            found.pages.push_back(name);
        }
    }
    SortAsListed(found.pages);
    return found;
}

void CFolderPages::KeepListing(NewPages& found) {
    lastListing_ = std::move(found.listing);
    listingHasLinks_ = found.maybeLinks;
}

void CFolderPages::WatchFromNow(const std::string& folder, bool watching) {
    if (!watching || folder.empty()) {
        StopWatching();
        return;
    }
    // What was reported until now this refresh sees for itself.
    std::vector<CFolderWatch::Change> seenNow;
    if (!watchStands_ || watch_.Folders() != std::vector<std::string>{folder} ||
        !watch_.Take(seenNow)) {
        watch_.Clear();
        watchStands_ = watch_.Add(folder);
    }
}

void CFolderPages::StopWatching() {
    watch_.Clear();
    watchStands_ = false;
}

bool CFolderPages::TakeChanges(std::vector<CFolderWatch::Change>& changes) {
    if (!watchStands_) {
        return false;
    }
    if (!watch_.Take(changes)) {
        watchStands_ = false;
        return false;
    }
    return true;
}
