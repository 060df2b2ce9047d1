// The edits of many pages at once (EnterPagesInProject, EnterPagesInContents) against the same
// edits one page after another, on lines in memory.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "project/contents_edit.h"
#include "project/line_list.h"
#include "project/project_file_edit.h"
#include "resources/string_table.h"
#include "testkit/one_after_another.h"

namespace {

using Strings = std::vector<std::string>;

// Runs the page-by-page edits and the batch edit on separate copies of the same bytes, then
// compares the result for each page as well as the final bytes. A batch that writes the right file
// but reports a wrong edit fails too.
void ExpectProjectBatchAsOneAfterAnother(const std::string& bytes,
                                         const std::vector<ProjectPageEntry>& pages,
                                         const std::string& contentsFileName,
                                         const std::string& label) {
    std::vector<ProjectFileEdit> expectedEdits;
    const std::string expected =
        ProjectOneAfterAnother(LinesOf(bytes), pages, contentsFileName, expectedEdits).FileBytes();
    // The batch gets a freshly read list, the same start that the first single edit had.
    CLineList lines = LinesOf(bytes);
    EXPECT_EQ(EnterPagesInProject(lines, pages, contentsFileName), expectedEdits) << label;
    EXPECT_EQ(lines.FileBytes(), expected) << label;
}

// The counterpart for the contents file: the edits must agree page by page and in the same order,
// and the bytes exactly, line ends included.
void ExpectContentsBatchAsOneAfterAnother(const std::string& bytes,
                                          const std::vector<ContentsPageEntry>& pages,
                                          const std::string& label) {
    std::vector<ContentsEdit> expectedEdits;
    const std::string expected =
        ContentsOneAfterAnother(LinesOf(bytes), pages, expectedEdits).FileBytes();
    CLineList lines = LinesOf(bytes);
    EXPECT_EQ(EnterPagesInContents(lines, pages), expectedEdits) << label;
    EXPECT_EQ(lines.FileBytes(), expected) << label;
}

// The alias of HIDD_FIND_DIALOG is set between tabs and names find.htm, which is not under
// [FILES]; the other two aliases name listed pages.
constexpr char kSampleProject[] =
    "[OPTIONS]\r\nCompatibility=1.1 or later\r\nCompiled file=Sample.chm\r\n"
    "Contents file=Sample.hhc\r\nDefault topic=Introduction.htm\r\nTitle=Sample Help\r\n\r\n\r\n"
    "[FILES]\r\nIntroduction.htm\r\nABOUTBOX.htm\r\nOPTIONS.htm\r\n\r\n[ALIAS]\r\n"
    "HIDD_ABOUTBOX = ABOUTBOX.htm\r\nHIDD_OPTIONS = "
    "OPTIONS.htm\r\nHIDD_FIND_DIALOG\t=\tfind.htm\r\n"
    "\r\n[MAP]\r\n#include HTMLDefines.h\r\n";

TEST(EnterPagesInProjectTest, GivesTheLinesOfOneEditAfterAnother) {
    // Together the pages use each of the three alias changes. HIDD_OPTIONS is listed and mapped
    // already, HIDD_FIND_DIALOG has an alias to another page, and the last page has no help ID.
    const std::vector<ProjectPageEntry> pages = {
        {"HIDD_SAMPLE_DIALOG", "SAMPLE_DIALOG.htm", AliasChange::kAdd},
        {"HIDD_FIND_DIALOG", "FIND_DIALOG.htm", AliasChange::kReplace},
        {"HIDD_PRINT_SETUP", "PRINT_SETUP.htm", AliasChange::kKeep},
        {"HIDD_OPTIONS", "OPTIONS.htm", AliasChange::kAdd},
        {"", "Glossary.html", AliasChange::kAdd},
    };
    struct Case {
        const char* label;
        std::string project;
        std::string contentsFileName;
    };
    // An empty contents file name leaves the project's contents option alone. In the last case the
    // name itself holds "[FILES]", and the single edits bring it in after the first page, before
    // the second is entered.
    const std::vector<Case> cases = {
        {"the sample project", kSampleProject, ""},
        {"pointed at a new contents file after the first page", kSampleProject, "Sample.hhc"},
        {"no sections yet, no options", "", "App.hhc"},
        {"options without the contents option", "[OPTIONS]\r\nTitle=x\r\n", "App.hhc"},
        {"line feeds alone", "[FILES]\na.htm\n[ALIAS]\nHIDD_FIND_DIALOG = gone.htm\n", ""},
        {"headers inside longer lines and an alias section in small letters",
         "x[FILES]y\r\n[alias]\r\nHIDD_FIND_DIALOG=old.htm\r\n;[ALIAS]\r\n", ""},
        {"the alias maps the page already, in other letters",
         "[FILES]\r\n[ALIAS]\r\nhidd_find_dialog = find_dialog.HTM#top\r\n", ""},
        {"a header that only the contents option holds", "[OPTIONS]\r\n", "[FILES].hhc"},
    };
    for (const Case& c : cases) {
        ExpectProjectBatchAsOneAfterAnother(c.project, pages, c.contentsFileName, c.label);
    }
}

TEST(EnterPagesInProjectTest, PageNamesThatHoldTheHeadersMoveTheEntriesAsTheyWould) {
    // A hostile header can give a help ID any text without blanks: once its page is entered,
    // the first line holding a header may be that page's line.
    const std::vector<ProjectPageEntry> pages = {
        {"HIDD_[ALIAS]", "[ALIAS].htm", AliasChange::kAdd}, {"HIDD_B", "B.htm", AliasChange::kAdd},
        {"HIDD_[FILES]", "[FILES].htm", AliasChange::kAdd}, {"HIDD_C", "C.htm", AliasChange::kAdd},
        {"HIDD_D", "HIDD_B = B.htm", AliasChange::kAdd},
    };
    // The second project has its sections in reverse order and the third has none. The project
    // text serves as the label.
    for (const std::string& project :
         {std::string(kSampleProject), std::string("[ALIAS]\r\n[FILES]\r\n"), std::string()}) {
        ExpectProjectBatchAsOneAfterAnother(project, pages, "", project);
    }
}

/// Random lines of a project file and pages to enter, from texts that hit every branch of the
/// edit: headers in and out of longer lines and in other letters, alias lines of the pages'
/// help IDs, pages listed already.
class CRandomProject {
public:
    // The seed fixes the whole run of numbers, so the seed named in a failure makes the same case
    // again in the same program.
    explicit CRandomProject(std::uint32_t seed) : random_(seed) {}

