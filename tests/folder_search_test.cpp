/*
 * Checks wildcard matching and two folder searches. The matcher is held against a table of chosen
 * cases and then against a slow recursive matcher on thousands of made-up pairs. The searches run
 * over real files, folders and links in temporary folders: `SearchFolder` looks at one folder's
 * entries, `SearchSubFolderFiles` at the files below its sub-folders, given by their path from the
 * folder searched. Results are compared as whole lists, so the order of the names is tested along
 * with the choice.
 */
#include "support/folder_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "testkit/file_access.h"
#include "testkit/temp_folder.h"

namespace {

TEST(MatchesWildcard, StarsAndQuestionMarksIgnoringLetterCase) {
    struct Case {
        const char* name;
        const char* wildcard;
        bool matches;
    };
    // A star may stand for nothing, so "a.ht" matches "*.ht*", and the wildcard must cover the
    // whole name, so "x.hhp2" fails "*.hhp". "aaa.h.ht.htm" needs a second try: ".h." agrees for
    // two characters only, and the match is found at the later ".ht".
    const std::vector<Case> cases = {
        {"a.htm", "*.ht*", true},
        {"a.html", "*.ht*", true},
        {"A.HTM", "*.ht*", true},
        {"a.Htm", "*.HT*", true},
        {"a.ht", "*.ht*", true},
        {".htaccess", "*.ht*", true},
        {"a.htm.bak", "*.ht*", true},
        {"a.txt", "*.ht*", false},
        {"ahtm", "*.ht*", false},
        {"a.h", "*.ht*", false},
        {"x.hhp", "*.hhp", true},
        {"x.hhp2", "*.hhp", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"", "*", true},
        {"", "", true},
        {"a", "", false},
        {"aaa.h.ht.htm", "*.ht*", true},
        {"\xC9.htm", "\xE9.HTM", false},  // only ASCII letters fold
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesWildcard(c.name, c.wildcard), c.matches) << c.name << " ~ " << c.wildcard;
    }
}

/// Whether `name` matches `wildcard`, tried every way a star can stretch.
bool MatchesEveryWay(std::string_view name, std::string_view wildcard) {
    if (wildcard.empty()) {
        return name.empty();
    }
    if (wildcard.front() == '*') {
        // The bound is included: skipping nothing lets the star be empty, and skipping the whole
        // name lets a last star take all that is left.
        for (std::size_t skip = 0; skip <= name.size(); ++skip) {
            if (MatchesEveryWay(name.substr(skip), wildcard.substr(1))) {
                return true;
            }
        }
        return false;
    }
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // The test for an empty name comes first, since `front()` must not be called on an empty view.
    // A question mark takes exactly one character, which is why "ac" fails "a?c".
    return !name.empty() &&
           (wildcard.front() == '?' || fold(wildcard.front()) == fold(name.front())) &&
           MatchesEveryWay(name.substr(1), wildcard.substr(1));
}

TEST(MatchesWildcard, AgreesWithATryOfEveryWayOverSmallAlphabets) {
    // The fixed seed and the plain remainders, in place of a library distribution, give the same
    // pairs on each run, so a pair that fails comes back.
    std::mt19937 random(5);
    const auto text = [&random](std::string_view alphabet, std::size_t longest) {
        // Lengths run from 0 to `longest` inclusive, so empty names and empty wildcards are tried
        // too.
        std::string made(random() % (longest + 1), ' ');
        for (char& c : made) {
            c = alphabet[random() % alphabet.size()];
        }
        return made;
    };
    for (int round = 0; round < 20000; ++round) {
        // Few letters make matches frequent, and having both "a" and "A" brings in the folding of
        // case. The short lengths keep the recursion cheap.
        const std::string name = text("aAb.", 7);
        const std::string wildcard = text("aAb.*?", 5);
        ASSERT_EQ(MatchesWildcard(name, wildcard), MatchesEveryWay(name, wildcard))
            << "[" << name << "] ~ [" << wildcard << "]";
    }
}

TEST(SearchFolder, ListsFilesAndFoldersThatMatchInNameOrder) {
    CTempFolder folder;
    for (const char* name : {"b.htm", "A.html", "a.HTM", "notes.txt", "c d.htm", ".htaccess"}) {
        folder.Write(name, "x");
    }
    // A folder whose name matches is listed like a file, but no folder is entered:
    // "plain/inner.htm" matches by name and must still be absent.
    MakeFolder(folder.File("sub.htm"));
    MakeFolder(folder.File("plain"));
    folder.Write("plain/inner.htm", "x");
    EXPECT_EQ(
        SearchFolder(folder.Path(), "*.ht*"),
        (std::vector<std::string>{".htaccess", "a.HTM", "A.html", "b.htm", "c d.htm", "sub.htm"}));
}

