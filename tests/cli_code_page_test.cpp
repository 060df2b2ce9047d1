// The texts of a project made on a system of another ANSI code page, as the tool shows them:
// decoded by the code page of the project file's language, while pipes get the bytes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "testkit/temp_folder.h"
#include "tests/cli_process.h"

namespace {

/// "概述" (overview) in GBK, code page 936, and in UTF-8.
const std::string kOverviewGbk = "\xB8\xC5\xCA\xF6";
const std::string kOverviewUtf8 = "\xE6\xA6\x82\xE8\xBF\xB0";

/// A project as HTML Help Workshop writes it on a Simplified Chinese system: its page's title
/// and a page that [FILES] names but the folder lacks, both in GBK.
void WriteChineseProject(const CTempFolder& folder, const std::string& language) {
    folder.Write("App.hhp", "[OPTIONS]\r\nCompiled file=App.chm\r\n" + language +
                                "Default topic=HIDD_OVERVIEW.htm\r\n\r\n[FILES]\r\n"
                                "HIDD_OVERVIEW.htm\r\nhtml\\" +
                                kOverviewGbk +
                                ".htm\r\n\r\n[ALIAS]\r\n"
                                "HIDD_OVERVIEW\t= HIDD_OVERVIEW.htm\r\n\r\n[MAP]\r\n"
                                "#include HTMLDefines.h\r\n");
    folder.Write("HTMLDefines.h", "// Dialogs (IDD_*) \r\n#define HIDD_OVERVIEW 0x20064\r\n");
    folder.Write("HIDD_OVERVIEW.htm", "<html>\r\n<head>\r\n<title>" + kOverviewGbk +
                                          "</title>\r\n</head>\r\n</html>\r\n");
}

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

TEST(CliCodePageTest, APipeGetsTheBytesOfTheFiles) {
    CTempFolder folder;
    WriteChineseProject(folder, "Language=0x804 Chinese (PRC)\r\n");

    const CliRun rows = RunCli({"rows", folder.File("App.hhp")});
    EXPECT_NE(rows.out.find("\t" + kOverviewGbk + "\t"), std::string::npos) << rows.out;
    const CliRun check = RunCli({"check", folder.File("App.hhp")});
    EXPECT_NE(check.out.find(kOverviewGbk + ".htm"), std::string::npos) << check.out;
}

}  // namespace
