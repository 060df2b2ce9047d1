#include "project/project_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "project/columns.h"
#include "project/row_table.h"

namespace {

using Lines = std::vector<std::string>;
using State = DiskSpelling::State;

/// A row as the refresh leaves it: type, help ID, file name and the two flags.
struct Row {
    std::string type;
    std::string helpId;
    std::string fileName;
    std::string inProject;
    std::string inContents;
};

void Fill(CRowTable& table, const std::vector<Row>& rows) {
    table.SetColumnCount(kColumnCount);
    table.SetRowCount(1);
    table.SetFixedRowCount(1);
    for (const Row& row : rows) {
        const int r = table.InsertRow(row.type);
        table.SetCellText(r, kColumnDialogId, row.helpId);
        table.SetCellText(r, kColumnFileName, row.fileName);
        table.SetCellText(r, kColumnInProject, row.inProject);
        table.SetCellText(r, kColumnInContents, row.inContents);
    }
}

/// A disk that holds `names` (with '/' between parts) and looks them up as the real one does:
/// exactly, else without regard to letter case.
DiskLookup DiskWith(Lines names) {
    return [names = std::move(names)](std::string_view asked) {
        std::string name(asked);
        std::replace(name.begin(), name.end(), '\\', '/');
        const auto folded = [](std::string text) {
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            return text;
        };
        DiskSpelling spelling;
        for (const std::string& onDisk : names) {
            if (onDisk == name) {
                return DiskSpelling{State::kExact, onDisk, onDisk};
            }
            if (spelling.state == State::kAbsent && folded(onDisk) == folded(name)) {
                spelling = {State::kCaseOnly, onDisk, onDisk};
            }
        }
        return spelling;
    };
}

const CheckedFiles kFiles{"App.hhp", "App.hhc"};

/// The findings of `rows` against a project file of `projectLines` on a disk of `disk`.
std::vector<Finding> Check(const std::vector<Row>& rows, const Lines& projectLines,
                           const Lines& disk) {
    CRowTable table;
    Fill(table, rows);
    return CheckProject(table, ParseProjectLines(projectLines, kFiles.projectFile), kFiles,
                        DiskWith(disk));
}

/// What a finding is, without its sentence.
struct Found {
    FindingKind kind;
    std::string file;
    std::string subject;
    bool operator==(const Found&) const = default;
};

std::vector<Found> WhatWasFound(const std::vector<Finding>& findings) {
    std::vector<Found> found;
    for (const Finding& finding : findings) {
        found.push_back({finding.kind, finding.file, finding.subject});
    }
    return found;
}

void PrintTo(const Found& found, std::ostream* out) {
    *out << FindingKindName(found.kind) << " " << found.file << " " << found.subject;
}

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
    const Case cases[] = {
        {"all in place", {kAboutRow}, kAboutProject, {"ABOUTBOX.htm"}, {}},
        {"a help ID without page or alias",
         {kAboutRow, {"Dialog", "HIDD_MAIN", "", "", ""}},
         kAboutProject,
         {"ABOUTBOX.htm"},
         {{K::kNoPage, "MAIN.htm", "HIDD_MAIN"}, {K::kNoAlias, "App.hhp", "HIDD_MAIN"}}},
        {"a page the flags miss",
         {kAboutRow, {"Page", "", "Notes.htm", "", "Y"}, {"Page", "", "Intro.htm", "Y", ""}},
         kAboutProject,
         {"ABOUTBOX.htm", "Notes.htm", "Intro.htm"},
         {{K::kNotInProject, "App.hhp", "Notes.htm"}, {K::kNotInContents, "App.hhc", "Intro.htm"}}},
        {"a help ID's page on disk in another letter case is only a case finding",
         {{"Dialog", "HIDD_ABOUTBOX", "", "", ""}, {"Page", "", "AboutBox.htm", "", ""}},
         kAboutProject,
         {"AboutBox.htm"},
         {{K::kCaseOnly, "AboutBox.htm", "HIDD_ABOUTBOX"},
          {K::kNotInProject, "App.hhp", "AboutBox.htm"},
          {K::kNotInContents, "App.hhc", "AboutBox.htm"},
          {K::kCaseOnly, "App.hhp", "ABOUTBOX.htm"},
          {K::kCaseOnly, "App.hhp", "ABOUTBOX.htm"}}},
        {"an alias line only in a comment or another section does not count",
         {kAboutRow},
         {"[FILES]", "ABOUTBOX.htm", "HIDD_ABOUTBOX = ABOUTBOX.htm", "[ALIAS]",
          ";HIDD_ABOUTBOX = ABOUTBOX.htm"},
         {"ABOUTBOX.htm"},
         {{K::kNoAlias, "App.hhp", "HIDD_ABOUTBOX"},
          // In [FILES] the line is an entry, and no file has that name.
          {K::kNotOnDisk, "App.hhp", "HIDD_ABOUTBOX = ABOUTBOX.htm"}}},
        {"the help ID of an alias is compared exactly",
         {kAboutRow},
         {"[FILES]", "ABOUTBOX.htm", "[ALIAS]", "HIDD_AboutBox = ABOUTBOX.htm",
          "HIDD_ABOUTBOX2 = ABOUTBOX.htm"},
         {"ABOUTBOX.htm"},
         {{K::kNoAlias, "App.hhp", "HIDD_ABOUTBOX"}}},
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
          {K::kCaseOnly, "App.hhp", "html\\intro.HTM"}}},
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
         {{K::kNoPage, "MAIN.htm", "HIDD_MAIN"}, {K::kNoAlias, "App.hhp", "HIDD_MAIN"}}},
        {"a row whose page is gone is passed over like one that never had it",
         {{"Page", "", "", "Y", "Y"}},
         {},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(WhatWasFound(Check(c.rows, c.project, c.disk)), c.found);
    }
}

