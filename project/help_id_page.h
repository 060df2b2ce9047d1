#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "project/project_entries.h"
#include "support/disk_spelling.h"

/// How a name of the project stands on disk; `name` is relative to the project folder, in the
/// system's form (support/name_form.h).
using DiskLookup = std::function<DiskSpelling(std::string_view name)>;

/// The pages that a project's alias lines give its help IDs.
struct PageAliases {
    /// The help ID with its letters folded, as the help compilers compare help IDs, to the
    /// target of its first alias line.
    std::unordered_map<std::string, std::string> targets;
    /// The project's own compiled file ("App.chm"), by whose name an alias target may be
    /// prefixed.
    std::string compiledFile;
};

/// The aliases of `entries`: the first alias line of each help ID counts.
PageAliases PageAliasesOf(ProjectEntries entries);

/// Gives the aliases of the project; asked at most once a page, so a caller can read the
/// project file on the first call only.
using AliasesSource = std::function<const PageAliases&()>;

/// The pages that lie in the sub-folders of a project folder, by name, for the last step of
/// HelpIdPage.
struct SubFolderPages {
    /// A page's file name with its letters folded to the pages of that name, relative to the
    /// project folder with '/' between their parts, as the disk spells them.
    std::unordered_map<std::string, std::vector<std::string>> byName;
};

/// The pages `pages`, each relative to the project folder with '/' between its parts, by name;
/// one whose name holds a '\' (which no name on Windows holds) is left out, as no project file
/// could name it.
SubFolderPages SubFolderPagesFrom(std::vector<std::string> pages);

/// The ".htm" files below the sub-folders of the project folder `folder` (SearchSubFolderFiles).
SubFolderPages SubFolderPagesOf(const std::string& folder);

/// Gives the sub-folder pages of the project; asked at most once a page, so a caller can search
/// the folders on the first call only.
using SubFolderPagesSource = std::function<const SubFolderPages&()>;

/// The page of the help ID `helpId` in a sub-folder: the one page of `pages` whose file name is
/// the page name of the help ID (PageFileName) or the help ID itself with ".htm" (as the
/// application wizard names html\hidd_aboutbox.htm), letter case ignored; with '\' between its
/// parts, as HTML Help Workshop and the wizard write such names. Empty when there is none, and
/// when there are several: which of them is meant is the user's to say.
std::string SubFolderPage(const std::string& helpId, const SubFolderPages& pages);

/// The page of the help ID `helpId`, the one notion of it that the grid, HTML Edit, `check` and
/// `fix` share: the page named after the help ID (PageFileName) when that is on disk, else the
/// page its alias names when that is on disk (in the folder or a sub-folder, as AliasPage gives
/// it), as the alias spells it, else its page in a sub-folder (SubFolderPage); empty when none
/// is there. The page is named in the system's form (support/name_form.h), and `disk` is asked of
/// names in that form. `aliases` is asked only when the page named after the help ID is not there,
/// and `subFolderPages` only when the alias gives no page either.
std::string HelpIdPage(const std::string& helpId, const DiskLookup& disk,
                       const AliasesSource& aliases, const SubFolderPagesSource& subFolderPages);

/// What a project file holds of a help ID's page, names compared as the compiler compares them
/// (ComparedPageName).
struct PageRegistration {
    /// Whether an entry of [FILES] names the page.
    bool inFiles = false;
    /// Whether the first alias line of the help ID names it.
    bool aliased = false;
};

/// How the entries of a project file register pages, looked up by name.
class CPageRegistrations {
public:
    explicit CPageRegistrations(const ProjectEntries& entries);

    /// What the entries hold of the page `page` (in the system's form) of the help ID `helpId`.
    PageRegistration Of(const std::string& helpId, const std::string& page) const;

private:
    std::unordered_set<std::string> files_;
    /// The folded help ID to the page of its first alias line.
    std::unordered_map<std::string, std::string> aliased_;
};

/// Whether `page`, which a row of the help ID `helpId` names, may be the help ID's page in a
/// sub-folder, for a look at its registration: it lies in a sub-folder and is not the page
/// named after the help ID. Reads nothing.
bool MayBeSubFolderPage(const std::string& helpId, const std::string& page);

/// Whether `page`, which a row of the help ID `helpId` names and which `registration` the
/// project file holds of, is the help ID's page in a sub-folder as HelpIdPage gives it: a page
/// in a sub-folder, neither named after the help ID nor named by its first alias line. What the
/// project file lacks of such a page is its alias line, and maybe its [FILES] entry.
bool IsSubFolderPage(const std::string& helpId, const std::string& page,
                     const PageRegistration& registration);
