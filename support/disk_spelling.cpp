#include "support/disk_spelling.h"

#include <algorithm>
#include <vector>

#include "support/file_status.h"
#include "support/folder_search.h"
#include "support/path.h"
#include "support/text.h"

namespace {

/// The parts of `name` between separators; empty parts (doubled separators) and "." are dropped.
std::vector<std::string> PartsOf(std::string_view name) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : name) {
        if (c == '\\' || c == '/') {
            // ".." is kept as an ordinary part: "a//./../b" gives "a", "..", "b".
            if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty() && part != ".") {
        parts.push_back(part);
    }
    return parts;
}

}  // namespace

const CDiskSpeller::Listing& CDiskSpeller::ListingOf(const std::string& folder) {
    auto listing = listings_.find(folder);
    if (listing == listings_.end()) {
        listing = listings_.emplace(folder, Listing()).first;
        Listing& entries = listing->second;
        const bool ignoresCase = FileSystemIgnoresCase();
        // The names are taken as the system lists them, none kept by the search, which would
        // sort them all: of names that differ in letter case only, the one that comes first in
        // the listing's order wins, as on Windows, and among such names that is the order of
        // their bytes.
        SearchFolder(folder, "*", [&](std::string_view name, bool) {
            const auto [first, isNew] =
                entries.byFoldedName.try_emplace(FoldedText(std::string(name)), name);
            if (!isNew && name < first->second) {
                first->second = name;
            }
            if (ignoresCase) {
                entries.names.emplace(name);
            }
            return false;
        });
    }
    return listing->second;
}

const std::string& CDiskSpeller::CaseOnlyMatch(const std::string& folder, const std::string& part) {
    static const std::string kNone;
    const Listing& listing = ListingOf(folder);
    const auto match = listing.byFoldedName.find(FoldedText(part));
    return match == listing.byFoldedName.end() ? kNone : match->second;
}

bool ExistsIgnoringCase(const std::string& path) {
    const PathParts parts = SplitPath(path);
    // A new speller for each call reads the disk afresh. Letter case is ignored in the last part
    // only, as the folder is handed over as it stands.
    CDiskSpeller disk(parts.drive + parts.directory);
    return disk.Find(parts.name + parts.extension).state != DiskSpelling::State::kAbsent;
}

std::string CDiskSpeller::SpellingOf(std::string_view name) {
    DiskSpelling spelling = Find(name);
    if (spelling.state != DiskSpelling::State::kCaseOnly) {
        return std::string(name);
    }
    if (name.find('\\') != std::string_view::npos) {
        // One '\' in the name turns every separator: "Img\a/B.png" can come back as "img\a\b.png".
        std::replace(spelling.onDisk.begin(), spelling.onDisk.end(), '/', '\\');
    }
    return std::move(spelling.onDisk);
}

DiskSpelling CDiskSpeller::Find(std::string_view name) {
    DiskSpelling spelling;
    // A drive ("C:", Windows only) starts the name at that drive's root.
    const std::string drive = SplitPath(std::string(name)).drive;
    const std::vector<std::string> parts = PartsOf(name.substr(drive.size()));
    if (parts.empty()) {
        return spelling;
    }
    const bool fromRoot = !drive.empty() || name.front() == '\\' || name.front() == '/';
    std::string base = fromRoot ? drive + kPathSeparator : folder_;
    std::string onDisk = drive;
    bool exact = true;
    for (const std::string& part : parts) {
        std::string found = part;
        if (!FileExists(base + part)) {
            found = CaseOnlyMatch(base, part);
            if (found.empty()) {
                return spelling;
            }
            exact = false;
        } else if (FileSystemIgnoresCase()) {
            // The system found the name whatever its letter case: the listing tells whether
            // the disk spells it so. A name spelt exactly as one of the entries is that entry,
            // whichever of its case twins the listing gives first.
            const std::string& listed = CaseOnlyMatch(base, part);
            if (!listed.empty() && listed != part && ListingOf(base).names.count(part) == 0) {
                found = listed;
                exact = false;
            }
        }
        base += found + kPathSeparator;
        onDisk += (onDisk.empty() && !fromRoot ? "" : "/") + found;
    }
    spelling.state = exact ? DiskSpelling::State::kExact : DiskSpelling::State::kCaseOnly;
    spelling.onDisk = std::move(onDisk);
    base.pop_back();
    spelling.path = std::move(base);
    return spelling;
}
