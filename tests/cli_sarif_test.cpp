// End-to-end tests of `quillory-cli check --format sarif`: the log's tool and rules, and its
// results against the text output's lines, on copies of the bundled sample project and on a
// project with findings of many kinds. tests/cli_sarif_validation_test.cpp has the logs
// validated by Microsoft's SARIF multitool.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "project/project_check.h"
#include "support/text.h"
#include "testkit/temp_folder.h"
#include "tests/cli_process.h"
#include "tests/findings_project.h"

namespace {

using Json = nlohmann::ordered_json;

/// The log that `run` printed; null, after a failure, when it is no JSON.
Json LogOf(const CliRun& run) {
    // parse throws on text that is not JSON; asking accept first turns that into a failure that
    // shows what the tool printed.
    if (!Json::accept(run.out)) {
        ADD_FAILURE() << "not JSON: " << run.out;
        return nullptr;
    }
    // Json is the ordered kind, which keeps the keys in the order read. That is what lets the
    // tests dump the log again and compare it byte for byte with the output.
    return Json::parse(run.out);
}

/// `uri` with each "%XX" made the byte it stands for.
std::string PercentDecoded(const std::string& uri) {
    std::string decoded;
    for (std::size_t at = 0; at < uri.size(); ++at) {
        // The bound makes sure that two characters follow the '%'; one nearer to the end is copied
        // as it is. In "a%20b" the '%' is at 1 and 3 < 5, so "20" becomes the byte 32, a space;
        // `at` moves to 3 and the loop's own step to 4, the 'b'.
        if (uri[at] == '%' && at + 2 < uri.size()) {
            decoded += static_cast<char>(std::stoi(uri.substr(at + 1, 2), nullptr, 16));
            at += 2;
        } else {
            decoded += uri[at];
        }
    }
    return decoded;
}

/// The text output's lines that the results of `log` stand for, relative files given by their
/// URIs decoded.
std::string LinesOf(const Json& log) {
    std::string lines;
    for (const Json& result : log["runs"][0]["results"]) {
        // Just the first location of a result is read, as a line of text names one place. A result
        // with a region becomes, for example, "Sample.hhp:19: warning: ... [stale-alias]".
        const Json& location = result["locations"][0]["physicalLocation"];
        // Appended piece by piece: GCC 12 warns falsely of an overlap in "text" + std::string.
        lines.append(PercentDecoded(location["artifactLocation"]["uri"].get<std::string>()));
        // A finding about a whole file has no region, and its line then goes straight from the
        // file name to the level.
        if (location.contains("region")) {
            lines.append(":").append(std::to_string(location["region"]["startLine"].get<int>()));
        }
        lines.append(": ")
            .append(result["level"].get<std::string>())
            .append(": ")
            .append(result["message"]["text"].get<std::string>())
            .append(" [")
            .append(result["ruleId"].get<std::string>())
            .append("]\n");
    }
    return lines;
}

/// The rule ids of the results of `log`, in order.
std::vector<std::string> RuleIdsOf(const Json& log) {
    // Repeated ids are kept, so an id's position here is also the index of its result in the log.
    std::vector<std::string> ids;
    for (const Json& result : log["runs"][0]["results"]) {
        ids.push_back(result["ruleId"].get<std::string>());
    }
    return ids;
}

/// Expects of every result of `log` that its rule is the one its index names, with its level.
void ExpectResultsOfTheirRules(const Json& log) {
    const Json& rules = log["runs"][0]["tool"]["driver"]["rules"];
    for (const Json& result : log["runs"][0]["results"]) {
        // at() checks the index and throws when it is past the last rule, so a wrong ruleIndex
        // fails the test instead of reading outside the array.
        const Json& rule = rules.at(result["ruleIndex"].get<std::size_t>());
        EXPECT_EQ(result["ruleId"], rule["id"]);
        // The log states the level twice, in the result and as its rule's default; the two must
        // agree.
        EXPECT_EQ(result["level"], rule["defaultConfiguration"]["level"]);
    }
}

// GoogleTest makes a new fixture object for each test, so each one checks its own fresh copy of
// the sample.
class CliSarifTest : public ::testing::Test {
protected:
    void SetUp() override { CopySample(project); }
    /// Runs check on the sample, given as `given` from its folder.
    CliRun CheckFromFolder(const std::string& given, Strings options) {
        // The command and the project go in front of the options: "Sample.hhp" with {"--format",
        // "sarif"} runs check Sample.hhp --format sarif.
        options.insert(options.begin(), {"check", given});
        // Running in the project's folder is what lets `given` be a relative path, on which the
        // relative URIs in the log depend. The empty braces stand for no added environment.
        return RunCli(options, {}, project.Path());
    }

