// End-to-end tests of `quillory-cli edit` and `add-to-contents` on a copy of the sample project.

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

#include "testkit/temp_folder.h"
#include "tests/cli_process.h"

namespace {

/// A copy of the sample project and a profile whose "edit" program copies the page it is given
/// next to itself, so that a test can see what was opened.
class CliEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        CopySample(project);
        config.Write("Quillory.ini",
                     "[Programs]\nedit=/usr/bin/cp %1 " + project.File("opened") + "\n");
    }
    CliRun Run(Strings args) {
        args.insert(args.begin() + 1, project.File("Sample.hhp"));
        return RunCli(args, {"XDG_CONFIG_HOME=" + config.Path()});
    }
    /// Waits for the editor, which runs on its own, to have opened a page.
    std::string Opened() {
        for (int attempt = 0; attempt < 200 && project.Read("opened").empty(); ++attempt) {
            ::usleep(10000);
        }
        return project.Read("opened");
    }

    CTempFolder project;
    CTempFolder config;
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
    EXPECT_EQ(again.err,
              "\t- 'Glossary.html' is already in Contents file '" + project.Path() + "/Sample.hhc'\n");
}

TEST_F(CliEditTest, ARowThatIsNotThereIsAUsageError) {
    const Strings cases[] = {
        {"edit", "--id", "HIDD_NOWHERE"},
        {"add-to-contents", "--file", "nowhere.htm"},
        {"edit"},
        {"edit", "--id", "HIDD_ABOUTBOX", "--file", "ABOUTBOX.htm"},
        {"add-to-contents", "--id", "HIDD_ABOUTBOX", "--css", "x.css"},
    };
    const std::string before = project.Read("Sample.hhp");
    for (const Strings& args : cases) {
        const CliRun run = Run(args);
        EXPECT_EQ(run.exitStatus, 2) << args[0] << " " << args.size();
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(project.Read("Sample.hhp"), before);
}

}  // namespace
