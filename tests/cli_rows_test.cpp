// End-to-end tests of `quillory-cli rows`: the built tool is run as a user would run it, on a
// copy of the bundled sample project whose file times are fixed, so that its whole output can
// be compared byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "project/columns.h"
#include "testkit/file_access.h"
#include "testkit/temp_folder.h"
#include "tests/cli_process.h"

namespace {

// Counts line feeds and not lines, so text after the last line feed is not counted. A test that
// expects 1 of standard error thus also expects the message to end its line.
int LineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

/// The header row as rows prints it: the columns' headers joined by tabs.
std::string HeaderRow() {
    std::string row;
    for (const ColumnFacts& column : kColumns) {
        // The tab goes before every column but the first, told by `row` still being empty, so the
        // first column's header must not be empty. A column added to kColumns changes this row by
        // itself, but the data rows in the tests are written by hand.
        row.append(row.empty() ? "" : "\t").append(column.header);
    }
    return row + "\n";
}

TEST(CliRowsTest, SampleProjectGivesTheGoldenRows) {
    CTempFolder folder;
    CopySample(folder);
    const std::string golden = ReadBytes(QUILLORY_TEST_DATA_DIR "/sample_rows.txt");
    // Without this stop, an empty golden text would match a tool that printed nothing.
    ASSERT_FALSE(golden.empty());

    const CliRun run = RunCli({"rows", folder.File("Sample.hhp")});

    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, golden);
    EXPECT_EQ(run.err, "");
}

TEST(CliRowsTest, UsageErrorsExitWithTwoAndPrintNothingOnStandardOutput) {
    // Status 2 is for arguments the tool cannot use; the tests below expect 3 when the arguments
    // are fine but a header could not be read.
    const Strings cases[] = {
        {},
        {"list"},
        {"rows"},
        {"rows", "--ticks", "1"},
        {"rows", "App.hhp", "--ticks"},
        {"rows", "App.hhp", "--ticks", "many"},
        {"rows", "App.hhp", "--ticks", "-1"},
        {"rows", "App.hhp", "--ticks", "1.5"},
        {"rows", "App.hhp", "--ticks", ""},
        {"rows", "App.hhp", "Other.hhp"},
    };
    for (const Strings& args : cases) {
        std::string shown;
        for (const std::string& arg : args) {
            // Each argument is shown in quotes so that an empty one can be seen: the case with no
            // tick count reads quillory-cli 'rows' 'App.hhp' '--ticks' ''.
            shown.append(" '").append(arg).append("'");
        }
        SCOPED_TRACE("quillory-cli" + shown);
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Usage: quillory-cli rows PROJECT_FILE"), std::string::npos)
            << run.err;
    }
}

TEST(CliRowsTest, HelpAndVersionExitWithZero) {
    const CliRun help = RunCli({"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the help begins with the usage line; what follows it is left open.
    EXPECT_EQ(help.out.rfind("Usage: quillory-cli rows PROJECT_FILE [--ticks N] [--json]\n", 0), 0u)
        << help.out;
    EXPECT_EQ(help.err, "");

    const CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, std::string("quillory-cli ") + QUILLORY_VERSION + "\n");
    EXPECT_EQ(version.err, "");
}

TEST(CliRowsTest, WithoutHelpIdHeaderOnlyPagesAreListedAndTheMissingFileIsNamed) {
    CTempFolder folder;
    // With both headers gone there are no help IDs, so each page is expected as a Page row with an
    // empty second column.
    CopySampleWithout(folder, {"HTMLDefines.h", "resource.h"});

    const CliRun run = RunCli({"rows", folder.File("Sample.hhp")});

    // The rows are printed all the same, but a script must not take them for the whole grid.
    EXPECT_EQ(run.exitStatus, 3);
    // \x96 is a single byte, the en dash of Windows-1252, so the title is expected in that
    // encoding and not in UTF-8. The space after it also ends the hex escape, which would
    // otherwise take in any hex digits that follow.
    EXPECT_EQ(run.out,
              HeaderRow() +
                  "Page\t\tABOUTBOX.htm\tAbout Sample\t11/14/23\t22:13:20\tY\tY\n"
                  "Page\t\tGlossary.html\tSample Help: Glossary of Terms\t11/14/23\t22:13:20\t\t\n"
                  "Page\t\tIntroduction.htm\tSample Help \x96 Introduction\t11/14/23\t22:13:20\tY"
                  "\tY\n"
                  "Page\t\tOPTIONS.htm\tOptions dialog box\t11/14/23\t22:13:20\tY\t\n");
    EXPECT_EQ(LineCount(run.err), 1) << run.err;
    EXPECT_EQ(run.err.rfind(folder.Path(), 0), 0u) << run.err;
    EXPECT_NE(run.err.find("HTMLDefines.h"), std::string::npos) << run.err;
}

TEST(CliRowsTest, EmptyFolderGivesTheHeaderRowOnly) {
    // Nothing is written here, not even App.hhp, yet a single line on standard error is expected.
    CTempFolder folder;

    const CliRun run = RunCli({"rows", folder.File("App.hhp")});

    // No help-ID header could be read.
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_EQ(run.out, HeaderRow());
    EXPECT_EQ(LineCount(run.err), 1) << run.err;
}

TEST(CliRowsTest, PageRowsGetTitleDateAndTimeFromTheFirstFurtherRefresh) {
    CTempFolder folder;
    folder.Write("HTMLDefines.h", "// Dialogs (IDD_*) \r\n#define HIDD_ABOUT 0x20064\r\n");
    folder.Write("ABOUT.htm", "<title>About</title>\r\n");
    folder.Write("Notes.htm", "<title>Notes</title>\r\n");
    // The times are set after the files are written, since writing would set them to the present.
    // In UTC, kFixedModified is the 11/14/23 22:13:20 of the expected rows.
    FixTimes(folder.File("ABOUT.htm"));
    FixTimes(folder.File("Notes.htm"));
    const std::string dialogRow = "Dialog\tHIDD_ABOUT\tABOUT.htm\tAbout\t11/14/23\t22:13:20\t\t\n";

    struct Case {
        Strings ticks;
        std::string pageRow;
    };
    // At 0 ticks the page row still lacks title, date and time, while the dialog row has them
    // already. One tick fills them in, giving no --ticks does the same, and 3 ticks change nothing
    // more.
    const Case cases[] = {
        {{"--ticks", "0"}, "Page\t\tNotes.htm\t\t\t\t\t\n"},
        {{}, "Page\t\tNotes.htm\tNotes\t11/14/23\t22:13:20\t\t\n"},
        {{"--ticks", "1"}, "Page\t\tNotes.htm\tNotes\t11/14/23\t22:13:20\t\t\n"},
        {{"--ticks", "3"}, "Page\t\tNotes.htm\tNotes\t11/14/23\t22:13:20\t\t\n"},
    };
    for (const Case& c : cases) {
        // ticks[1] is the number after --ticks; the default case has no such element, hence the
        // check for empty first.
        SCOPED_TRACE(c.ticks.empty() ? "default" : c.ticks[1]);
        Strings args{"rows", folder.File("App.hhp")};
        args.insert(args.end(), c.ticks.begin(), c.ticks.end());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.out, HeaderRow() + dialogRow + c.pageRow);
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
