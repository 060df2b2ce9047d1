#include "project/project_entries.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "testkit/temp_folder.h"

namespace {

using Lines = std::vector<std::string>;

TEST(ParseProjectLines, AliasLinesAsProjectsWriteThem) {
    struct Case {
        const char* line;
        std::vector<AliasEntry> aliases;
        Lines includes;
    };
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
        EXPECT_EQ(entries.aliases, c.aliases);
        EXPECT_EQ(entries.aliasIncludes, c.includes);
        EXPECT_TRUE(entries.files.empty());
    }
}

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
    EXPECT_EQ(entries.files, (Lines{"Introduction.htm", "html\\Glossary.html", "Notes.htm"}));
    EXPECT_EQ(entries.aliases, (std::vector<AliasEntry>{
                                   {"HIDD_ABOUTBOX", "ABOUTBOX.htm", "App.hhp"},
                                   {"HIDD_LATER", "Later.htm", "App.hhp"},
                               }));
    EXPECT_TRUE(entries.aliasIncludes.empty());
}

TEST(ParseAliasLines, IncludedLinesNeedNoHeaderAndIncludeNothingFurther) {
    ProjectEntries entries = ParseProjectLines({"[ALIAS]", "HIDD_A = A.htm"}, "App.hhp");
    ParseAliasLines({"HIDD_B\t= B.htm ; b", "#include more.h", "[FILES]", "HIDD_C = C.htm"},
                    "alias.h", entries);
    EXPECT_EQ(entries.aliases, (std::vector<AliasEntry>{
                                   {"HIDD_A", "A.htm", "App.hhp"},
                                   {"HIDD_B", "B.htm", "alias.h"},
                                   {"HIDD_C", "C.htm", "alias.h"},
                               }));
    EXPECT_TRUE(entries.aliasIncludes.empty());
}

TEST(LoadProjectEntries, ReadsTheIncludedAliasFilesThatAreOnDisk) {
    CTempFolder folder;
    ASSERT_EQ(::mkdir(folder.File("Html").c_str(), 0700), 0);
    folder.Write("App.hhp",
                 "[ALIAS]\r\n#include Html\\Alias.h\r\n#include OTHER.H\r\n#include gone.h\r\n"
                 "HIDD_A = A.htm\r\n");
    folder.Write("Html/Alias.h", "HIDD_B = B.htm\r\n");
    folder.Write("Other.h", "HIDD_C = C.htm\r\n");

    ProjectEntries entries;
    std::string errors;
    ASSERT_TRUE(LoadProjectEntries(folder.Path(), "App.hhp", entries, errors));
    EXPECT_EQ(errors, "");
    EXPECT_EQ(entries.aliasIncludes, (Lines{"Html\\Alias.h", "OTHER.H", "gone.h"}));
    EXPECT_EQ(entries.aliases, (std::vector<AliasEntry>{
                                   {"HIDD_A", "A.htm", "App.hhp"},
                                   {"HIDD_B", "B.htm", "Html/Alias.h"},
                                   {"HIDD_C", "C.htm", "Other.h"},
                               }));
}

TEST(LoadProjectEntries, FilesThatCannotBeReadAreNamedInTheErrors) {
    CTempFolder folder;
    ProjectEntries entries;
    std::string errors;
    EXPECT_FALSE(LoadProjectEntries(folder.Path(), "App.hhp", entries, errors));
    EXPECT_NE(errors.find("App.hhp"), std::string::npos) << errors;

    // A folder is there but cannot be read as a file.
    folder.Write("App.hhp", "[ALIAS]\n#include alias.h\nHIDD_A = A.htm\n");
    ASSERT_EQ(::mkdir(folder.File("alias.h").c_str(), 0700), 0);
    errors.clear();
    EXPECT_TRUE(LoadProjectEntries(folder.Path(), "App.hhp", entries, errors));
    EXPECT_NE(errors.find("alias.h"), std::string::npos) << errors;
    EXPECT_EQ(errors.back(), '\n');
    EXPECT_EQ(entries.aliases, (std::vector<AliasEntry>{{"HIDD_A", "A.htm", "App.hhp"}}));
}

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
    EXPECT_EQ(ParseProjectLines({"[OPTIONS]", "Compiled file = MyApp.chm", "[FILES]"}, "App.hhp")
                  .compiledFile,
              "MyApp.chm");
}

}  // namespace
