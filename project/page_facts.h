#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "support/file_status.h"
#include "support/text.h"

class CRowTable;

/// What the refresh learnt of the page of one row, reused while the row names the same page
/// and the page's status stays the same (a new entry's status, all zero, matches no file).
/// The title, date and time are not kept here but in the row's cells, which the facts
/// vouch for while `cellsCurrent`.
struct PageFacts {
    /// The row's file name when the facts were taken; the facts' own copy, which stays put
    /// while a message shown during the refresh runs the window's event loop.
    std::string name;
    FileStatus status;
    /// Whether the row's title, date and time cells show the page as of `status`: its
    /// title was read, not just after a change, and the cells went with the row since.
    bool cellsCurrent = false;
    /// Whether the watch of the project folder reports the page's changes: a file (not a
    /// folder, whose own entries change unreported) of the folder itself, found as named,
    /// with no other hard link through which it could change unreported.
    bool watched = false;
    /// Whether the watch reported a change of the page for this refresh; unmarked as the
    /// next one takes the watch's reports.
    bool reported = false;
    bool inContents = false;
    bool inProject = false;
    /// The generations of the contents file's and the project file's names that the two
    /// flags hold for.
    std::uint64_t contentsGeneration = 0;
    std::uint64_t projectGeneration = 0;
};

/// The table's change count and the flags' generations with which a refresh left every row's
/// cells showing the row's facts.
struct ShownFacts {
    std::uint64_t tableChanges = 0;
    std::uint64_t contentsGeneration = 0;
    std::uint64_t projectGeneration = 0;
    bool operator==(const ShownFacts&) const = default;
};

/// The facts of the rows' pages, by row as of the last refresh (the header row's entry is
/// unused): the rows of a steady refresh name the same pages, so their facts are found without
/// a look-up by name. Beside them, the rows' file names, which the search for new pages passes
/// over: the rows by a hash of their names rather than a copy of each name.
class CPageFacts {
public:
    using NameSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

    std::vector<PageFacts>& ByRow() { return facts_; }
    const std::vector<PageFacts>& ByRow() const { return facts_; }

    /// Makes the facts follow the rows' file names, when some row names another page than its
    /// facts: each name's facts go to the rows of that name, a name not seen before gets new
    /// ones. Returns whether the facts followed the rows already.
    bool FollowRows(const CRowTable& rows);

    /// Makes the known names those of all rows' facts.
    void CollectKnownNames();
    /// Whether the facts of some row name `name`, as of the last CollectKnownNames and the
    /// pages added since.
    bool IsKnownName(std::string_view name) const;
    /// Adds the facts of a new row at the end, its name among the known names.
    void Append(PageFacts facts);
    /// Whether the known names may be other than the names of the rows.
    bool KnownNamesStale() const { return knownNamesStale_; }
    /// The rows changed in a way that the known names do not follow.
    void MarkKnownNamesStale() { knownNamesStale_ = true; }
    /// The names of the rows above `row` as they were visited, in a refresh that has shown no
    /// message before.
    NameSet VisitedBefore(int row) const;

    /// Marks the facts of every row named `name` as reported by the watch.
    void MarkReported(std::string_view name);
    /// Unmarks every row's facts.
    void ForgetReports();
    /// No row's cells are vouched for any more: they may have been moved or made anew.
    void ForgetShownCells();

    /// As the last refresh left the table; none when it did not leave every row showing its
    /// facts (a page gone, a message shown, rows that the facts do not follow).
    const std::optional<ShownFacts>& Shown() const { return shown_; }
    void SetShown(std::optional<ShownFacts> shown) { shown_ = shown; }

private:
    /// Where the probes for `name` in knownSlots_ start.
    std::size_t FirstKnownSlot(std::string_view name) const;
    /// The first slot of knownSlots_ along the probes from `from` that holds a row of `name`,
    /// or the empty one that ends the probes.
    std::size_t KnownSlotOf(std::string_view name, std::size_t from) const;
    /// Adds the name of the facts of `row` to the known names.
    void AddKnownName(std::size_t row);

    std::vector<PageFacts> facts_;
    /// The rows of facts_ by a hash of their names, 0 for an empty slot (row 0 is the header).
    std::vector<std::uint32_t> knownSlots_;
    std::size_t knownCount_ = 0;
    bool knownNamesStale_ = true;
    /// Whether some facts are marked as reported.
    bool reportsMarked_ = false;
    std::optional<ShownFacts> shown_;
};
