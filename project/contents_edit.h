#pragma once

#include <functional>
#include <string>
#include <vector>

class CLineList;

/// What entering a page in a contents file's lines did. Only kAdded changes the lines.
enum class ContentsEdit {
    kAdded,             ///< the page's entry went in below the tool's folder entry
    kAlreadyListed,     ///< an entry's "Local" value names the page (ComparedPageName)
    kMissingListTags,   ///< neither the tool's folder entry nor a "<UL>" line to put it below
    kMissingObjectEnd,  ///< no "</OBJECT>" line at or after the tool's folder entry
};

/// The message that tells why `edit` left the contents file as it is; empty for kAdded and
/// kAlreadyListed.
std::string ContentsProblemText(ContentsEdit edit);

/// Enters the page `fileName` in the lines of a contents file, under the folder entry "Quillory
/// pages", which goes directly below the first "<UL>" line when no line names it yet. The page
/// entry, directly below the first "</OBJECT>" line from the folder entry on, names the page by
/// its short ID with ".htm" when `helpId` is not empty and `fileName` is empty or its page file
/// name, else by `fileName` as it is; its title comes from `readTitle`, which is called only
/// when the entry goes in, and is put in `title` (in the entry, a double quote of it is
/// written "&quot;").
ContentsEdit EnterPageInContents(CLineList& contents, const std::string& fileName,
                                 const std::string& helpId,
                                 const std::function<std::string()>& readTitle, std::string& title);

/// A page for EnterPagesInContents: the arguments of EnterPageInContents, the title its
/// `readTitle` gives.
struct ContentsPageEntry {
    std::string fileName;
    std::string helpId;
    std::string title;
};

/// Enters `pages` in the lines of a contents file as that many calls of EnterPageInContents one
/// after another do, each on the lines of the file that the one before wrote (an entry of
/// several lines is as many lines then), giving the same lines and returning what each call did, in
/// time that grows about as the lines and the pages do.
std::vector<ContentsEdit> EnterPagesInContents(CLineList& contents,
                                               const std::vector<ContentsPageEntry>& pages);
