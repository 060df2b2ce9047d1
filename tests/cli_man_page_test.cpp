// The manual page of quillory-cli is written by hand: these tests catch a command, an option or
// a kind of finding that the tool has and its page does not tell of.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "project/project_check.h"
#include "support/text.h"
#include "testkit/file_access.h"
#include "tests/cli_process.h"

namespace {

/// The page as a reader sees its words: roff's "\-" is a plain hyphen.
std::string ManPageText() {
    std::string text = ReadBytes(QUILLORY_MAN_PAGE);
    ReplaceAll(text, "\\-", "-");
    return text;
}

TEST(CliManPage, TellsOfEveryCommandAndOptionOfTheUsageText) {
    const std::string page = ManPageText();
    ASSERT_FALSE(page.empty()) << QUILLORY_MAN_PAGE;
    const std::string usage = RunCli({"--help"}).out;

    std::set<std::string> words;
    const std::regex option("--[a-z]+(-[a-z]+)*");
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
         it != std::sregex_iterator(); ++it) {
        words.insert(it->str());
    }
    const std::regex command("quillory-cli ([a-z][a-z-]*)");
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), command);
         it != std::sregex_iterator(); ++it) {
        words.insert((*it)[1].str());
    }
    EXPECT_GE(words.size(), 14u) << usage;
    for (const std::string& word : words) {
        EXPECT_NE(page.find(word), std::string::npos) << word;
    }
}

TEST(CliManPage, TellsOfEveryKindOfFindingAndEveryExitStatus) {
    const std::string page = ManPageText();
    for (const FindingKindFacts& row : kFindingKinds) {
        const std::string entry = "\n.TP 10\n.B " + std::string(row.name) + "\n";
        const std::string later = "\n.TP\n.B " + std::string(row.name) + "\n";
        EXPECT_TRUE(page.find(entry) != std::string::npos || page.find(later) != std::string::npos)
            << row.name;
    }
    const std::size_t exitStatus = page.find(".SH EXIT STATUS");
    ASSERT_NE(exitStatus, std::string::npos);
    for (const char* status : {"\n.B 0\n", "\n.B 1\n", "\n.B 2\n", "\n.B 3\n"}) {
        EXPECT_NE(page.find(status, exitStatus), std::string::npos) << status;
    }
}

}  // namespace
