// End-to-end tests of `quillory-cli edit` and `add-to-contents` on a copy of the sample project.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/folder_search.h"
#include "testkit/temp_folder.h"
#include "testkit/wait_until.h"
#include "tests/cli_process.h"

namespace {

/// A copy of the sample project and a profile whose "edit" program copies the page it is given
/// next to itself, so that a test can see what was opened.
class CliEditTest : public ::testing::Test {
protected:
    void SetUp() override { CopySample(project); }
    /// Runs the tool on the project file that `projectFile` names in the copy.
    CliRun Run(const Strings& args, const std::string& projectFile = "Sample.hhp") {
        return RunCliOn(project.File(projectFile), args, profile.Environment());
    }
    /// Waits for the editor, which runs on its own, to have opened a page.
    std::string Opened() {
        WaitUntil([this] { return !project.Read("opened").empty(); }, 200);
        return project.Read("opened");
    }

    CTempFolder project;
    CEditorProfile profile{CopyingEditor(project.File("opened"))};
};

TEST_F(CliEditTest, EditCreatesRegistersAndOpensThePage) {
    const CliRun run = Run({"edit", "--id", "HIDD_SAMPLE_DIALOG", "--css", "/web/Site.CSS"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string page = project.Read("SAMPLE_DIALOG.htm");
    EXPECT_NE(page.find("<title>Help page for project ID HIDD_SAMPLE_DIALOG</title>\r\n"),
              std::string::npos);
    EXPECT_NE(page.find("href=\"Site.css\""), std::string::npos);
    EXPECT_NE(project.Read("Sample.hhp").find("[FILES]\r\nSAMPLE_DIALOG.htm\r\n"),
              std::string::npos);
    EXPECT_NE(
        project.Read("Sample.hhp").find("[ALIAS]\r\nHIDD_SAMPLE_DIALOG = SAMPLE_DIALOG.htm\r\n"),
        std::string::npos);
    EXPECT_EQ(Opened(), page);
}

TEST_F(CliEditTest, QuestionsAreAnsweredOnTheCommandLine) {
    // Glossary.html is not in the project file, so "HTML Edit" offers to add it.
    const std::string before = project.Read("Sample.hhp");
    const CliRun no = Run({"edit", "--file", "Glossary.html", "--no"});
    EXPECT_EQ(no.exitStatus, 0);
    EXPECT_EQ(no.err, "Add page to HTML Workshop project?\n");
    EXPECT_EQ(project.Read("Sample.hhp"), before);

    const CliRun unanswered = Run({"edit", "--file", "Glossary.html"});
    EXPECT_EQ(unanswered.err, "Add page to HTML Workshop project?\n");
    EXPECT_EQ(project.Read("Sample.hhp"), before) << "no terminal: the answer is No";

    const CliRun yes = Run({"edit", "--file", "Glossary.html", "--yes"});
    EXPECT_EQ(yes.exitStatus, 0);
    EXPECT_NE(project.Read("Sample.hhp").find("[FILES]\r\nGlossary.html\r\n"), std::string::npos);
}

TEST_F(CliEditTest, AddToContentsTellsWhatItDid) {
    const CliRun first = Run({"add-to-contents", "--file", "Glossary.html"});
    EXPECT_EQ(first.exitStatus, 0);
    EXPECT_EQ(first.err,
              "\"Sample Help: Glossary of Terms\" was added to \"Quillory\" section of contents "
              "file.\n");
    const CliRun again = Run({"add-to-contents", "--file", "Glossary.html"});
    EXPECT_EQ(again.err, "\t- 'Glossary.html' is already in Contents file '" + project.Path() +
                             "Sample.hhc'\n");
}

TEST_F(CliEditTest, APageWhoseNameHoldsMarkupIsEnteredEscapedAndFoundAgain) {
    struct Case {
        std::string name;
        std::string escaped;
    };
    const std::vector<Case> cases = {
        {"R&D.htm", "R&amp;D.htm"},
#ifndef _WIN32
        // Windows refuses a quote, '<' and '>' in a file name.
        {"we\"ird&<n>.htm", "we&quot;ird&amp;&lt;n&gt;.htm"},
#endif
    };
    for (const Case& c : cases) {
        project.Write(c.name, "<title>Weird</title>\r\n");
        const CliRun add = Run({"add-to-contents", "--file", c.name});
        EXPECT_EQ(add.exitStatus, 0) << add.err;
        const std::string contents = project.Read("Sample.hhc");
        EXPECT_NE(contents.find("<param name=\"Local\" value=\"" + c.escaped + "\">"),
                  std::string::npos)
            << contents;
        EXPECT_EQ(contents.find(c.name), std::string::npos) << contents;
        // The HHC? column reads the entry as the compiler does, entities decoded.
        const CliRun rows = Run({"rows"});
        const std::size_t row = rows.out.find("Page\t\t" + c.name + "\tWeird\t");
        ASSERT_NE(row, std::string::npos) << rows.out;
        const std::string line = rows.out.substr(row, rows.out.find('\n', row) - row);
        EXPECT_TRUE(line.ends_with("\t\tY")) << line;
        const CliRun again = Run({"add-to-contents", "--file", c.name});
        EXPECT_NE(again.err.find("is already in Contents file"), std::string::npos) << again.err;
        EXPECT_EQ(project.Read("Sample.hhc"), contents);
    }
}

TEST_F(CliEditTest, ARowThatIsNotThereIsAUsageError) {
    const Strings cases[] = {
        {"edit", "--id", "HIDD_NOWHERE"},
        {"add-to-contents", "--file", "nowhere.htm"},
        {"edit"},
        {"edit", "--id", "HIDD_ABOUTBOX", "--file", "ABOUTBOX.htm"},
        {"add-to-contents", "--id", "HIDD_ABOUTBOX", "--css", "x.css"},
        // The empty name matched the first row without a page: HIDD_SAMPLE_DIALOG's.
        {"edit", "--id", "", "--yes"},
        {"edit", "--file", "", "--yes"},
        {"add-to-contents", "--id", ""},
        {"add-to-contents", "--file", ""},
    };
    const std::string before = project.Read("Sample.hhp");
    const std::string contents = project.Read("Sample.hhc");
    for (const Strings& args : cases) {
        const CliRun run = Run(args);
        EXPECT_EQ(run.exitStatus, 2) << args[0] << " " << args.size();
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(project.Read("Sample.hhp"), before);
    EXPECT_EQ(project.Read("Sample.hhc"), contents);
    EXPECT_FALSE(std::filesystem::exists(project.File("SAMPLE_DIALOG.htm")));
}

// A project made on Windows: the project file chosen in capitals, a contents file of the
// workshop's default name, and the sample dialog's page saved in small letters.
TEST_F(CliEditTest, AProjectMadeOnWindowsIsEditedInItsOwnFiles) {
    std::string projectText = project.Read("Sample.hhp");
    const std::string option = "Contents file=Sample.hhc";
    projectText.replace(projectText.find(option), option.size(),
                        "Contents file=Table of Contents.hhc");
    ASSERT_EQ(::unlink(project.File("Sample.hhp").c_str()), 0);
    project.Write("SAMPLE.HHP", projectText);
    ASSERT_EQ(std::rename(project.File("Sample.hhc").c_str(),
                          project.File("Table of Contents.hhc").c_str()),
              0);
    project.Write("sample_dialog.htm", "<title>Sample dialog</title>\r\n");

    // The project file as a Windows user types it, not as the disk spells it.
    CliRun run = Run({"edit", "--id", "HIDD_SAMPLE_DIALOG", "--yes"}, "Sample.hhp");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "Add page to HTML Workshop project?\n");
    run = Run({"add-to-contents", "--id", "HIDD_SAMPLE_DIALOG"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "\"Sample dialog\" was added to \"Quillory\" section of contents file.\n");

    EXPECT_EQ(Opened(), "<title>Sample dialog</title>\r\n");
    // By the folder's listing: where the file system ignores letter case, a read of a twin's
    // name would read the file itself.
    const std::vector<std::string> names = SearchFolder(project.Path(), "*");
    for (const char* made : {"Sample.hhp", "Sample.hhc", "SAMPLE_DIALOG.htm"}) {
        EXPECT_EQ(std::count(names.begin(), names.end(), made), 0)
            << made << " was made beside its twin";
    }
    const std::string registered = project.Read("SAMPLE.HHP");
    EXPECT_NE(registered.find("[FILES]\r\nsample_dialog.htm\r\n"), std::string::npos);
    // An existing page is entered in [FILES] only, as the question says.
    EXPECT_EQ(registered.find("HIDD_SAMPLE_DIALOG ="), std::string::npos);
    EXPECT_NE(project.Read("Table of Contents.hhc").find("value=\"sample_dialog.htm\""),
              std::string::npos);

    run = Run({"rows"});
    EXPECT_NE(run.out.find("Dialog\tHIDD_SAMPLE_DIALOG\tSAMPLE_DIALOG.htm\tSample dialog\t"),
              std::string::npos)
        << run.out;
}

}  // namespace
