/*
 * Edits the lines of a project file: enters pages under the files and alias headers and sets the
 * contents file option. The edits are templates over the list type, so single calls run them on a
 * CLineList and a batch runs them on a CIndexedLines. Alias lookups all go through one walk over
 * the [ALIAS] sections, which a visitor can stop early. Each edit searches again for its place,
 * since an insertion moves the lines below it.
 */
#include "project/project_file_edit.h"

#include <string_view>

#include "project/help_file_markers.h"
#include "project/indexed_lines.h"
#include "project/line_list.h"
#include "project/project_entries.h"
#include "support/text.h"

// The edits are written once for any list of lines with CLineList's operations, so that a
// batch on CIndexedLines does exactly what the same edits one after another on a CLineList do.

namespace {

/// Inserts `entry` directly below the first line containing `header`, adding the header at the
/// end of the list when no line contains it.
template <typename Lines>
void InsertBelowHeader(Lines& lines, std::string_view header, std::string entry) {
    // Entries go in at the top of the section, so entering a.htm and then b.htm leaves b.htm above
    // a.htm.
    int at = lines.FindSubstring(header, 0);
    if (at < 0) {
        lines.Append(std::string(header));
        at = lines.Count() - 1;
    }
    lines.InsertAt(at + 1, std::move(entry));
}

/// Calls `visit(index, helpId, target)` for each alias line of the [ALIAS] sections, in order,
/// until it returns false.
template <typename Lines, typename Visit>
void ForEachAliasLine(const Lines& lines, Visit&& visit) {
    // Each section header sets this anew, so alias lines before the first header are passed over
    // and a second [ALIAS] section is visited too.
    bool inAliases = false;
    for (int index = 0; index < lines.Count(); ++index) {
        std::string_view section;
        std::string_view id;
        std::string_view page;
        if (ReadSectionHeader(lines.At(index), section)) {
            inAliases = EqualIgnoringCase(section, "ALIAS");
        } else if (inAliases && ReadAliasLine(lines.At(index), id, page) &&
                   !visit(index, id, page)) {
            return;
        }
    }
}

// Returns the index of the first match, or -1, in which case `target` keeps what the caller had in
// it.
template <typename Lines>
int AliasLineOf(const Lines& lines, const std::string& helpId, std::string& target) {
    int found = -1;
    ForEachAliasLine(lines, [&](int index, std::string_view id, std::string_view page) {
        if (!EqualIgnoringCase(id, helpId)) {
            return true;
        }
        target = std::string(page);
        found = index;
        return false;
    });
    return found;
}

template <typename Lines>
ProjectFileEdit EnterPage(Lines& lines, const std::string& helpId, const std::string& fileName,
                          AliasChange alias, FilesEntry files) {
    if (files == FilesEntry::kPresent) {
        if (helpId.empty() || alias == AliasChange::kKeep) {
            return ProjectFileEdit::kAlreadyListed;
        }
    } else if (lines.FindLine(fileName) >= 0) {
        // This return comes before the alias step: with FilesEntry::kAdd, a page already listed
        // gets no alias line even when `helpId` is given.
        return ProjectFileEdit::kAlreadyListed;
    } else {
        InsertBelowHeader(lines, kFilesHeader, fileName);
    }
    if (helpId.empty()) {
        return ProjectFileEdit::kEntered;
    }
    std::string aliasLine = helpId + " = " + fileName;
    std::string target;
    // The lookup has to follow the [FILES] insertion: an alias at index 7 below that header is at
    // 8 by now, and an earlier index would overwrite its neighbour.
    const int mapped = alias == AliasChange::kReplace ? AliasLineOf(lines, helpId, target) : -1;
    if (mapped >= 0) {
        lines.SetAt(mapped, std::move(aliasLine));
    } else if (alias != AliasChange::kKeep) {
        // A kReplace whose help ID has no alias line yet also ends here and adds one.
        InsertBelowHeader(lines, kAliasHeader, std::move(aliasLine));
    }
    return ProjectFileEdit::kEntered;
}

template <typename Lines>
void PointAtContentsFile(Lines& lines, const std::string& contentsFileName) {
    std::string option = std::string(kContentsOption) + contentsFileName;
    const int optionLine = lines.FindSubstring(kContentsOption, 0);
    if (optionLine >= 0) {
        lines.SetAt(optionLine, std::move(option));
    } else if (const int options = lines.FindLine(kOptionsHeader); options >= 0) {
        lines.InsertAt(options + 1, std::move(option));
    } else {
        // Both go in at index 0, the option first, so the header pushes it down to index 1 and
        // ends up above it.
        lines.InsertAt(0, std::move(option));
        lines.InsertAt(0, std::string(kOptionsHeader));
    }
}

}  // namespace

ProjectFileEdit EnterPageInProject(CLineList& lines, const std::string& helpId,
                                   const std::string& fileName, AliasChange alias,
                                   FilesEntry files) {
    return EnterPage(lines, helpId, fileName, alias, files);
}

int FindAliasLine(const CLineList& lines, const std::string& helpId, std::string& target) {
    return AliasLineOf(lines, helpId, target);
}

std::unordered_map<std::string, std::string> FirstAliasTargets(const CLineList& lines) {
    std::unordered_map<std::string, std::string> targets;
    ForEachAliasLine(lines, [&](int, std::string_view id, std::string_view page) {
        // emplace leaves an existing key alone, so the first alias line wins when a help ID occurs
        // again, also in other letter case.
        targets.emplace(FoldedText(std::string(id)), page);
        return true;
    });
    return targets;
}

void PointProjectAtContentsFile(CLineList& lines, const std::string& contentsFileName) {
    PointAtContentsFile(lines, contentsFileName);
}

std::vector<ProjectFileEdit> EnterPagesInProject(CLineList& lines,
                                                 const std::vector<ProjectPageEntry>& pages,
                                                 const std::string& contentsFileName) {
    // Holds every text that the edits below search for with FindSubstring or FindLine; a new
    // search in them needs its text here as well.
    std::vector<std::string> watched = {std::string(kFilesHeader), std::string(kAliasHeader),
                                        std::string(kContentsOption), std::string(kOptionsHeader)};
    for (const ProjectPageEntry& page : pages) {
        watched.push_back(page.fileName);
    }
    CIndexedLines indexed(lines, watched);
    std::vector<ProjectFileEdit> edits;
    for (const ProjectPageEntry& page : pages) {
        edits.push_back(EnterPage(indexed, page.helpId, page.fileName, page.alias, page.files));
        // The count is 1 after the first page whatever its result, kAlreadyListed included. With
        // no pages the loop never runs, and the contents file option stays as it was.
        if (edits.size() == 1 && !contentsFileName.empty()) {
            PointAtContentsFile(indexed, contentsFileName);
        }
        // Each edit after the first sees the file as the one before it wrote it.
        indexed.ReadBack();
    }
    indexed.MoveInto(lines);
    return edits;
}
