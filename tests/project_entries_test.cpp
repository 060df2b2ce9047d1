/*
 * Checks how the lines of a help project file become lists of topic files, aliases, help id names
 * and includes. The parser tests work on lines held in memory. The LoadProjectEntries tests write
 * real files to a temporary folder, because there the project is parsed first and the included
 * files it names are then looked up on disk, and those inside the project folder are read into the
 * same ProjectEntries. Two smaller groups cover finding one option in the raw bytes of a project
 * and reducing an alias target to its page.
 */
#include "project/project_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/file_status.h"
#include "support/path.h"
#include "testkit/file_access.h"
#include "testkit/temp_folder.h"

namespace {

using Lines = std::vector<std::string>;

// Each row is parsed alone below an [ALIAS] header. An alias needs an equals sign with a name
// before it, but its target may be empty: "HIDD_ABOUTBOX =" still gives an entry, while " =
// ABOUTBOX.htm" gives none. A semicolon starts a comment even with no blank before it, and blanks
// inside a target are kept, as in "html\About Box.htm".
TEST(ParseProjectLines, AliasLinesAsProjectsWriteThem) {
    struct Case {
        const char* line;
        std::vector<AliasEntry> aliases;
        Lines includes;
    };
    // Include names lose their quotes or angle brackets and go to the includes, not the aliases.
    // The #define row contains an equals sign, so it would pass for an alias if the parser looked
    // for nothing but that sign.
    const Case cases[] = {
        {"HIDD_ABOUTBOX = ABOUTBOX.htm", {{"HIDD_ABOUTBOX", "ABOUTBOX.htm", "App.hhp"}}, {}},
        {"HIDD_ABOUTBOX=ABOUTBOX.htm", {{"HIDD_ABOUTBOX", "ABOUTBOX.htm", "App.hhp"}}, {}},
        {"\tHIDD_ABOUTBOX\t=\t ABOUTBOX.htm \t",
         {{"HIDD_ABOUTBOX", "ABOUTBOX.htm", "App.hhp"}},
         {}},
        {"HIDD_ABOUTBOX = ABOUTBOX.htm ; the About box",
         {{"HIDD_ABOUTBOX", "ABOUTBOX.htm", "App.hhp"}},
         {}},
        {"HIDD_ABOUTBOX = ABOUTBOX.htm;no blank",
         {{"HIDD_ABOUTBOX", "ABOUTBOX.htm", "App.hhp"}},
         {}},
        {"HIDD_ABOUTBOX = html\\About Box.htm",
         {{"HIDD_ABOUTBOX", "html\\About Box.htm", "App.hhp"}},
         {}},
        {"HIDD_ABOUTBOX =", {{"HIDD_ABOUTBOX", "", "App.hhp"}}, {}},
        {"; HIDD_ABOUTBOX = ABOUTBOX.htm", {}, {}},
        {"   ", {}, {}},
        {"HIDD_ABOUTBOX ABOUTBOX.htm", {}, {}},
        {" = ABOUTBOX.htm", {}, {}},
        {"#include alias.h", {}, {"alias.h"}},
        {"#include \"html\\alias.h\" ; aliases of the dialogs", {}, {"html\\alias.h"}},
        {"#include <alias.h>", {}, {"alias.h"}},
        {"#define HIDD_ABOUTBOX = 1", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ProjectEntries entries = ParseProjectLines({"[ALIAS]", c.line}, "App.hhp");
        // The line stands second, below the header.
        std::vector<AliasEntry> aliases = c.aliases;
        // The table leaves the line number out of its entries, so it is filled in here before
        // whole entries are compared.
        for (AliasEntry& alias : aliases) {
            alias.line = 2;
        }
        std::vector<NamedFile> includes;
        for (const std::string& name : c.includes) {
            includes.push_back({name, 2});
        }
        EXPECT_EQ(entries.aliases, aliases);
        EXPECT_EQ(entries.aliasIncludes, includes);
        EXPECT_TRUE(entries.files.empty());
    }
}

// Section names match whatever their case and inner blanks, so "[ Alias ]" opens the alias
// section. A commented-out header changes nothing: "Notes.htm" after ";[ALIAS]" is still a topic
// file. Line numbers start at 1 and count blank and comment lines too, which puts
// html\Glossary.html at 8.
TEST(ParseProjectLines, EntriesCountOnlyInsideTheirSections) {
    const Lines lines = {
        "[OPTIONS]",
        "HIDD_OPTION = Option.htm",
        "Contents file=App.hhc",
        "  [files]  ",
        "Introduction.htm",
        "",
        "; Old.htm",
        "\thtml\\Glossary.html\t; kept for links",
        ";[ALIAS]",
        "Notes.htm",
        "[ Alias ]",
        "HIDD_ABOUTBOX = ABOUTBOX.htm",
        "[MAP]",
        "HIDD_MAPPED = Mapped.htm",
        "#include HTMLDefines.h",
        "[ALIAS]",
        "HIDD_LATER = Later.htm",
    };
    const ProjectEntries entries = ParseProjectLines(lines, "App.hhp");
    EXPECT_EQ(entries.files,
              (std::vector<NamedFile>{
                  {"Introduction.htm", 5}, {"html\\Glossary.html", 8}, {"Notes.htm", 10}}));
    EXPECT_EQ(entries.aliases, (std::vector<AliasEntry>{
                                   {"HIDD_ABOUTBOX", "ABOUTBOX.htm", "App.hhp", 12},
                                   {"HIDD_LATER", "Later.htm", "App.hhp", 17},
                               }));
    // The #include under [MAP] must not turn up among the alias includes; the section decides
    // which list a name joins.
    EXPECT_TRUE(entries.aliasIncludes.empty());
    EXPECT_EQ(entries.aliasLine, 11);
    EXPECT_EQ(entries.mapLine, 13);
    EXPECT_EQ(entries.mapIncludes, (std::vector<NamedFile>{{"HTMLDefines.h", 15}}));
}

// If a comment after the closing bracket kept a header from being recognized, the lines below it
// would be counted in the section before, or in none.
TEST(ParseProjectLines, AHeaderMayCarryAComment) {
    const ProjectEntries entries = ParseProjectLines(
        {"[FILES] ; pages", "Introduction.htm", "[ALIAS]\t; the wizard's", "HIDD_A = A.htm",
         "[MAP] ;", "#define HIDD_A 0x20064", "[TEXT POPUPS] ; none", "Popups.txt"},
        "App.hhp");
    EXPECT_EQ(entries.files, (std::vector<NamedFile>{{"Introduction.htm", 2}}));
    EXPECT_EQ(entries.aliases, (std::vector<AliasEntry>{{"HIDD_A", "A.htm", "App.hhp", 4}}));
    EXPECT_EQ(entries.mapDefines, (Lines{"HIDD_A"}));
}

// In [MAP] a #define gives only its name, and an #include is sorted by its path alone, since no
// disk is involved here. A path that leaves the project folder goes to mapOutside instead of
// mapIncludes.
TEST(ParseProjectLines, MapLinesDefineHelpIdsAndIncludeHeaders) {
    struct Case {
        const char* line;
        Lines defines;
        std::vector<NamedFile> includes;
        std::vector<NamedFile> outside;
    };
    // "hlp/../../resource.hm" goes one folder down and two up, so it ends outside although it
    // starts inside. "..hidden.h" stays inside, because its two dots are part of a file name and
    // not a whole path component. "#defineHIDD_A" shows that a blank must follow the keyword.
    const Case cases[] = {
        {"#define HIDD_ABOUTBOX                           0x20064", {"HIDD_ABOUTBOX"}, {}, {}},
        {"#define AFX_HIDD_FILEOPEN\t0x27004 ; MFC's", {"AFX_HIDD_FILEOPEN"}, {}, {}},
        {"  #define\tHIDD_A 1 // first", {"HIDD_A"}, {}, {}},
        {"#defineHIDD_A 1", {}, {}, {}},
        {"#define", {}, {}, {}},
        {"; #define HIDD_A 1", {}, {}, {}},
        {"HIDD_A 1", {}, {}, {}},
        {"#include HTMLDefines.h", {}, {{"HTMLDefines.h", 2}}, {}},
        {"#include \"hlp\\HTMLDefines.h\"", {}, {{"hlp\\HTMLDefines.h", 2}}, {}},
        {"#include ..\\resource.hm", {}, {}, {{"..\\resource.hm", 2}}},
        {"#include <hlp/../../resource.hm>", {}, {}, {{"hlp/../../resource.hm", 2}}},
        {"#include C:\\Src\\App\\resource.hm", {}, {}, {{"C:\\Src\\App\\resource.hm", 2}}},
        {"#include /src/app/resource.hm", {}, {}, {{"/src/app/resource.hm", 2}}},
        {"#include ..hidden.h", {}, {{"..hidden.h", 2}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ProjectEntries entries = ParseProjectLines({"[MAP]", c.line}, "App.hhp");
        EXPECT_EQ(entries.mapDefines, c.defines);
        EXPECT_EQ(entries.mapIncludes, c.includes);
        EXPECT_EQ(entries.mapOutside, c.outside);
        EXPECT_EQ(entries.mapLine, 1);
        EXPECT_TRUE(entries.aliases.empty());
    }
}

// A define without a value, such as an include guard, still counts and gives an empty value, but
// one without a name does not.
TEST(ReadDefineLine, NameAndValueAsMakehmAndPeopleWriteThem) {
    struct Case {
        const char* line;
        bool isDefine;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"#define HIDD_ABOUTBOX                           0x20064", true, "HIDD_ABOUTBOX",
         "0x20064"},
        {"#define HIDD_A\t0x1 // about", true, "HIDD_A", "0x1"},
        {"#define _HTMLDEFINES_H", true, "_HTMLDEFINES_H", ""},
        {"// #define HIDD_A 1", false, "", ""},
        {"#undef HIDD_A", false, "", ""},
        {"#define ", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string_view name;
        std::string_view value;
        EXPECT_EQ(ReadDefineLine(c.line, name, value), c.isDefine);
        // Name and value are compared only after a true result; the test sets no rule for what
        // they hold when the line is no define.
        if (c.isDefine) {
            EXPECT_EQ(name, c.name);
            EXPECT_EQ(value, c.value);
        }
    }
}

// Lines of an included file are read as alias lines from the start. A header in them does not
// switch sections, so HIDD_C below "[FILES]" is still an alias, and a nested #include is dropped,
// which keeps includes one level deep. New entries are appended, with the included file's own name
// and line count.
TEST(ParseAliasLines, IncludedLinesNeedNoHeaderAndIncludeNothingFurther) {
    ProjectEntries entries = ParseProjectLines({"[ALIAS]", "HIDD_A = A.htm"}, "App.hhp");
    ParseAliasLines({"HIDD_B\t= B.htm ; b", "#include more.h", "[FILES]", "HIDD_C = C.htm"},
                    "alias.h", entries);
    EXPECT_EQ(entries.aliases, (std::vector<AliasEntry>{
                                   {"HIDD_A", "A.htm", "App.hhp", 2},
                                   {"HIDD_B", "B.htm", "alias.h", 1},
                                   {"HIDD_C", "C.htm", "alias.h", 4},
                               }));
    EXPECT_TRUE(entries.aliasIncludes.empty());
}

// OTHER.H finds Other.h and the backslash in Html\Alias.h works as a separator, even where the
// file system tells such names apart. The missing gone.h stays listed as an include but causes no
// error.
TEST(LoadProjectEntries, ReadsTheIncludedAliasFilesThatAreOnDisk) {
    CTempFolder folder;
    ASSERT_TRUE(MakeFolder(folder.File("Html")));
    folder.Write("App.hhp",
                 "[ALIAS]\r\n#include Html\\Alias.h\r\n#include OTHER.H\r\n#include gone.h\r\n"
                 "HIDD_A = A.htm\r\n");
    folder.Write("Html/Alias.h", "HIDD_B = B.htm\r\n");
    folder.Write("Other.h", "HIDD_C = C.htm\r\n");

    ProjectEntries entries;
    std::string errors;
    ASSERT_TRUE(LoadProjectEntries(folder.Path(), "App.hhp", entries, errors));
    EXPECT_EQ(errors, "");
    EXPECT_EQ(entries.aliasIncludes,
              (std::vector<NamedFile>{{"Html\\Alias.h", 2}, {"OTHER.H", 3}, {"gone.h", 4}}));
    // Included aliases come after the project's own, in the order of the includes, although HIDD_A
    // stands below them in the project. Their file is given as it is spelled on disk, whereas
    // aliasIncludes above keeps the project's spelling.
    EXPECT_EQ(entries.aliases, (std::vector<AliasEntry>{
                                   {"HIDD_A", "A.htm", "App.hhp", 5},
                                   {"HIDD_B", "B.htm", "Html/Alias.h", 1},
                                   {"HIDD_C", "C.htm", "Other.h", 1},
                               }));
}

// The file outside really exists and holds a define, so the absence of HIDD_OUTSIDE from the
// result shows that it was left unread, not that it was missing.
TEST(LoadProjectEntries, ReadsTheMapIncludesInTheFolderOnly) {
    CTempFolder folder;
    ASSERT_TRUE(MakeFolder(folder.File("hlp")));
    folder.Write("hlp/App.hhp",
                 "[MAP]\r\n#include htmldefines.h\r\n#include ..\\resource.hm\r\n"
                 "#define HIDD_OWN 0x20090\r\n#include gone.h\r\n");
    folder.Write("hlp/HTMLDefines.h",
                 "// Generated Help Map file.  Used by App.HHP.\r\n\r\n// Dialogs (IDD_*) \r\n"
                 "#define HIDD_ABOUTBOX                           0x20064\r\n");
    folder.Write("resource.hm", "#define HIDD_OUTSIDE 0x20091\r\n");

    ProjectEntries entries;
    std::string errors;
    ASSERT_TRUE(LoadProjectEntries(folder.File("hlp/"), "App.hhp", entries, errors));
    EXPECT_EQ(errors, "");
    // HIDD_OWN comes first although its line follows the #include, because the included headers
    // are read after the whole project has been parsed.
    EXPECT_EQ(entries.mapDefines, (Lines{"HIDD_OWN", "HIDD_ABOUTBOX"}));
    EXPECT_EQ(entries.mapIncludes, (std::vector<NamedFile>{{"htmldefines.h", 2}, {"gone.h", 5}}));
    EXPECT_EQ(entries.mapOutside, (std::vector<NamedFile>{{"..\\resource.hm", 3}}));
}

// A project that cannot be read makes the load fail. An include that is there but cannot be read
// only adds a message: the load still succeeds and keeps the project's own aliases.
TEST(LoadProjectEntries, FilesThatCannotBeReadAreNamedInTheErrors) {
    CTempFolder folder;
    ProjectEntries entries;
    std::string errors;
    EXPECT_FALSE(LoadProjectEntries(folder.Path(), "App.hhp", entries, errors));
    EXPECT_NE(errors.find("App.hhp"), std::string::npos) << errors;

    // A folder is there but cannot be read as a file.
    folder.Write("App.hhp", "[ALIAS]\n#include alias.h\nHIDD_A = A.htm\n");
    ASSERT_TRUE(MakeFolder(folder.File("alias.h")));
    // Emptied so that the checks below see only the messages of the second load.
    errors.clear();
    EXPECT_TRUE(LoadProjectEntries(folder.Path(), "App.hhp", entries, errors));
    EXPECT_NE(errors.find("alias.h"), std::string::npos) << errors;
    EXPECT_EQ(errors.back(), '\n');
    EXPECT_EQ(entries.aliases, (std::vector<AliasEntry>{{"HIDD_A", "A.htm", "App.hhp", 3}}));
}

// The key is matched without regard to case and must be the whole text before the first equals
// sign, so "Title=Contents file=z.hhc" does not give z.hhc. Once the first [OPTIONS] section ends,
// a later one is not searched, and a key not found gives an empty value.
TEST(FindProjectOptionTest, TheFirstOptionsSectionGivesTheValue) {
    struct Case {
        const char* label;
        std::string bytes;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"as the workshop writes it",
         "[OPTIONS]\r\nCompiled file=App.chm\r\nContents file=Table of Contents.hhc\r\n",
         "Table of Contents.hhc"},
        {"key in other letters, blanks around", "[options]\r\n contents FILE = toc.hhc \r\n",
         "toc.hhc"},
        {"outside the options section", "[FILES]\r\nContents file=x.hhc\r\n", ""},
        {"a later options section",
         "[OPTIONS]\r\nTitle=x\r\n[FILES]\r\n[OPTIONS]\r\nContents file=y.hhc\r\n", ""},
        {"none", "[OPTIONS]\r\nTitle=Contents file=z.hhc\r\n", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindProjectOption(c.bytes, "Contents file"), c.value) << c.label;
    }
}

// With MyApp.chm as the own file, "MyApp.chm::/html\print.htm#top" loses "#top" and then the
// prefix with the slash after it, leaving "html\print.htm". A prefix that names another compiled
// file stays, since that page is not part of this project.
TEST(AliasPageTest, AnchorAndTheOwnCompiledFilesPrefixAreTakenOff) {
    struct Case {
        std::string target;
        std::string page;
    };
    const std::vector<Case> cases = {
        {"HID_APP_ABOUT.htm", "HID_APP_ABOUT.htm"},
        {"html\\menu.htm#settings", "html\\menu.htm"},
        {"MyApp.chm::/html\\print.htm#top", "html\\print.htm"},
        {"myapp.CHM::\\html\\print.htm", "html\\print.htm"},
        {"Other.chm::/x.htm", "Other.chm::/x.htm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AliasPage(c.target, "MyApp.chm"), c.page) << c.target;
    }
    // The "::" in "html\x.htm#a::b" belongs to the anchor and so names no compiled file.
    for (const char* own : {"HID_APP_ABOUT.htm", "html\\x.htm#a::b", "myapp.chm::/x.htm"}) {
        EXPECT_FALSE(InOtherCompiledFile(own, "MyApp.chm")) << own;
    }
    // File names are compared whole, so MyApp2.chm is not taken for MyApp.chm. With an empty own
    // name, these prefixed targets still count as being in another file.
    for (const char* other : {"Other.chm::/x.htm", "MyApp2.chm::/x.htm#top"}) {
        EXPECT_TRUE(InOtherCompiledFile(other, "MyApp.chm")) << other;
        EXPECT_TRUE(InOtherCompiledFile(other, "")) << other;
    }
    EXPECT_EQ(ParseProjectLines({"[OPTIONS]", "Compiled file = MyApp.chm", "[FILES]"}, "App.hhp")
                  .compiledFile,
              "MyApp.chm");
}

// What counts is where an include really leads, not how it is spelled: a plain name that is a link
// to a file outside is refused, while a path that leaves the folder and comes back is read.
// Refused files raise no error.
TEST(LoadProjectEntries, IncludedFilesOutsideTheFolderAreNeverRead) {
    struct Case {
        const char* label;
        std::string include;
        bool read;            ///< whether its alias lines count (it lies inside the folder)
        bool link;            ///< whether it goes through a symbolic link
        bool system = false;  ///< a file of the system, which not every system has
    };
    // The project folder is Project/ of a folder that also holds Secret.h; each included file
    // holds an alias line, so a file read shows as the alias of HIDD_SECRET.
    CTempFolder outer;
    ASSERT_TRUE(MakeFolder(outer.File("Project")));
    outer.Write("Secret.h", "HIDD_SECRET = Secret.htm\r\n");
    outer.Write("Project/Alias.h", "HIDD_SECRET = Alias.htm\r\n");
    const bool links = SystemMakesSymbolicLinks();
    if (links) {
        ASSERT_TRUE(MakeSymbolicLink(outer.File("Secret.h"), outer.File("Project/Linked.h")));
        // The link's target is relative to the folder holding it, so Project/Up leads to the outer
        // folder and Up\Secret.h reaches the file outside.
        ASSERT_TRUE(MakeSymbolicLink("..", outer.File("Project/Up")));
        ASSERT_TRUE(MakeSymbolicLink("Alias.h", outer.File("Project/Same.h")));
    }
    // Up from the project folder to the root of its drive, and down to Secret.h.
    const std::string secret = outer.File("Secret.h");
    std::string upAndDown;
    // Gives one step up for each separator after the drive. If Path() is "/tmp/t/", its three
    // separators give "../../../", which leads from /tmp/t/Project to the root.
    for (const char c : outer.Path().substr(SplitPath(secret).drive.size())) {
        upAndDown += IsPathSeparator(c) ? "../" : "";
    }
    // The added 1 skips the separator after the drive, as the steps up already end in one.
    upAndDown += secret.substr(SplitPath(secret).drive.size() + 1);
    const Case cases[] = {
        {"an absolute path", "/proc/self/environ", false, false, true},
        {"an absolute path to a file outside", secret, false, false},
        {"a path up to the root", "../../../../../../../../../../etc/os-release", false, false,
         true},
        {"a path up to the root and down to a file outside", upAndDown, false, false},
        {"a path up the folders", "..\\Secret.h", false, false},
        {"a link inside to a file outside", "Linked.h", false, true},
        {"a folder link inside to the folder outside", "Up\\Secret.h", false, true},
        {"a path that leaves and comes back", "..\\Project\\Alias.h", true, false},
        {"a link inside to a file inside", "Same.h", true, true},
    };
    const std::string folder = outer.File("Project/");
    for (const Case& c : cases) {
        const bool absolute = !c.include.empty() && IsPathSeparator(c.include.front());
        // A missing include yields no alias either, so a system file that does not exist here
        // would prove nothing about refusing it.
        if ((c.link && !links) ||
            (c.system && !FileExists(absolute ? c.include : folder + c.include))) {
            continue;
        }
        SCOPED_TRACE(c.label);
        outer.Write("Project/App.hhp", "[ALIAS]\r\n#include " + c.include + "\r\n");
        ProjectEntries entries;
        std::string errors;
        ASSERT_TRUE(LoadProjectEntries(folder, "App.hhp", entries, errors));
        EXPECT_EQ(errors, "");
        const std::vector<NamedFile> include = {{c.include, 2}};
        // Unlike mapIncludes, aliasIncludes also lists the includes that lead outside;
        // aliasOutside names the refused ones a second time.
        EXPECT_EQ(entries.aliasIncludes, include);
        EXPECT_EQ(entries.aliases.size(), c.read ? 1u : 0u);
        EXPECT_EQ(entries.aliasOutside, c.read ? std::vector<NamedFile>{} : include);
    }
}

// Opening a FIFO for reading normally blocks until something opens it for writing. Nothing does so
// here, so a plain open would hang the test instead of failing it.
TEST(LoadProjectEntries, AnIncludedFifoIsReportedAndNeverWaitedFor) {
    CTempFolder folder;
    folder.Write("App.hhp", "[ALIAS]\n#include alias.h\nHIDD_A = A.htm\n");
    if (!SystemHasFifos()) {
        GTEST_SKIP() << "Windows has no FIFOs";
    }
    ASSERT_TRUE(MakeFifo(folder.File("alias.h")));
    ProjectEntries entries;
    std::string errors;
    EXPECT_TRUE(LoadProjectEntries(folder.Path(), "App.hhp", entries, errors));
    // The whole message is compared, so the file must be turned down for its kind, and the
    // project's own alias must survive that.
    EXPECT_EQ(errors, folder.File("alias.h") + ": not a regular file\n");
    EXPECT_EQ(entries.aliases, (std::vector<AliasEntry>{{"HIDD_A", "A.htm", "App.hhp", 3}}));
}

}  // namespace
