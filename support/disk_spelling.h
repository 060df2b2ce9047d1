#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

/// How a name that a project file gives stands on disk.
struct DiskSpelling {
    enum class State {
        kAbsent,    ///< nothing of that name, not even when letter case is ignored
        kExact,     ///< a file or folder of exactly that name
        kCaseOnly,  ///< only a name that differs in letter case: Windows finds it, Linux does not
    };
    State state = State::kAbsent;
    /// Unless kAbsent, the name as the disk spells it, with '/' between its parts.
    std::string onDisk;
    /// Unless kAbsent, the full path of what was found.
    std::string path;
};

/// Whether there is a file or folder at `path`, or one in the same folder whose name differs
/// from it only in letter case, which Windows takes for the same file.
bool ExistsIgnoringCase(const std::string& path);

/// Looks up names relative to one folder as project files write them. Each folder's listing
/// is read once, on the first name that is not there exactly (on the first name at all where the
/// file system ignores letter case), so that a check of thousands of missing pages reads the
/// folder once; names looked up later do not see later changes.
class CDiskSpeller {
public:
    /// `folder` ends with a separator.
    explicit CDiskSpeller(std::string folder) : folder_(std::move(folder)) {}

    /// Looks up `name`: '\' and '/' both separate its parts, and one that starts with a
    /// separator (or, on Windows, a drive) is taken from the root. Each part that is not there
    /// exactly is matched without regard to letter case (ASCII), taking the first match in the
    /// order of the folder's listing.
    DiskSpelling Find(std::string_view name);

    /// `name` as the disk spells it, with the separators `name` has ('/' unless it has '\');
    /// `name` itself when it is there exactly or not at all.
    std::string SpellingOf(std::string_view name);

    /// The folder that names are looked up in, ending with a separator.
    const std::string& Folder() const { return folder_; }

private:
    /// The names of one folder's entries.
    struct Listing {
        /// The first entry for each name with its letters folded to upper case.
        std::unordered_map<std::string, std::string> byFoldedName;
        /// Every name, where the file system ignores letter case (where it does not, a name
        /// that is there exactly is found without the listing).
        std::unordered_set<std::string> names;
    };
    /// The listing of `folder` (ending with a separator), read on the first call for it.
    const Listing& ListingOf(const std::string& folder);
    /// The entry of `folder` whose name equals `part` when letter case is ignored; empty when
    /// there is none.
    const std::string& CaseOnlyMatch(const std::string& folder, const std::string& part);

    std::string folder_;
    /// Per folder read.
    std::unordered_map<std::string, Listing> listings_;
};
