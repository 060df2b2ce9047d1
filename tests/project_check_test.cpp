/*
 * Checks how a help project is compared with its grid rows, contents file, help-ID header and
 * disk. Fill turns short row descriptions into a table, Check and CheckWithHeader parse project
 * lines and pass them to Gathered, and Gathered runs CheckProject on a fake disk and collects the
 * findings in order. The tables near the top compare only kind, file and subject; later cases add
 * lines and messages. FindingsOfEveryKind makes at least one finding of each kind and also feeds
 * the tests of WithoutKinds, so a change to it affects several tests.
 */
#include "project/project_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "project/columns.h"
#include "project/grid_rows.h"
#include "project/header_freshness.h"
#include "project/help_id_defines.h"
#include "project/help_id_header.h"
#include "project/page_names.h"
#include "project/row_table.h"
#include "support/text.h"
#include "testkit/fake_disk.h"

namespace {

using Lines = std::vector<std::string>;

/// A row as the refresh leaves it: type, help ID, file name and the two flags.
struct Row {
    std::string type;
    std::string helpId;
    std::string fileName;
    // Fill compares the two flags with kFlagFound; any other text, such as the empty string, means
    // that the file does not name the page.
    std::string inProject;
    std::string inContents;
};

// Expects a table without rows of its own. It makes row 0 a fixed heading row, which is why loops
// over the rows in this code begin at 1.
void Fill(CRowTable& table, const std::vector<Row>& rows) {
    table.SetColumnCount(kColumnCount);
    table.SetRowCount(1);
    table.SetFixedRowCount(1);
    for (const Row& row : rows) {
        // InsertRowOf decides where the row goes and returns its index, so the cells must be set
        // through that index and not by counting the rows given. Every type other than
        // kDialogRowType makes a page row.
        const int r =
            InsertRowOf(table, row.type == kDialogRowType ? RowKind::kHelpId : RowKind::kPage);
        table.SetCellText(r, kColumnDialogId, row.helpId);
        table.SetCellText(r, kColumnFileName, row.fileName);
        ShowListed(
            table, r,
            {.inProject = row.inProject == kFlagFound, .inContents = row.inContents == kFlagFound});
    }
}

// These names turn up in the expected findings: App.hhp for the project file, App.hhc for the
// contents file and HTMLDefines.h for the header. No test here opens them, as their contents are
// passed in already parsed.
const ProjectFiles kFiles{{"App.hhp", "App.hhp", true},
                          {"App.hhc", "App.hhc", true},
                          {"HTMLDefines.h", "HTMLDefines.h", true}};

/// The pages of the rows whose HHC? cell says that the contents file names them: a contents
/// file that agrees with the grid.
Lines ContentsPagesOf(const CRowTable& table) {
    Lines pages;
    for (int row = 1; row < table.RowCount(); ++row) {
        if (table.Facts(row).inContents) {
            pages.push_back(table.CellText(row, kColumnFileName));
        }
    }
    return pages;
}

/// The findings of CheckProject, gathered in their order, with a contents file that names the
/// pages `contentsPages`, by default those whose rows say so.
std::vector<Finding> Gathered(const CRowTable& table, const ProjectEntries& entries,
                              const std::optional<HelpIdHeader>& header, const Lines& disk,
                              const std::optional<Lines>& contentsPages = std::nullopt) {
    std::vector<Finding> findings;
    CheckedProject project;
    project.files = kFiles;
    project.entries = entries;
    project.header = header;
    // No list given and an empty list are different: without one the rows' own flags stand in for
    // the contents file, while an empty list is a contents file that names no page.
    project.contentsPages = contentsPages ? *contentsPages : ContentsPagesOf(table);
    // These projects have no resource header; the comparison with one is tested on its own.
    CheckProject(
        table, project, FakeDisk(disk),
        WithoutKinds([&findings](Finding&& finding) { findings.push_back(std::move(finding)); },
                     {FindingKind::kNoResource}));
    return findings;
}

/// A [MAP] section that gives the help IDs of the cases their context numbers.
const Lines kMapLines{"[MAP]", "#define HIDD_ABOUTBOX 0x20064", "#define HIDD_MAIN 0x20065"};

/// The findings of `rows` against a project file of `projectLines` and then kMapLines, without
/// a help-ID header, on a disk of `disk`.
std::vector<Finding> Check(const std::vector<Row>& rows, Lines projectLines, const Lines& disk) {
    // kMapLines go after the project's lines, so the line numbers of those do not shift. They give
    // numbers to HIDD_ABOUTBOX and HIDD_MAIN only; a row with any other help ID also brings a
    // finding about [MAP], as HIDD_FIND does further down.
    CRowTable table;
    Fill(table, rows);
    projectLines.insert(projectLines.end(), kMapLines.begin(), kMapLines.end());
    return Gathered(table, ParseProjectLines(projectLines, kFiles.project.name), std::nullopt,
                    disk);
}

/// What a finding is, without its sentence.
struct Found {
    FindingKind kind;
    // Usually the file in which the fault stands, such as App.hhp. For kNoPage it is the page that
    // is missing, so HIDD_MAIN without a page gives MAIN.htm here.
    std::string file;
    std::string subject;
    // Lets whole vectors be compared, so the tables check the order of the findings as well as
    // their content.
    bool operator==(const Found&) const = default;
};

std::vector<Found> WhatWasFound(const std::vector<Finding>& findings) {
    std::vector<Found> found;
    for (const Finding& finding : findings) {
        found.push_back({finding.kind, finding.file, finding.subject});
    }
    return found;
}

// GoogleTest finds this by the argument's type and prints it when a comparison fails; without it a
// Found would show as raw bytes.
void PrintTo(const Found& found, std::ostream* out) {
    *out << FindingKindName(found.kind) << " " << found.file << " " << found.subject;
}

// With kAboutProject and ABOUTBOX.htm on disk this row gives no finding. Cases that start from it
// therefore show only what they add or change.
const Row kAboutRow{"Dialog", "HIDD_ABOUTBOX", "ABOUTBOX.htm", "Y", "Y"};
const Lines kAboutProject{"[FILES]", "ABOUTBOX.htm", "[ALIAS]", "HIDD_ABOUTBOX = ABOUTBOX.htm"};

TEST(CheckProject, FindsEachKindWhereItIs) {
    using K = FindingKind;
    struct Case {
        const char* label;
        std::vector<Row> rows;
        Lines project;
        Lines disk;
        std::vector<Found> found;
    };
    // One cause should give one finding. HIDD_MAIN with neither page nor alias gives kNoPage
    // alone, not kNoAlias as well; with an alias to the absent Main.htm it gives only kNotOnDisk
    // for that name. Yet each place that names a lost file counts: Old.htm in [FILES] and again in
    // [ALIAS] makes two findings. Where only letter case differs, [FILES] gives kCaseOnly and an
    // alias gives kAliasCase. An alias into another compiled file, as with Other.chm, is not
    // looked up on disk.
    const Case cases[] = {
        {"all in place", {kAboutRow}, kAboutProject, {"ABOUTBOX.htm"}, {}},
        {"a help ID without page or alias is one cause",
         {kAboutRow, {"Dialog", "HIDD_MAIN", "", "", ""}},
         kAboutProject,
         {"ABOUTBOX.htm"},
         {{K::kNoPage, "MAIN.htm", "HIDD_MAIN"}}},
        {"a help ID whose alias names a page that is gone is one cause",
         {kAboutRow, {"Dialog", "HIDD_MAIN", "", "", ""}},
         {"[FILES]", "ABOUTBOX.htm", "[ALIAS]", "HIDD_ABOUTBOX = ABOUTBOX.htm",
          "HIDD_MAIN = Main.htm"},
         {"ABOUTBOX.htm"},
         {{K::kNotOnDisk, "App.hhp", "Main.htm"}}},
        {"a page the files miss",
         {kAboutRow, {"Page", "", "Notes.htm", "", "Y"}, {"Page", "", "Intro.htm", "Y", ""}},
         {"[FILES]", "ABOUTBOX.htm", "Intro.htm", "[ALIAS]", "HIDD_ABOUTBOX = ABOUTBOX.htm"},
         {"ABOUTBOX.htm", "Notes.htm", "Intro.htm"},
         {{K::kNotInProject, "App.hhp", "Notes.htm"}, {K::kNotInContents, "App.hhc", "Intro.htm"}}},
        {"a help ID's page on disk in another letter case is the names' case findings",
         {kAboutRow},
         kAboutProject,
         {"AboutBox.htm"},
         {{K::kCaseOnly, "App.hhp", "ABOUTBOX.htm"}, {K::kAliasCase, "App.hhp", "ABOUTBOX.htm"}}},
        {"an alias line only in a comment or another section does not count",
         {kAboutRow},
         {"[FILES]", "ABOUTBOX.htm", "HIDD_ABOUTBOX = ABOUTBOX.htm", "[ALIAS]",
          ";HIDD_ABOUTBOX = ABOUTBOX.htm"},
         {"ABOUTBOX.htm"},
         {{K::kNoAlias, "App.hhp", "HIDD_ABOUTBOX"},
          // In [FILES] the line is an entry, and no file has that name.
          {K::kNotOnDisk, "App.hhp", "HIDD_ABOUTBOX = ABOUTBOX.htm"}}},
        {"the help ID of an alias is compared ignoring letter case, as the compiler does",
         {kAboutRow, {"Dialog", "HIDD_MAIN", "MAIN.htm", "Y", "Y"}},
         {"[FILES]", "ABOUTBOX.htm", "MAIN.htm", "[ALIAS]", "HIDD_AboutBox = ABOUTBOX.htm",
          "HIDD_MAIN2 = MAIN.htm"},
         {"ABOUTBOX.htm", "MAIN.htm"},
         {{K::kNoAlias, "App.hhp", "HIDD_MAIN"}}},
        {"alias targets with an anchor, the own compiled file, a sub-folder; another file's",
         {{"Dialog", "HIDD_ABOUTBOX", "html\\about.htm", "Y", "Y"}},
         {"[OPTIONS]", "Compiled file=App.chm", "[FILES] ; in html", "html\\about.htm", "[ALIAS]",
          "HIDD_ABOUTBOX = App.chm::/html\\about.htm#top", "HID_APP_ABOUT = html/about.htm#history",
          "HID_OTHER = Other.chm::/gone.htm", "HID_MENU = html\\menu_settings#top", "[MAP]",
          "#define HID_APP_ABOUT 0x1E100", "#define HID_OTHER 0x1E101", "#define HID_MENU 0x1E102"},
         {"html/about.htm", "html/menu_settings.htm"},
         {{K::kNotOnDisk, "App.hhp", "html\\menu_settings#top"}}},
        {"entries and alias targets that are not on disk",
         {kAboutRow},
         {"[FILES]", "ABOUTBOX.htm", "Old.htm", "html\\Gone.htm", "[ALIAS]",
          "HIDD_ABOUTBOX = ABOUTBOX.htm", "HIDD_OLD = Old.htm", "HIDD_NONE ="},
         {"ABOUTBOX.htm"},
         {{K::kNotOnDisk, "App.hhp", "Old.htm"},
          {K::kNotOnDisk, "App.hhp", "html\\Gone.htm"},
          {K::kNotOnDisk, "App.hhp", "Old.htm"},
          {K::kNotOnDisk, "App.hhp", ""}}},
        {"backslashes separate folders; letter case is told apart per name",
         {kAboutRow},
         {"[FILES]", "ABOUTBOX.htm", "html\\Intro.htm", "html\\glossary.html", "[ALIAS]",
          "HIDD_ABOUTBOX = ABOUTBOX.htm", "HIDD_INTRO = html\\intro.HTM"},
         {"ABOUTBOX.htm", "html/Intro.htm", "Html/Glossary.html"},
         {{K::kCaseOnly, "App.hhp", "html\\glossary.html"},
          {K::kAliasCase, "App.hhp", "html\\intro.HTM"}}},
        {"included alias files must be on disk",
         {kAboutRow, {"Dialog", "HIDD_MAIN", "MAIN.htm", "Y", "Y"}},
         {"[FILES]", "ABOUTBOX.htm", "MAIN.htm", "[ALIAS]", "#include alias.h", "#include Gone.h",
          "#include OTHER.h"},
         {"ABOUTBOX.htm", "MAIN.htm", "alias.h", "Other.h"},
         {{K::kNoAlias, "App.hhp", "HIDD_ABOUTBOX"},
          {K::kNoAlias, "App.hhp", "HIDD_MAIN"},
          {K::kNotOnDisk, "App.hhp", "Gone.h"},
          {K::kCaseOnly, "App.hhp", "OTHER.h"}}},
        {"a help ID that stands twice gives its findings once",
         {{"Dialog", "HIDD_MAIN", "", "", ""}, {"Dialog", "HIDD_MAIN", "", "", ""}},
         {"[FILES]", "[ALIAS]"},
         {},
         {{K::kNoPage, "MAIN.htm", "HIDD_MAIN"}}},
        {"a page two rows spell differently is one page, named as the disk spells it",
         {{"Dialog", "HIDD_ABOUTBOX", "HID_APP_ABOUT.htm", "", ""},
          {"Page", "", "hid_app_about.htm", "", ""}},
         {"[FILES]", "hid_app_about.htm", "[ALIAS]", "HIDD_ABOUTBOX = HID_APP_ABOUT.htm"},
         {"hid_app_about.htm"},
         {{K::kNotInContents, "App.hhc", "hid_app_about.htm"},
          {K::kAliasCase, "App.hhp", "HID_APP_ABOUT.htm"}}},
        {"the project's own compiled file is named after it without the option",
         {kAboutRow},
         {"[FILES]", "ABOUTBOX.htm", "[ALIAS]", "HIDD_ABOUTBOX = App.chm::/ABOUTBOX.htm#top"},
         {"ABOUTBOX.htm"},
         {}},
        {"a row whose page is gone is passed over like one that never had it",
         {{"Page", "", "", "Y", "Y"}},
         {},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Check parses the project without a header, so no case of this table can give a finding
        // about the header.
        EXPECT_EQ(WhatWasFound(Check(c.rows, c.project, c.disk)), c.found);
    }
}

TEST(CheckProject, NamesTheProjectAndTheContentsFileListAreComparedAsTheCompilerDoes) {
    CRowTable table;
    // The flags are all empty although three of the four pages are in [FILES]. Only Index.htm is
    // expected as missing from the project, so an empty flag alone makes no finding.
    Fill(table, {{"Dialog", "HIDD_ABOUTBOX", "html\\About.htm", "", ""},
                 {"Page", "", "R&D.htm", "", ""},
                 {"Page", "", "Notes.htm", "", ""},
                 {"Page", "", "Index.htm", "", ""}});
    // "html/about.htm" is the same page as html\About.htm of the first row, so it is not missing
    // from the project. The disk has About.htm with a capital, which leaves a kCaseOnly finding
    // for the entry.
    const ProjectEntries entries = ParseProjectLines(
        {"[FILES]", "html/about.htm", "R&D.htm", "Notes.htm", "[ALIAS]",
         "HIDD_ABOUTBOX = html\\About.htm", "[MAP]", "#define HIDD_ABOUTBOX 0x20064"},
        kFiles.project.name);
    // The contents file is HTML: its values may hold entities, and Windows' separators or
    // none in front.
    const Lines contents{"HTML\\about.HTM", "r&amp;d.htm", "/notes.htm#top", "App.chm::/index.htm"};
    // The list passed here replaces the one Gathered would take from the rows' flags. All four
    // names in it match a row once entities, separators, anchors, the App.chm prefix and letter
    // case are evened out, so no kNotInContents is expected.
    const std::vector<Finding> findings =
        Gathered(table, entries, std::nullopt,
                 {"html/About.htm", "R&D.htm", "Notes.htm", "Index.htm"}, contents);
    EXPECT_EQ(WhatWasFound(findings),
              (std::vector<Found>{{FindingKind::kNotInProject, "App.hhp", "Index.htm"},
                                  {FindingKind::kCaseOnly, "App.hhp", "html/about.htm"}}));
}

TEST(ComparedPageName, MakesTheNamesOfOnePageEqual) {
    struct Case {
        const char* name;
        const char* compared;
    };
    // Backslashes become slashes, and leading "./" and "/" go, even when repeated as in
    // ".\.\x.htm". An entity is decoded only when it is complete and in range: "&amp" without its
    // semicolon, "&#0;" and "&#300;" stay as they are.
    const Case cases[] = {
        {"html\\About.HTM", "HTML/ABOUT.HTM"},
        {"./html/about.htm", "HTML/ABOUT.HTM"},
        {"/html/about.htm", "HTML/ABOUT.HTM"},
        {".\\.\\x.htm", "X.HTM"},
        {"R&amp;D &quot;1&quot; &#39;2&#x27;.htm", "R&D \"1\" '2'.HTM"},
        {"a&amp", "A&AMP"},
        {"a&#0;b&#300;c", "A&#0;B&#300;C"},
    };
    for (const Case& c : cases) {
        // The expected text goes through FoldedText too, so the table does not depend on whether
        // names are folded to upper or lower case.
        EXPECT_EQ(ComparedPageName(c.name), FoldedText(c.compared)) << c.name;
    }
}

TEST(ContentsLocalValues, TakesTheLocalParametersOfTheEntries) {
    // The second entry is in other letter case with single quotes, and "late.htm" has its value
    // before its name; both count. Parameters called Name or ImageNumber do not. The last value
    // has no closing quote and is left out.
    const std::string contents =
        "<UL>\r\n\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
        "\t\t<param name=\"Name\" value=\"About\">\r\n"
        "\t\t<param name=\"Local\" value=\"html\\about.htm\">\r\n"
        "\t\t</OBJECT>\r\n"
        "\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
        "\t\t<PARAM NAME='local' VALUE='R&amp;D.htm'>\r\n"
        "\t\t<param name=\"ImageNumber\" value=\"11\">\r\n"
        "\t\t<param value=\"late.htm\" name=\"Local\">\r\n"
        "\t\t<param name=\"Local\" value=\"cut.htm\r\n";
    // Values come back in the order of the file and with their entities still in place:
    // "R&amp;D.htm" is decoded only when names are compared.
    EXPECT_EQ(ContentsLocalValues(contents), (Lines{"html\\about.htm", "R&amp;D.htm", "late.htm"}));
}

TEST(CheckProject, AliasesOfAnIncludedFileCountAndItsTargetsAreItsOwn) {
    CRowTable table;
    Fill(table, {{"Dialog", "HIDD_MAIN", "MAIN.htm", "Y", "Y"}});
    // The project has no alias line of its own, only the include. Parsing these lines does not
    // supply what alias.h says, so its lines are added by the call below.
    ProjectEntries entries = ParseProjectLines(
        {"[ALIAS]", "#include alias.h", "[MAP]", "#define HIDD_MAIN 0x20065"}, "App.hhp");
    // Adds to the entries already parsed and notes the file each alias came from. Without this
    // call HIDD_MAIN would have no alias at all.
    ParseAliasLines({"; the dialogs", "HIDD_MAIN = Main.htm"}, "alias.h", entries);
    const std::vector<Finding> findings =
        Gathered(table, entries, std::nullopt, {"MAIN.htm", "alias.h"});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, FindingKind::kAliasCase);
    EXPECT_EQ(findings[0].file, "alias.h");
    EXPECT_EQ(findings[0].line, 2);
}

TEST(CheckProject, AnIncludedFileOutsideTheFolderIsNamedAsNotChecked) {
    CRowTable table;
    Fill(table, {kAboutRow});
    ProjectEntries entries = ParseProjectLines(kAboutProject, "App.hhp");
    // Each pair is the name as it is written and its line in the project file. They are set by
    // hand, so the test needs no reader of include files.
    entries.aliasOutside = {{"..\\resource.hm", 7}, {"/proc/self/environ", 8}};
    // The fake disk holds both outside files on purpose: they must be reported as not checked even
    // though a look at the disk would find them.
    const std::vector<Finding> findings = Gathered(
        table, entries, std::nullopt, {"ABOUTBOX.htm", "../resource.hm", "/proc/self/environ"});
    std::vector<Finding> outside;
    // kAboutProject has no [MAP] section, so findings of other kinds may come along; they are not
    // what this test is about.
    for (const Finding& finding : findings) {
        if (finding.kind == FindingKind::kAliasOutside) {
            outside.push_back(finding);
        }
    }
    EXPECT_EQ(outside,
              (std::vector<Finding>{
                  {FindingKind::kAliasOutside, "App.hhp", 7, "..\\resource.hm",
                   "[ALIAS] includes ..\\resource.hm, which is outside the project folder: not "
                   "checked"},
                  {FindingKind::kAliasOutside, "App.hhp", 8, "/proc/self/environ",
                   "[ALIAS] includes /proc/self/environ, which is outside the project folder: not "
                   "checked"},
              }));
}

TEST(CheckProject, MessagesSayWhatIsMissingAndWhereTheDiskDiffers) {
    // HIDD_MAIN has an alias, so its missing page shows only as the absent Gone.htm. HIDD_FIND has
    // neither alias nor number, and Check's [MAP] lines do not define it, so it gives two
    // findings. The entry help\NOTES.htm differs from the disk in both folder and file name but is
    // reported once, with the disk's full spelling.
    const std::vector<Finding> findings =
        Check({{"Dialog", "HIDD_MAIN", "", "", ""},
               {"Dialog", "HIDD_ABOUTBOX", "AboutBox.htm", "Y", "Y"},
               {"Page", "", "Notes.htm", "", ""},
               {"Page", "", "Extra.htm", "", "Y"},
               {"Dialog", "HIDD_FIND", "", "", ""}},
              {"[FILES]", "Notes.htm", "Old.htm", "help\\NOTES.htm", "[ALIAS]", "#include alias.h",
               "HIDD_MAIN = Gone.htm", "HIDD_ABOUTBOX = aboutbox.htm", "HIDD_NONE ="},
              {"Notes.htm", "AboutBox.htm", "Help/Notes.htm", "Extra.htm"});
    std::vector<std::string> lines;
    for (const Finding& finding : findings) {
        // Kind and file are put in front of the message, so that one list of strings checks all
        // three.
        lines.push_back(std::string(FindingKindName(finding.kind)) + " " + finding.file + ": " +
                        finding.message);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "contents App.hhc: page Notes.htm is not named in the contents file",
                         "project App.hhp: page Extra.htm is not named in the project file",
                         "page FIND.htm: help ID HIDD_FIND has no page and no line in [ALIAS]: "
                         "quillory-cli fix makes both",
                         "map App.hhp: help ID HIDD_FIND has no context number: [MAP] brings in "
                         "no definition of it",
                         "missing App.hhp: [FILES] names Old.htm, which is not on disk",
                         "case App.hhp: [FILES] names help\\NOTES.htm, which matches "
                         "Help/Notes.htm on disk only when letter case is ignored",
                         "missing App.hhp: [ALIAS] includes alias.h, which is not on disk",
                         "missing App.hhp: the alias of HIDD_MAIN names Gone.htm, which is not "
                         "on disk",
                         "alias-case App.hhp: the alias of HIDD_ABOUTBOX names aboutbox.htm, which "
                         "matches AboutBox.htm on disk only when letter case is ignored",
                         "missing App.hhp: the alias of HIDD_NONE names no file",
                     }));
}