TEST(SearchFolder, KeepsOnlyTheChosenNamesInTheSameOrder) {
    // "b.htm" and "B.htm" have to be two files here; where case is ignored, the second write would
    // go to the first file.
    if (FileSystemIgnoresCase()) {
        GTEST_SKIP() << "the file system holds no two names that differ in letter case only";
    }

    CTempFolder folder;
    for (const char* name : {"b.htm", "A.html", "a.HTM", "notes.txt", "c d.htm", "B.htm"}) {
        folder.Write(name, "x");
    }
    if (!MakeSymbolicLink("b.htm", folder.File("link.htm"))) {
        GTEST_SKIP() << "the file system makes no symbolic links here";
    }
    std::vector<std::string> offered;
    std::vector<std::string> maybeLinks;
    // The callback decides by its return value what is kept. It also notes what it was offered, so
    // the test sees the names it turned down.
    const std::vector<std::string> kept = SearchFolder(
        folder.Path(), "*.ht*", [&offered, &maybeLinks](std::string_view name, bool maybeLink) {
            offered.emplace_back(name);
            if (maybeLink) {
                maybeLinks.emplace_back(name);
            }
            return name != "a.HTM" && name != "c d.htm" && name != "link.htm";
        });
    // Names that are equal but for case still need a fixed order: "B.htm" comes before "b.htm".
    EXPECT_EQ(kept, (std::vector<std::string>{"A.html", "B.htm", "b.htm"}));
    // Sorted by bytes, capitals first, because the order in which names are offered is left open.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<std::string>{"A.html", "B.htm", "a.HTM", "b.htm", "c d.htm",
                                                 "link.htm"}))
        << "every name that matches, and only those, is offered once";
    // Only this direction is tested: an ordinary file may be flagged as a possible link as well.
    EXPECT_NE(std::find(maybeLinks.begin(), maybeLinks.end(), "link.htm"), maybeLinks.end())
        << "a link is never offered as surely no link";
}

TEST(SearchFolder, MissingOrEmptyFolderGivesNothing) {
    CTempFolder folder;
    EXPECT_TRUE(SearchFolder(folder.Path(), "*.ht*").empty());
    EXPECT_TRUE(SearchFolder(folder.File("gone/"), "*.ht*").empty());
    EXPECT_TRUE(SearchFolder("", "*.ht*").empty());
}

TEST(SearchSubFolderFiles, ListsTheFilesOfEverySubFolderAtAnyDepthButNotTheFoldersOwn) {
    CTempFolder folder;
    folder.Write("top.htm", "x");
    MakeFolder(folder.File("html"));
    MakeFolder(folder.File("html/Dialogs"));
    MakeFolder(folder.File("html/Dialogs/old"));
    MakeFolder(folder.File("html/named.htm"));
    MakeFolder(folder.File("Images"));
    // "html/c.html" and "html/notes.txt" are there to be left out, since "*.htm" must reach the
    // end of the name.
    for (const char* name : {"html/b.htm", "html/A.HTM", "html/notes.txt", "html/c.html",
                             "html/Dialogs/hidd_options.htm", "html/Dialogs/old/gone.htm",
                             "html/named.htm/inner.htm", "Images/logo.gif"}) {
        folder.Write(name, "x");
    }
    // A folder's files come before those of its sub-folders, each in the listing's order; a
    // folder named like a page is entered, not listed.
    EXPECT_EQ(SearchSubFolderFiles(folder.Path(), "*.htm"),
              (std::vector<std::string>{"html/A.HTM", "html/b.htm", "html/Dialogs/hidd_options.htm",
                                        "html/Dialogs/old/gone.htm", "html/named.htm/inner.htm"}));
}

TEST(SearchSubFolderFiles, TakesALinkForWhatItLeadsToAndEntersNoLinkedFolder) {
    CTempFolder folder;
    CTempFolder outside;
    outside.Write("far.htm", "x");
    MakeFolder(folder.File("html"));
    folder.Write("html/page.htm", "x");
    if (!MakeSymbolicLink("page.htm", folder.File("html/link.htm"))) {
        GTEST_SKIP() << "the file system makes no symbolic links here";
    }
    ASSERT_TRUE(MakeSymbolicLink("nowhere.htm", folder.File("html/dangling.htm")));
    ASSERT_TRUE(MakeSymbolicLink(outside.Path(), folder.File("out")));
    // This link leads back to the folder being searched; a search that entered it would find the
    // same files again under longer paths.
    ASSERT_TRUE(MakeSymbolicLink("..", folder.File("html/up")));
    // "link.htm" counts because it leads to a file. "dangling.htm" matches by name but leads to
    // nothing, and "far.htm" lies behind a linked folder.
    EXPECT_EQ(SearchSubFolderFiles(folder.Path(), "*.htm"),
              (std::vector<std::string>{"html/link.htm", "html/page.htm"}));
}

TEST(SearchSubFolderFiles, MissingOrEmptyFolderGivesNothing) {
    CTempFolder folder;
    // A file of the folder's own does not count, so this folder is as good as empty for the
    // search.
    folder.Write("top.htm", "x");
    EXPECT_TRUE(SearchSubFolderFiles(folder.Path(), "*.htm").empty());
    EXPECT_TRUE(SearchSubFolderFiles(folder.File("gone/"), "*.htm").empty());
    EXPECT_TRUE(SearchSubFolderFiles("", "*.htm").empty());
}

}  // namespace
