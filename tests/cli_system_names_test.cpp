// Pages whose names hold characters outside ASCII, in a Western project: listed under the names
// the system gives, matched against the project's files in the form those hold names in, and
// written into them only where that form holds the name exactly (on Windows, the ANSI code page:
// the help compiler cannot take the others; on Linux, every name).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/name_form.h"
#include "testkit/file_access.h"
#include "testkit/temp_folder.h"
#include "tests/cli_process.h"
#include "tests/western_project.h"

namespace {

/// The row of `rows` (the JSON of `rows --json`) whose file is `fileName`; null when none is.
nlohmann::json RowOf(const nlohmann::json& rows, const std::string& fileName) {
    for (const nlohmann::json& row : rows) {
        if (row["fileName"] == fileName) {
            return row;
        }
    }
    return nullptr;
}

/// Whether the project's files can hold `name` exactly.
bool FilesHold(const std::string& name) {
    std::string inFiles;
    return NameInProjectFiles(name, inFiles);
}

std::string Refusal(const std::string& name) {
    return "Cannot enter '" + name +
           "': the Windows help compiler cannot take a name that the ANSI code page does not "
           "hold.\n";
}

TEST(CliSystemNamesTest, RowsCheckAndJsonListEachPageUnderItsOwnName) {
    CTempFolder folder;
    WriteWesternProject(folder);

    const CliRun rows = RunCli({"rows", folder.File("App.hhp"), "--json"});
    ASSERT_EQ(rows.exitStatus, 0) << rows.err;
    const nlohmann::json shown = nlohmann::json::parse(rows.out);
    // The help ID's page, which its alias names in the files' form.
    const nlohmann::json overview = RowOf(shown, kOverviewPage);
    ASSERT_FALSE(overview.is_null()) << rows.out;
    EXPECT_EQ(overview["dialogId"], "HIDD_OVERVIEW");
    EXPECT_EQ(overview["inProject"], true);
    EXPECT_EQ(overview["inContents"], true);
    for (const std::string& page : {kJapanesePage, kCafePage}) {
        const nlohmann::json row = RowOf(shown, page);
        ASSERT_FALSE(row.is_null()) << page << '\n' << rows.out;
        EXPECT_EQ(row["type"], "Page");
        EXPECT_EQ(row["inProject"], false);
        EXPECT_EQ(row["inContents"], false);
    }
    EXPECT_EQ(RowOf(shown, kJapanesePage)["pageTitle"], "Japanese");

    const CliRun check = RunCli({"check", folder.File("App.hhp"), "--notes"});
    EXPECT_EQ(check.exitStatus, 0) << check.err;
    for (const std::string& page : {kJapanesePage, kCafePage}) {
        EXPECT_NE(check.out.find("page " + page + " is not named in the project file"),
                  std::string::npos)
            << check.out;
        EXPECT_NE(check.out.find("page " + page + " is not named in the contents file"),
                  std::string::npos)
            << check.out;
    }
    EXPECT_EQ(check.out.find(kOverviewPage), std::string::npos) << check.out;
}

TEST(CliSystemNamesTest, AProjectInAFolderOfSuchANameIsReadWhole) {
    CTempFolder parent;
    const std::string name = kJapanesePage.substr(0, kJapanesePage.find('.'));
    ASSERT_TRUE(MakeFolder(parent.File(name)));
    const CTempFolder folder("project", parent.File(name));
    WriteWesternProject(folder);

    const CliRun rows = RunCli({"rows", folder.File("App.hhp"), "--json"});
    ASSERT_EQ(rows.exitStatus, 0) << rows.err;
    const nlohmann::json shown = nlohmann::json::parse(rows.out);
    EXPECT_EQ(shown.size(), 3u) << rows.out;
    EXPECT_EQ(RowOf(shown, kOverviewPage)["inProject"], true) << rows.out;
    EXPECT_FALSE(RowOf(shown, kJapanesePage).is_null()) << rows.out;
}

TEST(CliSystemNamesTest, APageIsWrittenIntoTheFilesInTheirFormOrRefusedWhenTheyCannotHoldIt) {
    struct Case {
        const char* label;
        Strings args;  ///< after the project file
        std::string page;
        std::string changedFile;  ///< the file that takes the page where the name fits
    };
    const Case cases[] = {
        {"edit a page the project lacks",
         {"edit", "--file", kJapanesePage, "--yes"},
         kJapanesePage,
         "App.hhp"},
        {"edit a page of a name the code page holds",
         {"edit", "--file", kCafePage, "--yes"},
         kCafePage,
         "App.hhp"},
        {"add to contents", {"add-to-contents", "--file", kJapanesePage}, kJapanesePage, "App.hhc"},
        {"add to contents a page of a name the code page holds",
         {"add-to-contents", "--file", kCafePage},
         kCafePage,
         "App.hhc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CTempFolder folder;
        WriteWesternProject(folder);
        const std::string project = folder.Read("App.hhp");
        const std::string contents = folder.Read("App.hhc");
        const CEditorProfile editor;

        const CliRun run = RunCliOn(folder.File("App.hhp"), c.args, editor.Environment());
        std::string inFiles;
        if (!NameInProjectFiles(c.page, inFiles)) {
            EXPECT_EQ(run.exitStatus, 1);
            // The question comes first, as for a name that cannot be entered for another reason.
            EXPECT_EQ(run.err, (c.args[0] == "edit" ? "Add page to HTML Workshop project?\n" : "") +
                                   Refusal(c.page));
            EXPECT_EQ(folder.Read("App.hhp"), project);
            EXPECT_EQ(folder.Read("App.hhc"), contents);
            continue;
        }
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        const std::string changed = folder.Read(c.changedFile);
        EXPECT_NE(changed, c.changedFile == "App.hhp" ? project : contents);
        // A line of [FILES], or a contents entry's value.
        const std::string entry =
            c.changedFile == "App.hhp" ? inFiles + "\r\n" : "value=\"" + inFiles + "\"";
        EXPECT_NE(changed.find(entry), std::string::npos) << changed;
    }
}

TEST(CliSystemNamesTest, FixEntersTheOtherPagesAndRefusesASubFolderPageTheFilesCannotHold) {
    CTempFolder folder;
    WriteWesternProject(folder);
    folder.Write("HTMLDefines.h",
                 "// Dialogs (IDD_*) \r\n"
                 "#define HIDD_OVERVIEW                   0x20064\r\n"
                 "#define HIDD_SETUP                      0x20065\r\n"
                 "#define HIDD_PRINT                      0x20066\r\n");
    // The application wizard's sub-folder, named in Japanese.
    const std::string subFolder = kJapanesePage.substr(0, kJapanesePage.find('.'));
    ASSERT_TRUE(MakeFolder(folder.File(subFolder)));
    folder.Write(subFolder + "/SETUP.htm", WesternPage("Setup"));
    const std::string project = folder.Read("App.hhp");

    const CliRun run = RunCli({"fix", folder.File("App.hhp")});
    const std::string fixed = folder.Read("App.hhp");
    // The page that fix makes for HIDD_PRINT is entered all the same.
    EXPECT_NE(fixed.find("PRINT.htm\r\n"), std::string::npos) << fixed;
    EXPECT_NE(fixed.find("HIDD_PRINT = PRINT.htm"), std::string::npos) << fixed;
    const std::string setup = subFolder + "\\SETUP.htm";
    if (!FilesHold(setup)) {
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.err, Refusal(setup));
        EXPECT_EQ(fixed.find("HIDD_SETUP"), std::string::npos) << fixed;
    } else {
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_NE(fixed.find("HIDD_SETUP = " + NameInProjectFiles(setup)), std::string::npos)
            << fixed;
    }
    EXPECT_NE(fixed, project);
}

}  // namespace