/// The findings of `rows` against a project file of exactly `projectLines` and a help-ID
/// header of `headerLines`, on a disk of `disk`.
std::vector<Finding> CheckWithHeader(const std::vector<Row>& rows, const Lines& projectLines,
                                     const Lines& headerLines, const Lines& disk) {
    CRowTable table;
    Fill(table, rows);
    // Unlike Check, this adds no [MAP] lines: the caller's lines are the whole project, and a
    // [MAP] section is there only if they hold one.
    return Gathered(table, ParseProjectLines(projectLines, kFiles.project.name),
                    ScanHelpIdHeader(headerLines), disk);
}

/// Findings of every kind: a [MAP] include outside the folder keeps the [MAP] and alias
/// findings back, so it has a project of its own.
std::vector<Finding> FindingsOfEveryKind() {
    std::vector<Finding> all = CheckWithHeader(
        {{"Dialog", "HIDD_ABOUTBOX", "", "", ""},
         {"Dialog", "HIDD_MAIN", "MAIN.htm", "Y", "Y"},
         {"Page", "", "Notes.htm", "", ""},
         {"Page", "", "Extra.htm", "", "Y"},
         {"Dialog", "HIDD_LOST", "", "", ""}},
        {"[FILES]", "Old.htm", "notes.HTM", "MAIN.htm", "[ALIAS]", "HIDD_ABOUTBOX = notes.htm",
         "HIDD_ABOUTBOX = Notes.htm", "HIDD_ABOUTBOX = MAIN.htm", "HIDD_GONE = Notes.htm",
         "main_index = MAIN.htm", "[MAP]", "#define HIDD_ABOUTBOX 0x20064",
         "#define HIDD_LOST 0x20071", "#define HID_FILE_OPEN 0x1E101"},
        {"// Dialogs (IDD_*) ", "#define HIDD_ABOUTBOX 0x20064", "#define HIDD_ABOUTBOX 0x20064",
         "#define HIDD_MAIN 0x20065", "#define HIDD_MAIN 0x20066", "#define HIDD_FIND 131172", "",
         "#define HIDD_LATE 0x20070"},
        {"Notes.htm", "MAIN.htm", "Extra.htm"});
    // The header is given but empty, which is not the same as none: it adds a marker finding
    // because no line opens a dialog section.
    const std::vector<Finding> outside =
        CheckWithHeader({}, {"[MAP]", "#include ..\\resource.hm"}, {}, {});
    all.insert(all.end(), outside.begin(), outside.end());
    CRowTable none;
    ProjectEntries aliasOutside;
    // Without rows or a header this project gives just the finding for the outside alias file.
    aliasOutside.aliasOutside = {{"..\\aliases.h", 3}};
    const std::vector<Finding> unread = Gathered(none, aliasOutside, std::nullopt, {});
    all.insert(all.end(), unread.begin(), unread.end());
    // The kinds about the resource header are gathered straight from CheckHeaderFreshness, because
    // Gathered leaves kNoResource out. The findings are added behind those already in the list.
    const auto freshness = [&all](const CheckedProject& project) {
        CheckHeaderFreshness(project,
                             [&all](Finding&& finding) { all.push_back(std::move(finding)); });
    };
    CheckedProject stale;
    stale.files = kFiles;
    stale.header = HelpIdHeader();
    stale.resource.file = {"../resource.h", "../resource.h", true};
    stale.resource.read = true;
    // IDD_NEW with the value 0x70 is expected as HIDD_NEW with 0x20070, that is 0x20000 + 0x70.
    // The header is empty, so this help ID is missing from it and gives the stale-header finding.
    stale.resource.helpIds = HelpIdsOf({{"IDD_NEW", 0x70, 4}});
    stale.headerLayout = NewHeaderLayout("\r\n");
    stale.headerLayout->entries[3] = {{"HIDD_OLD", 0x20071, 21}};
    stale.headerLayout->commentLines[3] = 20;
    freshness(stale);
    // Run again with the resource header not found, the same project gives only the no-resource
    // finding: there is nothing to compare with, so the stale and extra help IDs are not reported
    // a second time.
    stale.resource.file.found = false;
    freshness(stale);
    return all;
}