TEST(CheckProject, AliasesOfAnIncludedFileCountAndItsTargetsAreItsOwn) {
    CRowTable table;
    Fill(table, {{"Dialog", "HIDD_MAIN", "MAIN.htm", "Y", "Y"}});
    ProjectEntries entries = ParseProjectLines({"[ALIAS]", "#include alias.h"}, "App.hhp");
    ParseAliasLines({"HIDD_MAIN = Main.htm"}, "alias.h", entries);
    const std::vector<Finding> findings =
        CheckProject(table, entries, kFiles, DiskWith({"MAIN.htm", "alias.h"}));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, FindingKind::kCaseOnly);
    EXPECT_EQ(findings[0].file, "alias.h");
}

TEST(CheckProject, AnIncludedFileOutsideTheFolderIsNamedAsNotChecked) {
    CRowTable table;
    Fill(table, {kAboutRow});
    ProjectEntries entries = ParseProjectLines(kAboutProject, "App.hhp");
    entries.aliasIncludes = {"..\\resource.hm", "/proc/self/environ"};
    entries.outsideIncludes = entries.aliasIncludes;
    const std::vector<Finding> findings = CheckProject(
        table, entries, kFiles, DiskWith({"ABOUTBOX.htm", "../resource.hm", "/proc/self/environ"}));
    EXPECT_EQ(findings,
              (std::vector<Finding>{
                  {FindingKind::kOutsideFolder, "App.hhp", "..\\resource.hm",
                   "[ALIAS] includes ..\\resource.hm, which is outside the project folder: not "
                   "checked"},
                  {FindingKind::kOutsideFolder, "App.hhp", "/proc/self/environ",
                   "[ALIAS] includes /proc/self/environ, which is outside the project folder: not "
                   "checked"},
              }));
}

