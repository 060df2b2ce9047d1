// The SARIF logs of `quillory-cli check --format sarif` validated by Microsoft's SARIF
// multitool, the validator of the SARIF SDK, on the bundled sample project and on projects with
// findings of many kinds and names of any bytes. tools/setup-deps.sh installs the multitool from
// npm; without it the tests are skipped, except in CI (CI=true), where they fail.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/path.h"
#include "testkit/file_access.h"
#include "testkit/temp_folder.h"
#include "tests/cli_process.h"
#include "tests/findings_project.h"

namespace {

using Json = nlohmann::ordered_json;

/// What the multitool reports of the log `sarif`, one line a problem ("RULE at PATH: ARGUMENTS");
/// nothing when it validates. A result without a line has no region, which the multitool's
/// SARIF2017 asks for as a warning: that one is no problem here.
std::vector<std::string> ValidationProblems(const std::string& sarif) {
    CTempFolder folder;
    const std::string logFile = folder.Write("quillory.sarif", sarif);
    const std::string report = folder.File("validation.sarif");
    const CliRun run =
        RunProgram(QUILLORY_SARIF_MULTITOOL, {"validate", logFile, "--output", report, "--quiet"});
    if (run.exitStatus != 0) {
        return {"the multitool exited with " + std::to_string(run.exitStatus) + ": " + run.out +
                run.err};
    }
    const std::string text = folder.Read("validation.sarif");
    if (!Json::accept(text)) {
        return {"the multitool's report is no JSON: " + text};
    }
    // Not const: a property the report lacks then reads as null.
    Json reported = Json::parse(text);
    std::vector<std::string> problems;
    if (reported["runs"][0]["invocations"][0]["executionSuccessful"] != true) {
        problems.push_back("the validation did not run: " + reported.dump());
    }
    for (const Json& result : reported["runs"][0]["results"]) {
        // SARIF's default level is "warning".
        const std::string level = result.value("level", "warning");
        if ((level != "error" && level != "warning") || result["ruleId"] == "SARIF2017") {
            continue;
        }
        // Appended piece by piece: GCC 12 warns falsely of an overlap in "text" + std::string.
        std::string problem = result.value("ruleId", std::string("?"));
        problem.append(" at ")
            .append(result.value("properties", Json::object()).value("jsonPath", std::string("?")))
            .append(":");
        for (const Json& argument :
             result.value("message", Json::object()).value("arguments", Json::array())) {
            problem.append(" ").append(argument.dump());
        }
        problems.push_back(problem);
    }
    return problems;
}

class CliSarifValidationTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::access(QUILLORY_SARIF_MULTITOOL, X_OK) == 0) {
            return;
        }
        const std::string missing =
            std::string("no SARIF multitool at ") + QUILLORY_SARIF_MULTITOOL +
            ": bash tools/setup-deps.sh installs it (npm package @microsoft/sarif-multitool)";
        if (EnvironmentValue("CI") == "true") {
            FAIL() << missing;
        }
        GTEST_SKIP() << missing;
    }

    /// Runs check with SARIF output and the notes on `given`, from `folder`, and expects the log
    /// to be JSON that the multitool validates; returns it parsed (null when it is no JSON).
    static Json ValidatedLog(const std::string& given, const std::string& folder) {
        const CliRun run = RunCli({"check", given, "--notes", "--format", "sarif"}, {}, folder);
        EXPECT_EQ(run.err, "");
        if (!Json::accept(run.out)) {
            ADD_FAILURE() << "not JSON: " << run.out;
            return nullptr;
        }
        EXPECT_EQ(ValidationProblems(run.out), std::vector<std::string>()) << run.out;
        return Json::parse(run.out);
    }
};

TEST_F(CliSarifValidationTest, TheSamplesLogIsValidGivenRelativeOrAbsolute) {
    CTempFolder project;
    CopySample(project);
    const Json relative = ValidatedLog("Sample.hhp", project.Path());
    EXPECT_EQ(relative["runs"][0]["results"].size(), 25u);
    const Json absolute = ValidatedLog(project.File("Sample.hhp"), {});
    EXPECT_EQ(absolute["runs"][0]["results"][0]["locations"][0]["physicalLocation"]
                      ["artifactLocation"]["uri"],
              "file://" + project.File("HTMLDefines.h"));
}

TEST_F(CliSarifValidationTest, ALogOfManyKindsAndOfNamesOfAnyBytesIsValid) {
    CTempFolder folder;
    WriteManyFindingsProject(folder);
    const Json log = ValidatedLog("help/App.hhp", folder.Path());
    // The findings of CliSarifManyKinds and the note that no resource.h was there to compare.
    EXPECT_EQ(log["runs"][0]["results"].size(), 20u);

    // Pages named in Windows-1252, with URI delimiters and JSON's quotes, with control
    // characters, and in bytes that are no text, in a folder named in Windows-1252 with a blank.
    for (const std::string page :
         {"Caf\xe9 \"100%\" #1 <b>.htm", "Tab\there\x01\x1b[31m.htm", "\xff\xfe\x80.htm"}) {
        ASSERT_FALSE(folder.Write("help/" + page, "<title>x</title>\r\n").empty()) << page;
    }
    const std::string hostileFolder = "Caf\xe9 Help";
    ASSERT_EQ(std::rename(folder.File("help").c_str(), folder.File(hostileFolder).c_str()), 0);
    const Json hostile = ValidatedLog(hostileFolder + "/App.hhp", folder.Path());
    std::vector<std::string> uris;
    std::vector<std::string> messages;
    for (const Json& result : hostile["runs"][0]["results"]) {
        uris.push_back(result["locations"][0]["physicalLocation"]["artifactLocation"]["uri"]
                           .get<std::string>());
        messages.push_back(result["message"]["text"].get<std::string>());
    }
    const auto has = [](const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(has(uris, "Caf%C3%A9%20Help/Table%20of%20Contents.hhc"));
    EXPECT_TRUE(has(uris, "Caf%C3%A9%20Help/App.hhp"));
    EXPECT_TRUE(
        has(messages, "page Caf\u00e9 \"100%\" #1 <b>.htm is not named in the project file"));
    EXPECT_TRUE(
        has(messages, "page Tab\there\u0001\u001b[31m.htm is not named in the project file"));
    EXPECT_TRUE(has(messages, "page \u00ff\u00fe\u20ac.htm is not named in the project file"));
}

}  // namespace