    // A number from 0 to n - 1; n must not be 0, as it is the divisor.
    std::size_t Below(std::size_t n) { return random_() % n; }

    std::string Bytes() {
        // A header may be missing, repeated or behind its entries, since lines are drawn without
        // regard to order.
        static const Strings kLines = {"[FILES]",
                                       "[ALIAS]",
                                       "[alias]",
                                       "[OPTIONS]",
                                       "x[FILES]",
                                       "; [ALIAS]",
                                       "[MAP]",
                                       "A.htm",
                                       "b.htm",
                                       "HIDD_A = x.htm",
                                       "hidd_b=B.htm",
                                       "HIDD_C\t=\tc.htm#x",
                                       "Contents file=Old.hhc",
                                       "",
                                       "Title=T"};
        std::string bytes;
        // Below(25) gives 0 to 24 lines, so an empty file occurs as well.
        for (std::size_t count = Below(25); count > 0; --count) {
            // About one line in four ends with a line feed alone, which mixes both line ends in
            // one file.
            bytes += kLines[Below(kLines.size())] + (Below(4) == 0 ? "\n" : "\r\n");
        }
        return bytes;
    }

    // Draws 0 to 5 pages; an ID may come up more than once, so a batch can enter the same page
    // twice.
    std::vector<ProjectPageEntry> Pages() {
        static const Strings kIds = {"HIDD_A", "HIDD_B", "HIDD_C", "HIDD_D", "", "HIDD_[FILES]"};
        std::vector<ProjectPageEntry> pages;
        for (std::size_t count = Below(6); count > 0; --count) {
            const std::string& id = kIds[Below(kIds.size())];
            // Cuts off the five characters of "HIDD_": "HIDD_A" gives "A.htm" and "HIDD_[FILES]"
            // gives "[FILES].htm". The empty ID needs a name of its own, because substr(5) would
            // throw on it.
            const std::string file = id.empty() ? "Topic.htm" : id.substr(5) + ".htm";
            // About one page in five is b.htm whatever its ID, so several IDs can share a file.
            // The cast relies on 0, 1 and 2 being values of AliasChange.
            pages.push_back(
                {id, Below(5) == 0 ? "b.htm" : file, static_cast<AliasChange>(Below(3))});
        }
        return pages;
    }

private:
    std::mt19937 random_;
};

TEST(EnterPagesInProjectTest, AgreesWithOneEditAfterAnotherOnRandomProjects) {
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
        CRandomProject random(seed);
        // Lines, pages and contents name come from one generator in this order; drawing them in
        // another order would change the case that each seed stands for.
        const std::string bytes = random.Bytes();
        const std::vector<ProjectPageEntry> pages = random.Pages();
        const std::string contents = random.Below(2) == 0 ? "App.hhc" : "";
        ExpectProjectBatchAsOneAfterAnother(bytes, pages, contents, "seed " + std::to_string(seed));
        // Stops at the first seed that fails, so that the output shows one case and not thousands.
        if (HasFailure()) {
            break;
        }
    }
}

