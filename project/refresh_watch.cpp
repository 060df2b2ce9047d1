// The watch of the project folder: which pages a refresh need look at when the system reported
// every change of the folder since the last one.

#include <algorithm>
#include <string_view>
#include <vector>

#include "project/help_project.h"
#include "project/page_name.h"
#include "support/folder_search.h"
#include "support/folder_watch.h"

namespace {

/// `names` sorted, each once.
void SortUnique(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
}

}  // namespace

void CHelpProject::SetWatching(bool watching) {
    watching_ = watching;
    if (!watching) {
        watch_.Clear();
        watchStands_ = false;
    }
}

bool CHelpProject::TakeWatchedChanges(WatchedChanges& changes) {
    ForgetReports();
    if (!watchStands_) {
        return false;
    }
    std::vector<CFolderWatch::Change> reported;
    if (!watch_.Take(reported)) {
        watchStands_ = false;
        return false;
    }
    // What CanTrustWatch asks is as the last refresh that looked at everything left it, while
    // each refresh since left every row showing its facts: such a refresh reads no list file,
    // and lists the folder only after a message, which leaves no facts shown.
    if (shownFacts_ != CurrentShownFacts() || !CanTrustWatch()) {
        return false;
    }
    for (const CFolderWatch::Change& change : reported) {
        // Any other file may be the project file or the contents file, or a file that makes a
        // row's page or a link of the folder come or go.
        if (change.folder != 0 || !MatchesWildcard(change.name, kPagePattern)) {
            return false;
        }
        MarkReported(change.name);
        if (change.madeOrRemoved) {
            changes.entries.push_back(change.name);
        }
    }
    SortUnique(changes.entries);
    // A page made as a link may lead out of the folder, where its changes go unreported.
    const CFolderHandle folder(projectFolder_);
    return std::none_of(changes.entries.begin(), changes.entries.end(),
                        [&folder](const std::string& name) { return folder.MayBeLink(name); });
}

void CHelpProject::WatchFromNow() {
    if (!watching_ || projectFolder_.empty()) {
        watch_.Clear();
        watchStands_ = false;
        return;
    }
    // What was reported until now this refresh sees for itself.
    std::vector<CFolderWatch::Change> seenNow;
    if (!watchStands_ || watch_.Folders() != std::vector<std::string>{projectFolder_} ||
        !watch_.Take(seenNow)) {
        watch_.Clear();
        watchStands_ = watch_.Add(projectFolder_);
    }
}

bool CHelpProject::ListFileIsWatched(const std::string& path) const {
    if (path.empty()) {
        return true;
    }
    if (path.compare(0, projectFolder_.size(), projectFolder_) != 0) {
        return false;
    }
    const std::string_view name = std::string_view(path).substr(projectFolder_.size());
    return IsFolderEntryName(name) && !MatchesWildcard(name, kPagePattern);
}

bool CHelpProject::ContentsOptionIsPlain(const std::string& option) {
    return option.empty() || (IsFolderEntryName(option) && !MatchesWildcard(option, kPagePattern));
}

bool CHelpProject::CanTrustWatch() const {
    // The files named after the project are made under those names when they are missing.
    return watching_ && watchStands_ && listFilesAsWatched_ && !listingHasLinks_ &&
           !MatchesWildcard(projectName_ + ".hhp", kPagePattern) &&
           !MatchesWildcard(projectName_ + ".hhc", kPagePattern);
}

bool CHelpProject::IsQuiet(const PageFacts& facts) {
    // A page read just after a change, or whose read failed, is read again at every refresh.
    return facts.cellsCurrent && facts.watched && !facts.reported;
}

void CHelpProject::MarkReported(std::string_view name) {
    if (knownSlots_.empty()) {
        return;
    }
    for (std::size_t slot = KnownSlotOf(name, FirstKnownSlot(name)); knownSlots_[slot] != 0;
         slot = KnownSlotOf(name, (slot + 1) & (knownSlots_.size() - 1))) {
        rowFacts_[knownSlots_[slot]].reported = true;
        reportsMarked_ = true;
    }
}

void CHelpProject::ForgetReports() {
    if (reportsMarked_) {
        for (PageFacts& facts : rowFacts_) {
            facts.reported = false;
        }
        reportsMarked_ = false;
    }
}

CHelpProject::ShownFacts CHelpProject::CurrentShownFacts() const {
    return ShownFacts{rows_.ChangeCount(), contentsNames_.Generation(), projectNames_.Generation()};
}

CHelpProject::NewPages CHelpProject::NewPagesAmong(const NameList& entries,
                                                   const SeenName& seenBefore,
                                                   const CFolderHandle& folder) const {
    NewPages found;
    for (const std::string& name : entries) {
        // A name made and removed again since the last refresh is not listed.
        FileStatus status;
        if (!seenBefore(name) && folder.QueryStatus(name, status)) {
            found.pages.push_back(name);
        }
    }
    SortAsListed(found.pages);
    return found;
}