TEST(CheckProject, FindsEveryKindWithItsLine) {
    std::vector<std::string> lines;
    for (const Finding& finding : FindingsOfEveryKind()) {
        lines.push_back(finding.file + ":" + std::to_string(finding.line) + " " +
                        std::string(FindingKindName(finding.kind)) + " " + finding.subject + ": " +
                        finding.message);
    }
    EXPECT_EQ(
        lines,
        (Lines{"HTMLDefines.h:7 marker HIDD_LATE: the dialog section ends here, which hides "
               "help ID HIDD_LATE on line 8",
               "HTMLDefines.h:3 define-twice HIDD_ABOUTBOX: help ID HIDD_ABOUTBOX is defined "
               "again, as it is on line 2",
               "HTMLDefines.h:5 define-conflict HIDD_MAIN: help ID HIDD_MAIN is defined again "
               "as 0x20066, but as 0x20065 on line 4",
               "HTMLDefines.h:6 same-value HIDD_FIND: help ID HIDD_FIND has the value 131172 "
               "of help ID HIDD_ABOUTBOX on line 2, so context help opens one page for both",
               "App.hhp:5 alias HIDD_MAIN: help ID HIDD_MAIN has no line in [ALIAS]",
               "App.hhp:11 map HIDD_MAIN: help ID HIDD_MAIN has no context number: [MAP] "
               "brings in no definition of it",
               "App.hhc:0 contents Notes.htm: page Notes.htm is not named in the contents "
               "file",
               "App.hhp:0 project Extra.htm: page Extra.htm is not named in the project file",
               "LOST.htm:0 page HIDD_LOST: help ID HIDD_LOST has no page and no line in "
               "[ALIAS]: quillory-cli fix makes both",
               "App.hhp:2 missing Old.htm: [FILES] names Old.htm, which is not on disk",
               "App.hhp:3 case notes.HTM: [FILES] names notes.HTM, which matches Notes.htm "
               "on disk only when letter case is ignored",
               "App.hhp:6 alias-case notes.htm: the alias of HIDD_ABOUTBOX names notes.htm, "
               "which matches Notes.htm on disk only when letter case is ignored",
               "App.hhp:7 alias-twice HIDD_ABOUTBOX: help ID HIDD_ABOUTBOX has a second alias "
               "line for the same page, after the one at App.hhp:6",
               "App.hhp:8 alias-conflict HIDD_ABOUTBOX: help ID HIDD_ABOUTBOX has a second "
               "alias line, to MAIN.htm, after the one at App.hhp:6 to notes.htm",
               "App.hhp:9 stale-alias HIDD_GONE: the alias of HIDD_GONE is for a help ID that "
               "neither the help-ID header nor [MAP] defines",
               "App.hhp:10 topic-alias main_index: the alias of main_index is for a topic "
               "name that [MAP] does not define, so context help never reaches it",
               "App.hhp:5 map-alias HID_FILE_OPEN: help ID HID_FILE_OPEN has a context "
               "number in [MAP] but no line in [ALIAS]",
               "HTMLDefines.h:0 marker HTMLDefines.h: no line \"// Dialogs (IDD_*)\" marks "
               "the dialog section, so no help ID of a dialog is seen",
               "App.hhp:2 map-outside ..\\resource.hm: [MAP] includes ..\\resource.hm, which "
               "is outside the project folder: it is not read, and the help IDs it may define "
               "are not checked against [MAP]",
               "App.hhp:3 alias-outside ..\\aliases.h: [ALIAS] includes ..\\aliases.h, which "
               "is outside the project folder: not checked",
               "HTMLDefines.h:20 stale-header HIDD_NEW: HIDD_NEW (0x20070) of ../resource.h is "
               "not in the header: F1 on it opens nothing; quillory-cli defines writes it",
               "HTMLDefines.h:21 extra-header HIDD_OLD: HIDD_OLD is no longer given by "
               "../resource.h",
               "HTMLDefines.h:0 no-resource resource.h: no resource.h above the project folder "
               "or in it: the help IDs were not compared with it"}));
}

