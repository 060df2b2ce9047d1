#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "project/project_entries.h"
#include "support/disk_spelling.h"

class CRowTable;

/// What a check of a help project can find wrong.
enum class FindingKind {
    kNoPage,         ///< a help ID of the header has no page
    kNotInProject,   ///< a page that no line of the project file names (the "HHP?" column)
    kNotInContents,  ///< a page that no line of the contents file names (the "HHC?" column)
    kNoAlias,        ///< a help ID without an alias line
    kNotOnDisk,      ///< a [FILES] entry, alias target or included alias file that is not there
    kCaseOnly,       ///< a name that matches a file on disk only when letter case is ignored
    /// a warning: an included alias file outside the project folder, which is not read
    kOutsideFolder,
};

inline constexpr std::array<FindingKind, 7> kAllFindingKinds = {
    FindingKind::kNoPage,        FindingKind::kNotInProject, FindingKind::kNotInContents,
    FindingKind::kNoAlias,       FindingKind::kNotOnDisk,    FindingKind::kCaseOnly,
    FindingKind::kOutsideFolder,
};

/// The short name of a kind ("page", "project", "contents", "alias", "missing", "case",
/// "outside"), the one that leaving the kind out takes.
std::string_view FindingKindName(FindingKind kind);
/// The kind of a short name; false for a name that is none.
bool FindingKindFromName(std::string_view name, FindingKind& kind);

/// One thing found wrong.
struct Finding {
    FindingKind kind = FindingKind::kNoPage;
    /// The file that should change, relative to the project folder with '/' between its parts:
    /// the project file for its own entries and for what it lacks, the contents file for the
    /// pages it lacks, the page that a help ID lacks, the page whose name differs only in letter
    /// case from the one its help ID gives, an included alias file for its lines.
    std::string file;
    /// The help ID or the file name the finding is about, as the rows or the file give it.
    std::string subject;
    /// What is wrong, as a sentence without the file in front.
    std::string message;
    bool operator==(const Finding&) const = default;
};

/// How a name of the project stands on disk; `name` is relative to the project folder.
using DiskLookup = std::function<DiskSpelling(std::string_view name)>;

/// The names of the project's two files in its folder.
struct CheckedFiles {
    std::string projectFile;   ///< for example Sample.hhp
    std::string contentsFile;  ///< for example Sample.hhc
};

/// Checks the refreshed rows and the project file's entries: row by row, a help ID's missing
/// page and alias line, a page's missing flags; then the [FILES] entries, the included alias
/// files and the alias targets that are not on disk or only in another letter case, and the
/// included files that were not read because they lie outside the project folder. A help ID
/// whose page is on disk only in another letter case is a kCaseOnly finding, not kNoPage.
/// Findings that say the same thing twice (a help ID that stands twice) are given once.
std::vector<Finding> CheckProject(const CRowTable& rows, const ProjectEntries& entries,
                                  const CheckedFiles& files, const DiskLookup& disk);

/// `findings` less those of the kinds in `ignored`.
std::vector<Finding> WithoutKinds(std::vector<Finding> findings,
                                  const std::vector<FindingKind>& ignored);
