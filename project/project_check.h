#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/checked_project.h"
#include "project/help_id_header.h"
#include "project/help_id_page.h"
#include "project/project_entries.h"
#include "project/project_files.h"
#include "support/enum_table.h"

class CRowTable;

/// What a check of a help project can find wrong.
enum class FindingKind {
    kNoPage,          ///< a help ID of the header has no page
    kNotInProject,    ///< a page that neither [FILES] nor an alias line names
    kNotInContents,   ///< a page that no entry of the contents file names
    kNoAlias,         ///< a help ID without an alias line
    kNotOnDisk,       ///< a [FILES] entry, alias target or included file that is not there
    kCaseOnly,        ///< a [FILES] entry or included file on disk only in another letter case
    kAliasCase,       ///< an alias target on disk only in another letter case
    kNoDialogIds,     ///< no dialog-section marker, or dialog help IDs hidden after its end
    kDefinedTwice,    ///< a help ID defined again with the same value
    kDefineConflict,  ///< a help ID defined again with another value
    kSharedValue,     ///< two help IDs with one value
    kAliasTwice,      ///< a second alias line for a help ID, to the same page
    kAliasConflict,   ///< a second alias line for a help ID, to another page
    kStaleAlias,      ///< an alias line for a help ID that nothing defines
    kNotInMap,        ///< a help ID that [MAP] gives no context number
    kMapOutside,      ///< a [MAP] include outside the project folder, which is not read
    kAliasOutside,    ///< an [ALIAS] include outside the project folder, which is not read
    kTopicAlias,      ///< an alias for a topic name, not a help ID, that [MAP] does not define
    kMapAlias,        ///< a help ID that [MAP] defines, not a dialog's, with no alias line
    kStaleHeader,     ///< a help ID that the resource header gives and the header lacks or
                      ///< gives with another value
    kExtraHeader,     ///< a help ID of the header that the resource header no longer gives
    kNoResource,      ///< no resource header to compare the header with
    kCount            ///< not a kind: how many there are
};

/// How much a finding matters: an error means that the compiled help or F1 in the application
/// will be wrong; a warning, that the project works with the Windows help compiler but is
/// fragile or breaks elsewhere; a note, that it is untidy, or a choice the author may have made
/// on purpose (notes are shown only when asked for).
enum class Severity { kError, kWarning, kNote };

/// What the tool tells of a kind of finding.
struct FindingKindFacts {
    FindingKind kind;
    /// The short name that a finding's line ends with and that leaving the kind out takes.
    std::string_view name;
    Severity severity;
    /// What the usage text says of the kind; a line break where the usage text wraps it.
    std::string_view summary;
};

/// One row a kind, in the order of the kinds.
inline constexpr std::array<FindingKindFacts, static_cast<std::size_t>(FindingKind::kCount)>
    kFindingKinds = {{
        {FindingKind::kNoPage, "page", Severity::kError, "a help ID has no page"},
        {FindingKind::kNotInProject, "project", Severity::kWarning,
         "a page that neither [FILES] nor an alias names"},
        {FindingKind::kNotInContents, "contents", Severity::kNote,
         "a page that no entry of the contents file names"},
        {FindingKind::kNoAlias, "alias", Severity::kError, "a help ID has no [ALIAS] line"},
        {FindingKind::kNotOnDisk, "missing", Severity::kError,
         "a line names a file that is not on disk"},
        {FindingKind::kCaseOnly, "case", Severity::kWarning,
         "a [FILES] entry or an include matches a file on\n"
         "disk only when letter case is ignored"},
        {FindingKind::kAliasCase, "alias-case", Severity::kNote,
         "so does the page of an alias line"},
        {FindingKind::kNoDialogIds, "marker", Severity::kError,
         "no dialog section, or help IDs hidden after its end"},
        {FindingKind::kDefinedTwice, "define-twice", Severity::kWarning,
         "a help ID defined again with the same value"},
        {FindingKind::kDefineConflict, "define-conflict", Severity::kError,
         "a help ID defined again with another value"},
        {FindingKind::kSharedValue, "same-value", Severity::kError, "two help IDs with one value"},
        {FindingKind::kAliasTwice, "alias-twice", Severity::kWarning,
         "a second alias line for a help ID, same page"},
        {FindingKind::kAliasConflict, "alias-conflict", Severity::kError,
         "a second alias line for a help ID, another page"},
        {FindingKind::kStaleAlias, "stale-alias", Severity::kWarning,
         "an alias for a help ID that nothing defines"},
        {FindingKind::kNotInMap, "map", Severity::kError,
         "a help ID that [MAP] gives no context number"},
        {FindingKind::kMapOutside, "map-outside", Severity::kWarning,
         "a [MAP] include outside the folder, not read"},
        {FindingKind::kAliasOutside, "alias-outside", Severity::kWarning,
         "an [ALIAS] include outside the folder, not read"},
        {FindingKind::kTopicAlias, "topic-alias", Severity::kNote,
         "an alias for a topic name that [MAP] does not define"},
        {FindingKind::kMapAlias, "map-alias", Severity::kNote,
         "a help ID of [MAP], not a dialog's, without an alias"},
        {FindingKind::kStaleHeader, "stale-header", Severity::kError,
         "resource.h gives a help ID the header lacks or\n"
         "gives with another value"},
        {FindingKind::kExtraHeader, "extra-header", Severity::kWarning,
         "a help ID resource.h no longer gives"},
        {FindingKind::kNoResource, "no-resource", Severity::kNote,
         "no resource.h found, nothing compared"},
    }};
