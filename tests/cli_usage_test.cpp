// End-to-end tests of quillory-cli's usage text: the built tool is run, and what it prints is
// compared byte for byte with a golden copy, since the list of kinds in it is written from the
// table of kinds rather than kept as one text.

#include <gtest/gtest.h>

#include <string>

#include "testkit/file_access.h"
#include "tests/cli_process.h"

namespace {

TEST(CliUsageTest, HelpAndAUsageErrorPrintTheGoldenUsage) {
    const std::string golden = ReadBytes(QUILLORY_TEST_DATA_DIR "/usage.txt");
    ASSERT_FALSE(golden.empty());
    struct Case {
        Strings args;
        int exitStatus;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {{"--help"}, 0, golden, ""},
        {{"check"}, 2, "", "quillory-cli: check needs a PROJECT_FILE\n" + golden},
        {{"rows", ""},
         2,
         "",
         "quillory-cli: rows needs a PROJECT_FILE, not the empty path\n" + golden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitStatus, c.exitStatus);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
