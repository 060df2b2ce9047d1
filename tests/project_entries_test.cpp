#include "project/project_entries.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/temp_folder.h"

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

TEST(LoadProjectEntries, IncludedFilesOutsideTheFolderAreNeverRead) {
    struct Case {
        const char* label;
        std::string include;
        bool read;  ///< whether its alias lines count (it lies inside the folder)
    };
    // The project folder is Project/ of a folder that also holds Secret.h; each included file
    // holds an alias line, so a file read shows as the alias of HIDD_SECRET.
    const Case cases[] = {
        {"an absolute path", "/proc/self/environ", false},
        {"a path up to the root", "../../../../../../../../../../etc/os-release", false},
        {"a path up the folders", "..\\Secret.h", false},
        {"a link inside to a file outside", "Linked.h", false},
        {"a folder link inside to the folder outside", "Up\\Secret.h", false},
        {"a path that leaves and comes back", "..\\Project\\Alias.h", true},
        {"a link inside to a file inside", "Same.h", true},
    };
    CTempFolder outer;
    ASSERT_EQ(::mkdir(outer.File("Project").c_str(), 0700), 0);
    outer.Write("Secret.h", "HIDD_SECRET = Secret.htm\r\n");
    outer.Write("Project/Alias.h", "HIDD_SECRET = Alias.htm\r\n");
    ASSERT_EQ(::symlink(outer.File("Secret.h").c_str(), outer.File("Project/Linked.h").c_str()), 0);
    ASSERT_EQ(::symlink("..", outer.File("Project/Up").c_str()), 0);
    ASSERT_EQ(::symlink("Alias.h", outer.File("Project/Same.h").c_str()), 0);
    const std::string folder = outer.File("Project/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        outer.Write("Project/App.hhp", "[ALIAS]\r\n#include " + c.include + "\r\n");
        ProjectEntries entries;
        std::string errors;
        ASSERT_TRUE(LoadProjectEntries(folder, "App.hhp", entries, errors));
        EXPECT_EQ(errors, "");
        EXPECT_EQ(entries.aliasIncludes, Lines{c.include});
        EXPECT_EQ(entries.aliases.size(), c.read ? 1u : 0u);
        EXPECT_EQ(entries.outsideIncludes, c.read ? Lines{} : Lines{c.include});
    }
}

TEST(LoadProjectEntries, AnIncludedFifoIsReportedAndNeverWaitedFor) {
    CTempFolder folder;
    folder.Write("App.hhp", "[ALIAS]\n#include alias.h\nHIDD_A = A.htm\n");
    ASSERT_EQ(::mkfifo(folder.File("alias.h").c_str(), 0600), 0);
    ProjectEntries entries;
    std::string errors;
    EXPECT_TRUE(LoadProjectEntries(folder.Path(), "App.hhp", entries, errors));
    EXPECT_EQ(errors, folder.File("alias.h") + ": not a regular file\n");
    EXPECT_EQ(entries.aliases, (std::vector<AliasEntry>{{"HIDD_A", "A.htm", "App.hhp"}}));
}

}  // namespace