TEST(CheckProject, MessagesSayWhatIsMissingAndWhereTheDiskDiffers) {
    const std::vector<Finding> findings =
        Check({{"Dialog", "HIDD_MAIN", "", "", ""},
               {"Dialog", "HIDD_ABOUTBOX", "", "", ""},
               {"Page", "", "Notes.htm", "", ""}},
              {"[FILES]", "Notes.htm", "Old.htm", "help\\NOTES.htm", "[ALIAS]", "#include alias.h",
               "HIDD_MAIN = Gone.htm", "HIDD_ABOUTBOX = aboutbox.htm", "HIDD_NONE ="},
              {"Notes.htm", "AboutBox.htm", "Help/Notes.htm"});
    std::vector<std::string> lines;
    for (const Finding& finding : findings) {
        lines.push_back(std::string(FindingKindName(finding.kind)) + " " + finding.file + ": " +
                        finding.message);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "page MAIN.htm: help ID HIDD_MAIN has no page",
                         "case AboutBox.htm: the page of help ID HIDD_ABOUTBOX is ABOUTBOX.htm, "
                         "which matches AboutBox.htm on disk only when letter case is ignored",
                         "project App.hhp: page Notes.htm is not named in the project file",
                         "contents App.hhc: page Notes.htm is not named in the contents file",
                         "missing App.hhp: [FILES] names Old.htm, which is not on disk",
                         "case App.hhp: [FILES] names help\\NOTES.htm, which matches "
                         "Help/Notes.htm on disk only when letter case is ignored",
                         "missing App.hhp: [ALIAS] includes alias.h, which is not on disk",
                         "missing App.hhp: the alias of HIDD_MAIN names Gone.htm, which is not "
                         "on disk",
                         "case App.hhp: the alias of HIDD_ABOUTBOX names aboutbox.htm, which "
                         "matches AboutBox.htm on disk only when letter case is ignored",
                         "missing App.hhp: the alias of HIDD_NONE names no file",
                     }));
}

TEST(WithoutKinds, LeavesOutExactlyTheKindsAsked) {
    std::vector<Finding> all =
        Check({{"Dialog", "HIDD_MAIN", "", "", ""},
               {"Dialog", "HIDD_ABOUTBOX", "", "", ""},
               {"Page", "", "Notes.htm", "", ""}},
              {"[FILES]", "Old.htm", "[ALIAS]", "HIDD_ABOUTBOX = ABOUTBOX.htm"},
              {"Notes.htm", "AboutBox.htm"});
    all.push_back({FindingKind::kOutsideFolder, "App.hhp", "..\\resource.hm", "not checked"});
    ASSERT_EQ(all.size(), 8u);
    for (const FindingKind kind : kAllFindingKinds) {
        SCOPED_TRACE(std::string(FindingKindName(kind)));
        const std::vector<Finding> kept = WithoutKinds(all, {kind});
        std::vector<Finding> expected = all;
        std::erase_if(expected, [kind](const Finding& finding) { return finding.kind == kind; });
        EXPECT_EQ(kept, expected);
        EXPECT_LT(kept.size(), all.size());
    }
    EXPECT_EQ(WithoutKinds(all, {}), all);
    EXPECT_TRUE(WithoutKinds(all, {kAllFindingKinds.begin(), kAllFindingKinds.end()}).empty());
}

TEST(FindingKindName, EveryKindHasItsOwnNameAndIsFoundByIt) {
    std::vector<std::string> names;
    for (const FindingKind kind : kAllFindingKinds) {
        FindingKind found =
            kind == FindingKind::kNoPage ? FindingKind::kCaseOnly : FindingKind::kNoPage;
        EXPECT_TRUE(FindingKindFromName(FindingKindName(kind), found));
        EXPECT_EQ(found, kind);
        names.emplace_back(FindingKindName(kind));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"page", "project", "contents", "alias", "missing",
                                               "case", "outside"}));
    FindingKind unchanged = FindingKind::kNoAlias;
    for (const char* name : {"", "Page", "pages", "all"}) {
        EXPECT_FALSE(FindingKindFromName(name, unchanged)) << name;
    }
    EXPECT_EQ(unchanged, FindingKind::kNoAlias);
}

}  // namespace
