#include "project/contents_edit.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "project/help_file_markers.h"
#include "project/indexed_lines.h"
#include "project/line_list.h"
#include "project/markup_text.h"
#include "project/page_name.h"
#include "project/page_names.h"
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

/// What a line holds that lists the page `fileName` as this tool writes its entries.
std::string ListedMarker(const std::string& fileName) {
    return FillFormat("<param name=\"Local\" value=\"%s\">", {EscapedAttributeValue(fileName)});
}

/// The pages that the entries of a contents file's lines name, as the compiler compares names
/// (ComparedPageName), anchors aside. Each line is read alone, so that the lines of an entry
/// read as one element or as the lines it is written as give the same pages.
class CListedPages {
public:
    template <typename Lines>
    explicit CListedPages(const Lines& lines) {
        for (int line = 0; line < lines.Count(); ++line) {
            Add(lines.At(line));
        }
    }

    /// Takes the pages of `text`, an element of the lines that may hold line feeds.
    void Add(std::string_view text) {
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            for (const std::string& value : ContentsLocalValues(text.substr(start, end - start))) {
                pages_.insert(Compared(value));
            }
            start = end + 1;
        }
    }

    /// Whether some entry names the page `fileName` (a file name may hold a '#').
    bool Lists(std::string_view fileName) const {
        return pages_.count(ComparedPageName(fileName)) > 0;
    }

private:
    /// The page an entry's value names, without its anchor.
    static std::string Compared(std::string_view value) {
        return ComparedPageName(value.substr(0, value.find('#')));
    }

    std::unordered_set<std::string> pages_;
};

// Written once for any list of lines with CLineList's operations, so that a batch on
// CIndexedLines does exactly what the same edits one after another on a CLineList do.
template <typename Lines>
ContentsEdit EnterPage(Lines& contents, CListedPages& listed, const std::string& fileName,
                       const std::string& helpId, const std::function<std::string()>& readTitle,
                       std::string& title) {
    // Named as the compiler compares names: an entry "html/x.htm" lists the page "html\x.htm".
    // The entry as written here counts too, for a name that no attribute value can hold whole
    // (one with a double quote, which only a disk that is not Windows' allows).
    if (listed.Lists(fileName) || contents.FindSubstring(ListedMarker(fileName), 0) >= 0) {
        return ContentsEdit::kAlreadyListed;
    }
    if (contents.FindSubstring(kContentsFolderName, 0) < 0) {
        const int listStart = contents.FindSubstring(kContentsListStart, 0);
        if (listStart < 0) {
            return ContentsEdit::kMissingListTags;
        }
        // The folder entry is one element of several lines; it holds its own object end, so
        // from here on the search below cannot fail and the lines change only when it works.
        const std::string folderEntry(LoadResourceString(kStringFolderEntry));
        listed.Add(folderEntry);
        contents.InsertAt(listStart + 1, folderEntry);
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
    // A name may hold any byte a file name can: a quote or a '<' in it would break the markup.
    const std::string escaped = EscapedAttributeValue(name);
    std::string entry =
        FillFormat(PageEntryFormat(byShortId), {quotedTitle, escaped, escaped, escaped});
    listed.Add(entry);
    contents.InsertAt(objectEnd + 1, std::move(entry));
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
    CListedPages listed(contents);
    return EnterPage(contents, listed, fileName, helpId, readTitle, title);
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
    CListedPages listed(indexed);
    std::vector<ContentsEdit> edits;
    std::string title;
    for (const ContentsPageEntry& page : pages) {
        edits.push_back(EnterPage(
            indexed, listed, page.fileName, page.helpId, [&page] { return page.title; }, title));
        // Each edit after the first sees the file as the one before it wrote it.
        indexed.ReadBack();
    }
    indexed.MoveInto(contents);
    return edits;
}