static_assert(IsIndexedByKey(kFindingKinds, &FindingKindFacts::kind), "one row a kind, in order");

/// The short name of `kind`, from its row.
std::string_view FindingKindName(FindingKind kind);
/// The kind of a short name; false for a name that is none.
bool FindingKindFromName(std::string_view name, FindingKind& kind);

/// The severity of `kind`, from its row.
Severity SeverityOf(FindingKind kind);
/// "error", "warning" or "note".
std::string_view SeverityName(Severity severity);

/// One thing found wrong.
struct Finding {
    FindingKind kind = FindingKind::kNoPage;
    /// The file that should change, relative to the project folder with '/' between its parts:
    /// the project file for its own entries and for what it lacks, the contents file for the
    /// pages it lacks, the page that a help ID lacks, the help-ID header for its lines, an
    /// included alias file for its lines.
    std::string file;
    /// The number of the line of `file` that should change, from 1; 0 when there is none.
    int line = 0;
    /// The help ID or the file name the finding is about, as the rows or the file give it.
    std::string subject;
    /// What is wrong, as a sentence without the file in front.
    std::string message;
    bool operator==(const Finding&) const = default;
};

/// Receives the findings one by one, in their order.
using FindingSink = std::function<void(Finding&& finding)>;

/// Told, as the check goes, how many of the rows below the header it has checked.
using CheckProgress = std::function<void(int checked, int rows)>;

/// Checks the refreshed rows against what `project` holds (its header, none when it could not
/// be read, the project file's entries and the contents file's pages), handing each finding to
/// `sink` as it is made, so that none is held. The rows' "Filename" is the help ID's page
/// (HelpIdPage), so a help ID has no page when its row names none. In order: the header's
/// section marker, help IDs defined twice and values shared; row by row, a help ID's missing
/// page or alias line and [MAP] definition, a page that the project file or the contents file
/// does not name (names compared as the compiler compares them, ComparedPageName); then the
/// [FILES] entries, the included files and the alias lines: not on disk or only in another
/// letter case, given twice, for a help ID or topic that nothing defines; and the help IDs of
/// [MAP] without an alias line. An alias target in another compiled file is passed over. A
/// help ID, or a page however it is spelt, that stands in two rows is checked once. The
/// findings name the files by their names in `project.files`. `progress`, where given, is told
/// after each row.
void CheckProject(const CRowTable& rows, const CheckedProject& project, const DiskLookup& disk,
                  const FindingSink& sink, const CheckProgress& progress = {});

/// A sink that hands on to `sink` the findings of the kinds not in `ignored`.
FindingSink WithoutKinds(FindingSink sink, std::vector<FindingKind> ignored);