    CTempFolder project;
};

TEST_F(CliSarifTest, TheToolIsQuilloryAndItsRulesAreTheKindsOfFinding) {
    const CliRun run = CheckFromFolder("Sample.hhp", {"--format", "sarif"});
    const Json log = LogOf(run);
    // Printed one result at a time, the log reads as one dumped whole.
    EXPECT_EQ(run.out, log.dump(2) + "\n");
    EXPECT_EQ(log["version"], "2.1.0");
    EXPECT_EQ(log["$schema"], "https://json.schemastore.org/sarif-2.1.0.json");
    // An ASSERT, because the lines below index the first run.
    ASSERT_EQ(log["runs"].size(), 1u);
    const Json& driver = log["runs"][0]["tool"]["driver"];
    EXPECT_EQ(driver["name"], "Quillory");
    EXPECT_EQ(driver["version"], QUILLORY_VERSION);
    EXPECT_EQ(driver["informationUri"], QUILLORY_HOMEPAGE);

    const Json& rules = driver["rules"];
    ASSERT_EQ(rules.size(), kFindingKinds.size());
    for (const FindingKindFacts& row : kFindingKinds) {
        // A rule's position is the numeric value of its kind, the same number that results carry
        // as ruleIndex. Reordering the kinds therefore moves the rules, and the numbers written
        // out in these tests must follow.
        const Json& rule = rules[static_cast<std::size_t>(row.kind)];
        std::string summary(row.summary);
        // A summary may be broken over several lines in the table; the log is expected to have it
        // on one, with a space for each line feed.
        ReplaceAll(summary, "\n", " ");
        const std::string level(SeverityName(row.severity));
        // The whole object is compared, so a key too many fails as well as a wrong value. With the
        // ordered kind of Json the order of the keys counts too.
        EXPECT_EQ(rule, Json({{"id", std::string(row.name)},
                              {"shortDescription", {{"text", summary}}},
                              {"defaultConfiguration", {{"level", level}}}}));
    }
    EXPECT_EQ(rules[5]["shortDescription"]["text"],
              "a [FILES] entry or an include matches a file on disk only when letter case is "
              "ignored");
    // The loop above takes what it expects from kFindingKinds and would follow any change there;
    // these values are written out by hand, so a change of position, name or level shows.
    EXPECT_EQ(rules[0]["defaultConfiguration"]["level"], "error");
    EXPECT_EQ(rules[8]["id"], "define-twice");
    EXPECT_EQ(rules[8]["defaultConfiguration"]["level"], "warning");
}

TEST_F(CliSarifTest, EachResultIsALineOfTheTextOutputAndRelativeToTheSourceRoot) {
    for (const std::string given : {"Sample.hhp", "./Sample.hhp"}) {
        SCOPED_TRACE(given);
        const CliRun text = CheckFromFolder(given, {});
        const CliRun run = CheckFromFolder(given, {"--format", "sarif"});
        // Status 1 says that there were findings; the test that ignores them all expects 0.
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.err, "");
        const Json log = LogOf(run);
        // The text run is the reference: rebuilding its lines from the log compares the number and
        // order of the findings, and the file, line, level, message and rule of each.
        EXPECT_EQ(LinesOf(log), text.out);
        ExpectResultsOfTheirRules(log);
        for (const Json& result : log["runs"][0]["results"]) {
            // In SARIF, uriBaseId names the base that a relative URI is resolved against. The
            // absolute paths of the next test go without it.
            EXPECT_EQ(result["locations"][0]["physicalLocation"]["artifactLocation"]["uriBaseId"],
                      "%SRCROOT%");
        }
    }

