// The texts of a project made on a system of another ANSI code page, as the tool shows them:
// decoded by the code page of the project file's language, while pipes get the bytes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "testkit/temp_folder.h"
#include "tests/chinese_project.h"
#include "tests/cli_process.h"

namespace {

TEST(CliCodePageTest, JsonShowsTheTextsInTheCodePageOfTheProjectsLanguage) {
    struct Case {
        const char* label;
        std::string language;
        std::string title;
    };
    const Case cases[] = {
        {"Chinese (PRC)", "Language=0x804 Chinese (PRC)\r\n", kOverviewUtf8},
        {"key in other letter case", "language=0x0804\r\n", kOverviewUtf8},
        // Without a language the bytes are no UTF-8, so they read as Windows-1252.
        {"no language", "", "\xC2\xB8\xC3\x85\xC3\x8A\xC3\xB6"},
        {"English", "Language=0x409 English (United States)\r\n",
         "\xC2\xB8\xC3\x85\xC3\x8A\xC3\xB6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CTempFolder folder;
        WriteChineseProject(folder, c.language);

        const CliRun rows = RunCli({"rows", folder.File("App.hhp"), "--json"});
        ASSERT_EQ(rows.exitStatus, 0) << rows.err;
        const nlohmann::json shown = nlohmann::json::parse(rows.out);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]["pageTitle"], c.title);

        const CliRun check = RunCli({"check", folder.File("App.hhp"), "--format", "json"});
        ASSERT_EQ(check.exitStatus, 1) << check.out << check.err;
        const nlohmann::json findings = nlohmann::json::parse(check.out);
        ASSERT_EQ(findings.size(), 1u) << check.out;
        const std::string subject = findings[0]["subject"];
        EXPECT_NE(subject.find(c.title == kOverviewUtf8 ? kOverviewUtf8 : "\xC3\x85"),
                  std::string::npos)
            << subject;
    }
}

TEST(CliCodePageTest, AFileNameOfUtf8ReadsAsItIsAndOneOfTheProjectsBytesByItsCodePage) {
    // A checkout made by Git keeps its names in UTF-8; an archive unpacked on Linux as it was
    // made on Windows keeps the bytes of the project's code page, where Windows itself holds
    // every name in UTF-16 (which the tool gives in UTF-8).
    const std::string japanUtf8 = "\xE6\x97\xA5\xE6\x9C\xAC";  // "日本", also two GBK pairs
#ifdef _WIN32
    const std::string unpacked = kOverviewUtf8 + "2.htm";
    const std::vector<std::string> listed = {"HIDD_OVERVIEW.htm", japanUtf8 + ".htm", unpacked};
#else
    const std::string unpacked = kOverviewGbk + "2.htm";
    const std::vector<std::string> listed = {"HIDD_OVERVIEW.htm", kOverviewUtf8 + "2.htm",
                                             japanUtf8 + ".htm"};
#endif
    CTempFolder folder;
    WriteChineseProject(folder);
    folder.Write(japanUtf8 + ".htm", "<title>" + kOverviewGbk + "</title>\r\n");
    folder.Write(unpacked, "<title>" + kOverviewGbk + "</title>\r\n");

    const CliRun rows = RunCli({"rows", folder.File("App.hhp"), "--json"});
    ASSERT_EQ(rows.exitStatus, 0) << rows.err;
    std::vector<std::string> names;
    for (const nlohmann::json& row : nlohmann::json::parse(rows.out)) {
        names.push_back(row["fileName"]);
        EXPECT_EQ(row["pageTitle"], kOverviewUtf8) << row;
    }
    // In the order of the names' bytes.
    EXPECT_EQ(names, listed);
}

TEST(CliCodePageTest, APipeGetsTheBytesOfTheFiles) {
    CTempFolder folder;
    WriteChineseProject(folder, "Language=0x804 Chinese (PRC)\r\n");

    const CliRun rows = RunCli({"rows", folder.File("App.hhp")});
    EXPECT_NE(rows.out.find("\t" + kOverviewGbk + "\t"), std::string::npos) << rows.out;
    const CliRun check = RunCli({"check", folder.File("App.hhp")});
    EXPECT_NE(check.out.find(kOverviewGbk + ".htm"), std::string::npos) << check.out;
}

}  // namespace