TEST(EnterPagesInContentsTest, GivesTheLinesOfOneEditAfterAnother) {
    // The template is split at its line feeds and passed on as file bytes, so this case starts
    // from text in the form of a file on disk.
    const std::string made(LoadResourceString(kStringContentsTemplate));
    CLineList template103;
    template103.Split(made, "\n");
    // The last page repeats the first under another title, so the batch must treat a page it has
    // just entered as the single edits do. The others bring quotation marks in a title and a page
    // without a help ID.
    const std::vector<ContentsPageEntry> pages = {
        {"SAMPLE_DIALOG.htm", "HIDD_SAMPLE_DIALOG", "Help page for project ID HIDD_SAMPLE_DIALOG"},
        {"ABOUTBOX.htm", "HIDD_ABOUTBOX", "About Sample"},
        {"find.htm", "HIDD_FIND_DIALOG", "Find \"it\""},
        {"Glossary.html", "", "Glossary"},
        {"SAMPLE_DIALOG.htm", "HIDD_SAMPLE_DIALOG", "again"},
    };
    struct Case {
        const char* label;
        std::string contents;
    };
    // The sample lists ABOUTBOX.htm already. Two cases lack what their labels say: one has its
    // list tags in small letters only, the other has its object end before the folder's name.
    const std::vector<Case> cases = {
        {"a contents file made from the template", template103.FileBytes()},
        {"the sample's contents file",
         "<HTML>\r\n<UL>\r\n\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
         "\t\t<param name=\"Name\" value=\"About\">\r\n"
         "\t\t<param name=\"Local\" value=\"ABOUTBOX.htm\">\r\n\t\t</OBJECT>\r\n</UL>\r\n"},
        {"the folder entry there already",
         "<UL>\r\n<LI> <OBJECT>\r\n<param name=\"Name\" value=\"Quillory pages\">\r\n</OBJECT>\r\n"
         "</UL>\r\n"},
        {"no list tags", "<ul>\r\n</ul>\r\n"},
        {"no object end after the folder", "<UL>\r\n</OBJECT>\r\nQuillory pages\r\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        ExpectContentsBatchAsOneAfterAnother(c.contents, pages, c.label);
    }
}

TEST(EnterPagesInContentsTest, AgreesWithOneEditAfterAnotherOnRandomContents) {
    // The lines are drawn singly, so tags are mostly unbalanced and "Quillory pages" can stand
    // outside an object or occur twice.
    static const Strings kLines = {"<UL>",
                                   "</UL>",
                                   "<ul>",
                                   "</OBJECT>",
                                   "\t\t</OBJECT>",
                                   "Quillory pages",
                                   "<param name=\"Local\" value=\"A.htm\">",
                                   "<param name=\"Local\" value=\"b.htm\">x",
                                   "<OBJECT type=\"text/sitemap\">",
                                   ""};
    // Some names hold the same texts as the lines above, such as "</OBJECT>" and "Quillory pages",
    // so an entered page can look like a part of the file's structure. One file name is empty.
    static const std::vector<ContentsPageEntry> kPages = {
        {"A.htm", "HIDD_A", "A"},
        {"b.htm", "HIDD_B", "B"},
        {"C.htm", "HIDD_C", "C \"q\""},
        {"Quillory pages.htm", "", "Q"},
        {"", "HIDD_E", "E"},
        {"</OBJECT>.htm", "HIDD_</OBJECT>", "O"},
    };
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
        std::mt19937 random(seed);
        std::string bytes;
        // From 0 to 14 lines, each ended by CR LF, and below from 0 to 5 pages.
        for (std::size_t count = random() % 15; count > 0; --count) {
            bytes += kLines[random() % kLines.size()] + "\r\n";
        }
        std::vector<ContentsPageEntry> pages;
        for (std::size_t count = random() % 6; count > 0; --count) {
            // Pages are drawn with repeats, so one batch may hold the same page several times.
            pages.push_back(kPages[random() % kPages.size()]);
        }
        ExpectContentsBatchAsOneAfterAnother(bytes, pages, "seed " + std::to_string(seed));
        if (HasFailure()) {
            break;
        }
    }
}

}  // namespace