    const Json log = LogOf(CheckFromFolder("Sample.hhp", {"--format", "sarif"}));
    const Json& results = log["runs"][0]["results"];
    ASSERT_EQ(results.size(), 5u);
    // One result is compared whole, its keys in this order. 13 is the position of stale-alias
    // among the rules, and 19 the line of the alias in Sample.hhp.
    EXPECT_EQ(results[4], Json::parse(R"({"ruleId": "stale-alias", "ruleIndex": 13,
        "level": "warning",
        "message": {"text": "the alias of HIDD_FIND_DIALOG is for a help ID that neither the help-ID header nor [MAP] defines"},
        "locations": [{"physicalLocation": {
            "artifactLocation": {"uri": "Sample.hhp", "uriBaseId": "%SRCROOT%"},
            "region": {"startLine": 19}}}]})"));
    // A missing page has no line to blame.
    EXPECT_EQ(results[1]["locations"][0]["physicalLocation"],
              Json::parse(R"({"artifactLocation": {"uri": "SAMPLE_DIALOG.htm",
                  "uriBaseId": "%SRCROOT%"}})"));
}

TEST_F(CliSarifTest, AnAbsoluteProjectPathGivesFileUris) {
    std::string folder = project.Path();
    for (char& c : folder) {
        // URIs separate folders by '/', whichever separator the system's paths use.
        c = c == '\\' ? '/' : c;
    }
    const std::string folderUri =
        "file://" + std::string(folder.front() == '/' ? "" : "/") + folder;
    const Json log = LogOf(RunCli({"check", project.File("Sample.hhp"), "--format", "sarif"}));
    const Json& results = log["runs"][0]["results"];
    ASSERT_EQ(results.size(), 5u);
    for (const Json& result : results) {
        const Json& artifact = result["locations"][0]["physicalLocation"]["artifactLocation"];
        // The uri is the sole member: an absolute URI needs no uriBaseId.
        EXPECT_EQ(artifact.size(), 1u) << artifact;
        EXPECT_EQ(artifact["uri"].get<std::string>().rfind(folderUri, 0), 0u) << artifact;
    }
    // The name is joined on without a slash, which relies on Path() ending in a separator.
    EXPECT_EQ(results[0]["locations"][0]["physicalLocation"]["artifactLocation"]["uri"],
              folderUri + "HTMLDefines.h");
}

