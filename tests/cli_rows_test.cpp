// End-to-end tests of `quillory-cli rows`: the built tool is run as a user would run it, on a
// copy of the bundled sample project whose file times are fixed, so that its whole output can
// be compared byte for byte.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/temp_folder.h"

namespace {

using Strings = std::vector<std::string>;

/// 2023-11-14 22:13:20 UTC, given to every file of a copied project.
constexpr time_t kFixedModified = 1700000000;

struct CliRun {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Runs the tool with `args` in a fixed C locale and UTC, so dates and times do not depend on
/// the machine. Output goes through files, so neither stream can block the other.
CliRun RunCli(const Strings& args) {
    CTempFolder outputs;
    const std::string outPath = outputs.File("stdout");
    const std::string errPath = outputs.File("stderr");

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT, 0600);
    ::posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);

    std::string program = QUILLORY_CLI;
    std::vector<std::string> texts = args;
    std::vector<char*> argv{program.data()};
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    std::string locale = "LC_ALL=C";
    std::string zone = "TZ=UTC";
    char* envp[] = {locale.data(), zone.data(), nullptr};

    CliRun run;
    pid_t child = 0;
    const int spawned =
        ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return run;
    }
    int status = 0;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.exitStatus = WEXITSTATUS(status);
    }
    run.out = ReadBytes(outPath);
    run.err = ReadBytes(errPath);
    return run;
}

/// Sets both times of the file at `path` to the fixed moment.
void FixTimes(const std::string& path) {
    const timespec times[2] = {{kFixedModified, 0}, {kFixedModified, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

/// Copies the files of the sample project into `folder`, except `left` when given, and fixes
/// their times.
void CopySample(const CTempFolder& folder, const std::string& left = {}) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(QUILLORY_SAMPLE_DIR, error)) {
        const std::string name = entry.path().filename().string();
        if (name == left) {
            continue;
        }
        std::filesystem::copy_file(entry.path(), folder.File(name), error);
        ASSERT_FALSE(error) << name << ": " << error.message();
        FixTimes(folder.File(name));
    }
    ASSERT_FALSE(error) << QUILLORY_SAMPLE_DIR << ": " << error.message();
}

int LineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

constexpr char kHeaderRow[] = "Type\tDialog ID\tFilename\tPage title\tDate\tTime\tHHP?\tHHC?\n";

TEST(CliRowsTest, SampleProjectGivesTheGoldenRows) {
    CTempFolder folder;
    CopySample(folder);
    const std::string golden = ReadBytes(QUILLORY_TEST_DATA_DIR "/sample_rows.txt");
    ASSERT_FALSE(golden.empty());

    const CliRun run = RunCli({"rows", folder.File("Sample.hhp")});

    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, golden);
    EXPECT_EQ(run.err, "");
}

TEST(CliRowsTest, UsageErrorsExitWithTwoAndPrintNothingOnStandardOutput) {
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
    EXPECT_EQ(help.out.rfind("Usage: quillory-cli rows PROJECT_FILE [--ticks N]\n", 0), 0u)
        << help.out;
    EXPECT_EQ(help.err, "");

    const CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out, std::string("quillory-cli ") + QUILLORY_VERSION + "\n");
    EXPECT_EQ(version.err, "");
}

TEST(CliRowsTest, WithoutHelpIdHeaderOnlyPagesAreListedAndTheMissingFileIsNamed) {
    CTempFolder folder;
    CopySample(folder, "HTMLDefines.h");

    const CliRun run = RunCli({"rows", folder.File("Sample.hhp")});

    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out,
              std::string(kHeaderRow) +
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
    CTempFolder folder;

    const CliRun run = RunCli({"rows", folder.File("App.hhp")});

    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, kHeaderRow);
    EXPECT_EQ(LineCount(run.err), 1) << run.err;
}

TEST(CliRowsTest, PageRowsGetTitleDateAndTimeFromTheFirstFurtherRefresh) {
    CTempFolder folder;
    folder.Write("HTMLDefines.h", "// Dialogs (IDD_*) \r\n#define HIDD_ABOUT 0x20064\r\n");
    folder.Write("ABOUT.htm", "<title>About</title>\r\n");
    folder.Write("Notes.htm", "<title>Notes</title>\r\n");
    FixTimes(folder.File("ABOUT.htm"));
    FixTimes(folder.File("Notes.htm"));
    const std::string dialogRow = "Dialog\tHIDD_ABOUT\tABOUT.htm\tAbout\t11/14/23\t22:13:20\t\t\n";

    struct Case {
        Strings ticks;
        std::string pageRow;
    };
    const Case cases[] = {
        {{"--ticks", "0"}, "Page\t\tNotes.htm\t\t\t\t\t\n"},
        {{}, "Page\t\tNotes.htm\tNotes\t11/14/23\t22:13:20\t\t\n"},
        {{"--ticks", "1"}, "Page\t\tNotes.htm\tNotes\t11/14/23\t22:13:20\t\t\n"},
        {{"--ticks", "3"}, "Page\t\tNotes.htm\tNotes\t11/14/23\t22:13:20\t\t\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks.empty() ? "default" : c.ticks[1]);
        Strings args{"rows", folder.File("App.hhp")};
        args.insert(args.end(), c.ticks.begin(), c.ticks.end());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.out, kHeaderRow + dialogRow + c.pageRow);
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
