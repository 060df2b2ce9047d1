#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class CLineList;

/// What entering a page in a project file's lines did.
enum class ProjectFileEdit {
    kEntered,        ///< the page's entries were inserted
    kAlreadyListed,  ///< some line already is the file name: nothing changed
};

/// What becomes of the alias of the help ID whose page is entered.
enum class AliasChange {
    kAdd,      ///< a new alias line goes in
    kReplace,  ///< the line that FindAliasLine finds becomes the new alias line, where it stands
    kKeep,     ///< the aliases stay as they are
};

/// Whether a page that is entered gets a [FILES] entry.
enum class FilesEntry {
    kAdd,      ///< a [FILES] entry goes in, unless some line is the file name as a whole
    kPresent,  ///< [FILES] names the page already (as the compiler compares names): only its
               ///< alias is entered
};

/// Enters `fileName` in the lines of a project file: directly below the first line holding
/// "[FILES]" and, when `helpId` is not empty, the alias line "`helpId` = `fileName`" as
/// `alias` says, a new one directly below the first line holding "[ALIAS]"; a header that no
/// line holds is added at the end first. With FilesEntry::kAdd nothing changes when some line
/// is the file name as a whole; with kPresent no [FILES] entry goes in, and nothing changes
/// when no alias line does.
ProjectFileEdit EnterPageInProject(CLineList& lines, const std::string& helpId,
                                   const std::string& fileName,
                                   AliasChange alias = AliasChange::kAdd,
                                   FilesEntry files = FilesEntry::kAdd);

/// Index of the first alias line of the [ALIAS] sections that maps `helpId` (letter case
/// ignored, as the help compilers compare help IDs), its page as written to `target`; -1 when
/// there is none.
int FindAliasLine(const CLineList& lines, const std::string& helpId, std::string& target);

/// The pages of the first alias line of each help ID in the [ALIAS] sections, as FindAliasLine
/// finds them, by the help ID with its letters folded (FoldedText).
std::unordered_map<std::string, std::string> FirstAliasTargets(const CLineList& lines);

/// Points the lines of a project file at the contents file `contentsFileName`: the first line
/// holding "Contents file=" becomes "Contents file=" and the name; without one, that line goes
/// directly below the line "[OPTIONS]", and without that line both go first.
void PointProjectAtContentsFile(CLineList& lines, const std::string& contentsFileName);

/// A page for EnterPagesInProject, with the arguments of EnterPageInProject.
struct ProjectPageEntry {
    std::string helpId;
    std::string fileName;
    AliasChange alias = AliasChange::kAdd;
    FilesEntry files = FilesEntry::kAdd;
};

/// Enters `pages` in the lines of a project file as that many calls of EnterPageInProject one
/// after another do, each on the lines of the file that the one before wrote, giving the same
/// lines and returning what each call did, in time that grows
/// about as the lines and the pages do (a kReplace page still goes through the lines up to its
/// alias). When `contentsFileName` is not empty, the lines are pointed at that contents file
/// (PointProjectAtContentsFile) right after the first page, where Add To Contents after the
/// first HTML Edit would point them.
std::vector<ProjectFileEdit> EnterPagesInProject(CLineList& lines,
                                                 const std::vector<ProjectPageEntry>& pages,
                                                 const std::string& contentsFileName = {});