TEST(CliSarifManyKinds, EachKindHasItsRuleLevelFileAndLine) {
    CTempFolder folder;
    WriteManyFindingsProject(folder);
    // The project is in a subfolder of the working folder, so the URIs below must carry that
    // folder, as in help/App.hhp.
    const std::string given = std::string(kManyFindingsFolder) + "/App.hhp";
    // With the notes, so that every level is carried; the project has no resource header to
    // compare with, which tells nothing here.
    const CliRun text =
        RunCli({"check", given, "--notes", "--ignore", "no-resource"}, {}, folder.Path());
    // Apart from the format, the options must stay the same as those of the text run, or the two
    // outputs could not be compared.
    const CliRun run =
        RunCli({"check", given, "--notes", "--ignore", "no-resource", "--format", "sarif"}, {},
               folder.Path());
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "");
    const Json log = LogOf(run);
    EXPECT_EQ(run.out, log.dump(2) + "\n");
    EXPECT_EQ(LinesOf(log), text.out);
    ExpectResultsOfTheirRules(log);
    // The order is part of what is expected, and the indexes below count along this list from 0: 4
    // is the first contents, 13 is alias-conflict. A finding added to the project shifts those
    // after it.
    EXPECT_EQ(RuleIdsOf(log),
              (std::vector<std::string>{"marker", "same-value", "define-twice", "define-conflict",
                                        "contents", "contents", "page", "contents", "project",
                                        "contents", "case", "missing", "alias-outside",
                                        "alias-conflict", "alias-twice", "alias-case",
                                        "stale-alias", "map-alias", "map-alias"}));

    const Json& results = log["runs"][0]["results"];
    ASSERT_EQ(results.size(), 19u);
    // The index is not checked here, so the ASSERT on the size has to come first.
    const auto location = [&results](std::size_t index) {
        return results[index]["locations"][0]["physicalLocation"];
    };
    // The spaces in the file's name are %20 in the log; LinesOf has to decode them to match the
    // text output.
    EXPECT_EQ(location(4)["artifactLocation"],
              Json({{"uri", "help/Table%20of%20Contents.hhc"}, {"uriBaseId", "%SRCROOT%"}}));
    EXPECT_FALSE(location(4).contains("region"));
    EXPECT_EQ(location(0)["artifactLocation"]["uri"], "help/HTMLDefines.h");
    EXPECT_EQ(location(0)["region"], Json({{"startLine", 13}}));
    EXPECT_EQ(location(6)["artifactLocation"]["uri"], "help/FIND.htm");
    EXPECT_EQ(location(13)["artifactLocation"]["uri"], "help/App.hhp");
    EXPECT_EQ(location(13)["region"]["startLine"], 21);
    EXPECT_EQ(location(12)["region"]["startLine"], 25);
    EXPECT_EQ(results[1]["level"], "error");
    EXPECT_EQ(results[2]["level"], "warning");
    EXPECT_EQ(results[4]["level"], "note");
    EXPECT_EQ(results[11]["level"], "error");
    EXPECT_EQ(results[16]["level"], "warning");
    EXPECT_EQ(results[18]["level"], "note");
    EXPECT_EQ(results[13]["message"]["text"],
              "help ID HIDD_OPTIONS has a second alias line, to Introduction.htm, after the one at "
              "App.hhp:20 to OPTIONS.htm");

    // Without --notes the log leaves them out as the text does.
    const Json withoutNotes =
        LogOf(RunCli({"check", given, "--format", "sarif"}, {}, folder.Path()));
    // These two runs go without --ignore as well, so they are compared with each other and not
    // with the runs above.
    EXPECT_EQ(LinesOf(withoutNotes), RunCli({"check", given}, {}, folder.Path()).out);
    // The comparison above would also hold if both outputs carried notes, so their absence is
    // checked by itself.
    for (const Json& result : withoutNotes["runs"][0]["results"]) {
        EXPECT_NE(result["level"], "note") << result;
    }
}

TEST_F(CliSarifTest, WithoutFindingsTheLogHasNoResult) {
    // Each --ignore takes one kind. A finding of a further kind in the sample would need its own
    // here, or the status would no longer be 0.
    const CliRun run =
        CheckFromFolder("Sample.hhp", {"--format", "sarif", "--ignore", "page", "--ignore", "alias",
                                       "--ignore", "project", "--ignore", "contents", "--ignore",
                                       "same-value", "--ignore", "stale-alias"});
    EXPECT_EQ(run.exitStatus, 0);
    const Json log = LogOf(run);
    EXPECT_EQ(run.out, log.dump(2) + "\n");
    // The results must be present as an empty array, not as null.
    EXPECT_EQ(log["runs"][0]["results"], Json::array());
    // The rules describe the tool and not this run, so ignoring kinds takes none of them away.
    EXPECT_EQ(log["runs"][0]["tool"]["driver"]["rules"].size(), kFindingKinds.size());
}

TEST_F(CliSarifTest, JsonIsFormatJsonAndTextIsTheDefault) {
    const CliRun json = CheckFromFolder("Sample.hhp", {"--json"});
    EXPECT_EQ(CheckFromFolder("Sample.hhp", {"--format", "json"}).out, json.out);
    // The later option wins: --json overrides the sarif before it, and in the case below --format
    // text overrides --json.
    EXPECT_EQ(CheckFromFolder("Sample.hhp", {"--format", "sarif", "--json"}).out, json.out);
    const CliRun text = CheckFromFolder("Sample.hhp", {});
    EXPECT_EQ(CheckFromFolder("Sample.hhp", {"--json", "--format", "text"}).out, text.out);
    EXPECT_EQ(CheckFromFolder("Sample.hhp", {"--strict", "--format", "sarif"}).exitStatus, 1);
}

}  // namespace