TEST(CheckProject, HoldsBackWhereItCannotKnow) {
    struct Case {
        const char* label;
        Lines project;
        std::optional<Lines> header;     ///< none: the header could not be read
        std::vector<std::string> found;  ///< "KIND SUBJECT:LINE"
    };
    const Lines kHeader{"// Dialogs (IDD_*) ", "#define HIDD_MAIN 0x20065"};
    const Lines kAlias{"[FILES]", "MAIN.htm", "[ALIAS]", "HIDD_MAIN = MAIN.htm"};
    // Takes the first list by value and returns the longer copy, so kAlias stays the same for
    // every case.
    const auto with = [](Lines lines, const Lines& more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    const Case cases[] = {
        {"no [MAP] section", kAlias, kHeader, {"map HIDD_MAIN:0"}},
        {"a [MAP] include outside the folder may define anything",
         with(kAlias, {"HID_OLD = MAIN.htm", "[MAP]", "#include ..\\res\\resource.hm"}),
         kHeader,
         {"map-outside ..\\res\\resource.hm:7"}},
        {"a dialog's alias is stale only when the header was read",
         with(kAlias, {"HIDD_OLD = MAIN.htm", "[MAP]", "#define HIDD_MAIN 0x20065"}),
         std::nullopt,
         {}},
        {"another alias is stale when [MAP] is whole, header or not",
         with(kAlias, {"HID_OLD = MAIN.htm", "[MAP]", "#define HIDD_MAIN 0x20065"}),
         std::nullopt,
         {"stale-alias HID_OLD:5"}},
        {"a define given again on purpose, as its alias comment says, is no finding",
         with(kAlias, {"[MAP]", "#define HIDD_MAIN 0x20065"}),
         Lines{"// Dialogs (IDD_*) ", "#define HIDD_MAIN 0x20065",
               "#define HIDD_MAIN                               0x4000A // alias: IDD_MAIN_SIZE"},
         {}},
        {"a topic alias is a note, a help ID of [MAP] without alias too; a dialog's is not",
         with(kAlias, {"main_index = MAIN.htm", "[MAP]", "#define HIDD_MAIN 0x20065",
                       "#define HIDD_OTHER 0x20066", "#define AFX_HIDP_DEFAULT 0x30000"}),
         kHeader,
         {"topic-alias main_index:5", "map-alias AFX_HIDP_DEFAULT:3"}},
        {"a define without a value shares none, and [MAP]'s own defines count",
         with(kAlias, {"[MAP]", "#define HIDD_MAIN 0x20065"}),
         Lines{"#define _HTMLDEFINES_H", "// Dialogs (IDD_*) ", "#define HIDD_MAIN 0x20065",
               "#define _GUARD"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CRowTable table;
        // All cases share this one row, whose page is on the disk and in both files, so what is
        // found comes from the case's project and header lines.
        Fill(table, {{"Dialog", "HIDD_MAIN", "MAIN.htm", "Y", "Y"}});
        // Stays empty when the case has no header, which tells CheckProject that the header could
        // not be read; an empty header would instead be one without help IDs.
        std::optional<HelpIdHeader> header;
        if (c.header) {
            header = ScanHelpIdHeader(*c.header);
        }
        std::vector<std::string> found;
        for (const Finding& finding : Gathered(
                 table, ParseProjectLines(c.project, kFiles.project.name), header, {"MAIN.htm"})) {
            found.push_back(std::string(FindingKindName(finding.kind)) + " " + finding.subject +
                            ":" + std::to_string(finding.line));
        }
        EXPECT_EQ(found, c.found);
    }
}

/// What of `all` a sink of WithoutKinds hands on.
std::vector<Finding> Kept(const std::vector<Finding>& all, std::vector<FindingKind> ignored) {
    std::vector<Finding> kept;
    const FindingSink sink = WithoutKinds(
        [&kept](Finding&& finding) { kept.push_back(std::move(finding)); }, std::move(ignored));
    // The loop variable is a copy, because the sink takes its finding by moving from it and `all`
    // must stay whole for the comparisons of the caller.
    for (Finding finding : all) {
        sink(std::move(finding));
    }
    return kept;
}

TEST(WithoutKinds, LeavesOutExactlyTheKindsAsked) {
    const std::vector<Finding> all = FindingsOfEveryKind();
    std::vector<FindingKind> every;
    for (const FindingKindFacts& row : kFindingKinds) {
        const FindingKind kind = row.kind;
        every.push_back(kind);
        SCOPED_TRACE(std::string(FindingKindName(kind)));
        const std::vector<Finding> kept = Kept(all, {kind});
        // The expected list is made by erasing, which keeps the order, so the sink must neither
        // reorder nor change the findings it hands on.
        std::vector<Finding> expected = all;
        std::erase_if(expected, [kind](const Finding& finding) { return finding.kind == kind; });
        EXPECT_EQ(kept, expected);
        // Fails if FindingsOfEveryKind has no finding of this kind. Whoever adds a row to
        // kFindingKinds has to add an example there, or leaving the kind out would go untested.
        EXPECT_LT(kept.size(), all.size());
    }
    // The two ends of the range: with nothing to ignore every finding comes through, and with all
    // the kinds of the table none does.
    EXPECT_EQ(Kept(all, {}), all);
    EXPECT_TRUE(Kept(all, every).empty());
}

// Errors are what makes the compiled help or the application wrong; the rest works with the
// Windows help compiler, letter case among it.
TEST(SeverityOf, ErrorsAreWhatTheHelpOrTheApplicationGetsWrong) {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<std::string> notes;
    // Walks the table of kinds, so each kind lands in exactly one list. The lists follow the
    // table's order, and moving a row can break the comparisons below even when its severity stays
    // the same.
    for (const FindingKindFacts& row : kFindingKinds) {
        const FindingKind kind = row.kind;
        const Severity severity = SeverityOf(kind);
        (severity == Severity::kError     ? errors
         : severity == Severity::kWarning ? warnings
                                          : notes)
            .emplace_back(FindingKindName(kind));
    }
    EXPECT_EQ(errors,
              (std::vector<std::string>{"page", "alias", "missing", "marker", "define-conflict",
                                        "same-value", "alias-conflict", "map", "stale-header"}));
    EXPECT_EQ(warnings, (std::vector<std::string>{"project", "case", "define-twice", "alias-twice",
                                                  "stale-alias", "map-outside", "alias-outside",
                                                  "extra-header"}));
    EXPECT_EQ(notes, (std::vector<std::string>{"contents", "alias-case", "topic-alias", "map-alias",
                                               "no-resource"}));
    EXPECT_EQ(SeverityName(Severity::kError), "error");
    EXPECT_EQ(SeverityName(Severity::kWarning), "warning");
    EXPECT_EQ(SeverityName(Severity::kNote), "note");
}

TEST(FindingKindName, EveryKindHasItsOwnNameAndIsFoundByIt) {
    std::vector<std::string> names;
    for (const FindingKindFacts& row : kFindingKinds) {
        const FindingKind kind = row.kind;
        // Starts from a kind other than the one looked for, so a lookup that reports success
        // without setting its result cannot pass.
        FindingKind found =
            kind == FindingKind::kNoPage ? FindingKind::kCaseOnly : FindingKind::kNoPage;
        EXPECT_TRUE(FindingKindFromName(FindingKindName(kind), found));
        EXPECT_EQ(found, kind);
        names.emplace_back(FindingKindName(kind));
    }
    // Spells out the names in the order of the table. A new, renamed or moved kind must be changed
    // here as well.
    EXPECT_EQ(
        names,
        (std::vector<std::string>{
            "page",         "project",       "contents",       "alias",        "missing",
            "case",         "alias-case",    "marker",         "define-twice", "define-conflict",
            "same-value",   "alias-twice",   "alias-conflict", "stale-alias",  "map",
            "map-outside",  "alias-outside", "topic-alias",    "map-alias",    "stale-header",
            "extra-header", "no-resource"}));
    FindingKind unchanged = FindingKind::kNoAlias;
    // The match is exact: letter case counts, and neither a longer word nor the empty text is
    // accepted.
    for (const char* name : {"", "Page", "pages", "all"}) {
        EXPECT_FALSE(FindingKindFromName(name, unchanged)) << name;
    }
    // A failed lookup must leave the caller's variable as it was, so this holds the value set
    // before the loop.
    EXPECT_EQ(unchanged, FindingKind::kNoAlias);
}

}  // namespace
