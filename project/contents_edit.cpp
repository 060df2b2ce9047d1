#include "project/contents_edit.h"

#include "project/help_file_markers.h"
#include "project/indexed_lines.h"
#include "project/line_list.h"
#include "project/page_name.h"
#include "resources/format.h"
#include "resources/messages.h"
#include "resources/string_table.h"
#include "support/text.h"

namespace {

/// The format of a page's entry. A page without a help ID has no short ID to name it by, so
/// its entry names the file itself, extension and all; the already-listed test then finds it.
std::string PageEntryFormat(bool hasHelpId) {
    std::string format(LoadResourceString(kStringPageEntry));
    if (!hasHelpId) {
        format.replace(format.find("%s.htm"), 6, "%s");
    }
    return format;
}

/// What a line holds that lists the page `fileName`.
std::string ListedMarker(const std::string& fileName) {
    return FillFormat("<param name=\"Local\" value=\"%s\">", {fileName});
}

// Written once for any list of lines with CLineList's operations, so that a batch on
// CIndexedLines does exactly what the same edits one after another on a CLineList do.
template <typename Lines>
ContentsEdit EnterPage(Lines& contents, const std::string& fileName, const std::string& helpId,
                       const std::function<std::string()>& readTitle, std::string& title) {
    if (contents.FindSubstring(ListedMarker(fileName), 0) >= 0) {
        return ContentsEdit::kAlreadyListed;
    }
    if (contents.FindSubstring(kContentsFolderName, 0) < 0) {
        const int listStart = contents.FindSubstring(kContentsListStart, 0);
        if (listStart < 0) {
            return ContentsEdit::kMissingListTags;
        }
        // The folder entry is one element of several lines; it holds its own object end, so
        // from here on the search below cannot fail and the lines change only when it works.
        contents.InsertAt(listStart + 1, std::string(LoadResourceString(kStringFolderEntry)));
    }
    const int folderLine = contents.FindSubstring(kContentsFolderName, 0);
    const int objectEnd = contents.FindSubstring(kContentsObjectEnd, folderLine);
    if (objectEnd < 0) {
        return ContentsEdit::kMissingObjectEnd;
    }

    title = readTitle();
    // A help ID's page is named by the short ID unless the page is another file: one that an
    // alias names, or one that the disk spells in other letters.
    const bool byShortId =
        !helpId.empty() && (fileName.empty() || fileName == PageFileName(helpId));
    const std::string name = byShortId ? ShortId(helpId) : fileName;
    // A quote in the title would end the attribute it stands in; entities stay as they are.
    std::string quotedTitle = title;
    ReplaceAll(quotedTitle, "\"", "&quot;");
    contents.InsertAt(objectEnd + 1,
                      FillFormat(PageEntryFormat(byShortId), {quotedTitle, name, name, name}));
    return ContentsEdit::kAdded;
}

}  // namespace

std::string ContentsProblemText(ContentsEdit edit) {
    switch (edit) {
        case ContentsEdit::kMissingListTags:
            return std::string(kMissingListTags);
        case ContentsEdit::kMissingObjectEnd:
            return std::string(kMissingObjectEnd);
        case ContentsEdit::kAdded:
        case ContentsEdit::kAlreadyListed:
            break;
    }
    return {};
}

ContentsEdit EnterPageInContents(CLineList& contents, const std::string& fileName,
                                 const std::string& helpId,
                                 const std::function<std::string()>& readTitle,
                                 std::string& title) {
    return EnterPage(contents, fileName, helpId, readTitle, title);
}

std::vector<ContentsEdit> EnterPagesInContents(CLineList& contents,
                                               const std::vector<ContentsPageEntry>& pages) {
    std::vector<std::string> watched = {std::string(kContentsFolderName),
                                        std::string(kContentsListStart),
                                        std::string(kContentsObjectEnd)};
    for (const ContentsPageEntry& page : pages) {
        watched.push_back(ListedMarker(page.fileName));
    }
    CIndexedLines indexed(contents, watched);
    std::vector<ContentsEdit> edits;
    std::string title;
    for (const ContentsPageEntry& page : pages) {
        edits.push_back(EnterPage(
            indexed, page.fileName, page.helpId, [&page] { return page.title; }, title));
        // Each edit after the first sees the file as the one before it wrote it.
        indexed.ReadBack();
    }
    indexed.MoveInto(contents);
    return edits;
}
