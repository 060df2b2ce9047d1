// The SARIF log of check's findings, made in process: where it puts a file, and that its pieces
// read as one log whatever bytes the findings hold. tests/cli_sarif_test.cpp runs the built tool.

#include "cli/sarif_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

TEST(SarifOutput, AFileIsPercentEncodedAndRelativeToTheSourceRootUnlessAbsolute) {
    struct Case {
        std::string file;
        std::string uri;
        std::string uriBaseId;
    };
    const std::string root = "%SRCROOT%";
    const Case cases[] = {
        {"Sample.hhp", "Sample.hhp", root},
        {"help/Table of Contents.hhc", "help/Table%20of%20Contents.hhc", root},
        {"./Sample.hhp", "./Sample.hhp", root},
        {"../help/App.hhp", "../help/App.hhp", root},
        {"A-Z_a-z.0-9~.htm", "A-Z_a-z.0-9~.htm", root},
        // What a URI would read as its query, fragment, escapes, scheme or authority.
        {"100% done?#top.htm", "100%25%20done%3F%23top.htm", root},
        {"mailto:x@y.htm", "mailto%3Ax%40y.htm", root},
        {"!$&'()*+,;=[]", "%21%24%26%27%28%29%2A%2B%2C%3B%3D%5B%5D", root},
        {"\"<{|}>^`.htm", "%22%3C%7B%7C%7D%3E%5E%60.htm", root},
        {"Tab\tand\r\nbreak\x01\x7f.htm", "Tab%09and%0D%0Abreak%01%7F.htm", root},
        // Beyond ASCII, the UTF-8 of the text as the window shows it.
        {"Caf\xc3\xa9.htm", "Caf%C3%A9.htm", root},
        {"Caf\xe9.htm", "Caf%C3%A9.htm", root},
        {"\x96 Intro.htm", "%E2%80%93%20Intro.htm", root},
        {"/tmp/help/App.hhp", "file:///tmp/help/App.hhp", ""},
        {"/tmp/My Help/Caf\xe9.hhc", "file:///tmp/My%20Help/Caf%C3%A9.hhc", ""},
        {"/App.hhp", "file:///App.hhp", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(SarifLocationOf(c.file), (SarifArtifactLocation{c.uri, c.uriBaseId}));
    }
}

TEST(SarifOutput, ThePiecesReadAsOneLogWhateverBytesTheFindingsHold) {
    const std::vector<Finding> findings = {
        {FindingKind::kNotInProject, "help/App.hhp", 0, "Caf\xe9.htm",
         "page Caf\xe9.htm is not named in the project file"},
        {FindingKind::kNoAlias, "help/App.hhp", 19, "HIDD_A", "a \"quoted\" \\ back\x01slash"},
        {FindingKind::kNotOnDisk, "help/App.hhp", 7, "\xff\xfe", "bytes \xff\xfe\xc3( broken"},
    };
    CFindingsSarif sarif;
    std::string log;
    for (const Finding& finding : findings) {
        log += sarif.Result(finding);
    }
    log += sarif.End();
    ASSERT_TRUE(Json::accept(log)) << log;
    const Json parsed = Json::parse(log);
    EXPECT_EQ(log, parsed.dump(2) + "\n");

    const Json& results = parsed["runs"][0]["results"];
    ASSERT_EQ(results.size(), findings.size());
    EXPECT_EQ(results[0]["message"]["text"], "page Caf\u00e9.htm is not named in the project file");
    EXPECT_EQ(results[1]["message"]["text"], "a \"quoted\" \\ back\u0001slash");
    // Bytes that are no UTF-8 are read as Windows-1252, as the window reads them.
    EXPECT_EQ(results[2]["message"]["text"], "bytes \u00ff\u00fe\u00c3( broken");
    EXPECT_EQ(results[1]["ruleId"], "alias");
    EXPECT_EQ(results[1]["ruleIndex"], static_cast<int>(FindingKind::kNoAlias));
    EXPECT_EQ(results[1]["locations"][0]["physicalLocation"]["region"], Json({{"startLine", 19}}));
    EXPECT_FALSE(results[0]["locations"][0]["physicalLocation"].contains("region"));
}

TEST(SarifOutput, WithoutFindingsTheLogHasItsRulesAndNoResult) {
    const std::string log = CFindingsSarif().End();
    ASSERT_TRUE(Json::accept(log)) << log;
    const Json parsed = Json::parse(log);
    EXPECT_EQ(log, parsed.dump(2) + "\n");
    EXPECT_EQ(parsed["runs"][0]["results"], Json::array());
    EXPECT_EQ(parsed["runs"][0]["tool"]["driver"]["rules"].size(), kFindingKinds.size());
}

}  // namespace
