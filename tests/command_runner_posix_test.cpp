/*
 * Runs real programs through the command runner and checks what they leave behind: files in a
 * temporary folder and messages with a recording user. A command has its folder tokens replaced
 * and is then either opened with a verb, through a template or the desktop's opener, or run as a
 * process. Opened programs go on by themselves, so their tests wait for a copy to appear, while a
 * process run has ended when the constructor returns. Environment variables and the current folder
 * belong to the whole process, so these tests must not run side by side in threads.
 */
#include "support/command_runner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/profile.h"
#include "testkit/recording_user.h"
#include "testkit/temp_folder.h"
#include "testkit/wait_until.h"
#include "tests/scoped_environment.h"

namespace {

bool Exists(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0;
}

/// Programs opened with a verb run on their own; this gives one a few seconds to leave its
/// trace: the file `name` of `folder` holding `bytes` (a copy may be seen before it is written
/// whole).
bool WaitForCopy(const CTempFolder& folder, const std::string& name, const std::string& bytes) {
    return WaitUntil([&] { return folder.Read(name) == bytes; }, 500);
}

// Write returns the path of the new file. The execute bits are needed because a script without
// them cannot be started through PATH.
void MakeExecutable(const CTempFolder& folder, const std::string& name, const std::string& script) {
    ::chmod(folder.Write(name, script).c_str(), 0755);
}

// --- Folders of the tokens ---------------------------------------------------------------

TEST(QueryCommandFolders, TemporaryFolderHasNoTrailingSeparator) {
    // An unset and an empty TMPDIR both give /tmp. The slash at the end of /var/tmp/ is cut, so a
    // TEMP token followed by /x.bat expands with one slash there and not two.
    struct Case {
        std::optional<std::string> tmpdir;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "/tmp"}, {"", "/tmp"}, {"/var/tmp/", "/var/tmp"}, {"/scratch", "/scratch"}};
    for (const Case& c : cases) {
        CScopedEnvironment tmpdir("TMPDIR", c.tmpdir);
        EXPECT_EQ(QueryCommandFolders().temporary, c.expected) << c.tmpdir.value_or("(unset)");
    }
}

TEST(QueryCommandFolders, WindowsFoldersComeFromTheWinePrefixWhenTheyExist) {
    CTempFolder prefix;
    const std::string windows = prefix.File("drive_c/windows");
    CScopedEnvironment wine("WINEPREFIX", prefix.Path());
    // A folder that does not exist is given as empty text, not as a path. The steps below show
    // that the disk is asked at each call, and that the system folder needs system32 itself and
    // not just its parent.
    EXPECT_EQ(QueryCommandFolders().windows, "");
    EXPECT_EQ(QueryCommandFolders().system, "");

    ::mkdir(prefix.File("drive_c").c_str(), 0755);
    ::mkdir(windows.c_str(), 0755);
    EXPECT_EQ(QueryCommandFolders().windows, windows);
    EXPECT_EQ(QueryCommandFolders().system, "");

    ::mkdir((windows + "/system32").c_str(), 0755);
    EXPECT_EQ(QueryCommandFolders().system, windows + "/system32");
}

TEST(QueryCommandFolders, WinePrefixDefaultsToTheHomeFolder) {
    CTempFolder home;
    ::mkdir(home.File(".wine").c_str(), 0755);
    ::mkdir(home.File(".wine/drive_c").c_str(), 0755);
    ::mkdir(home.File(".wine/drive_c/windows").c_str(), 0755);
    CScopedEnvironment homeVariable("HOME", home.File(""));
    // A WINEPREFIX already set on the machine would otherwise be used in place of the .wine folder
    // under HOME.
    CScopedEnvironment wine("WINEPREFIX", std::nullopt);
    EXPECT_EQ(QueryCommandFolders().windows, home.File(".wine/drive_c/windows"));
}

// --- Error text --------------------------------------------------------------------------

TEST(FormatLastError, NamesTheCodeAndItsSystemText) {
    // The text is the message, a full stop, the code in decimal and the system's words for it in
    // brackets. The message is not trimmed, hence the colon right before the full stop. The
    // expected wording is that of glibc.
    EXPECT_EQ(FormatLastError("Command failed:", ENOENT),
              "Command failed:. Error code 2 (No such file or directory)");
    EXPECT_EQ(FormatLastError("Line\r\nbreaks stay", EACCES),
              "Line\r\nbreaks stay. Error code 13 (Permission denied)");
    EXPECT_EQ(FormatLastError("x", 0), "x. Error code 0 (Success)");
    EXPECT_EQ(FormatLastError("x", 9999), "x. Error code 9999 (Unknown error 9999)");
}

// --- Runs --------------------------------------------------------------------------------

class CommandRunnerTest : public ::testing::Test {
protected:
    CTempFolder folder;
    CRecordingUser user;
};

TEST_F(CommandRunnerTest, MissingFileFailsLikeTheShellAndShowsTheCommand) {
    const std::string command = "\"" + folder.File("x.htm") + "\"";
    const std::string expected =
        "Command failed:. Error code 2 (No such file or directory)"
        "\r\n\r\n" +
        command;
    // Of the two numbers, the first is 1 for a run that shows no message; the second is 1 to open
    // a file with the verb and 0 to run the command as a process. The constructor does the work,
    // so the result can be asked for at once.
    CCommandRunner runner(command, 0, 1, "edit", user, {});
    EXPECT_TRUE(runner.Failed());
    EXPECT_EQ(runner.FailureText(), expected);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0], expected);
}

TEST_F(CommandRunnerTest, QuietRunFailsWithoutAMessage) {
    CCommandRunner runner("\"" + folder.File("x.htm") + "\"", 1, 1, "edit", user, {});
    EXPECT_TRUE(runner.Failed());
    EXPECT_NE(runner.FailureText().find("Error code 2"), std::string::npos);
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(CommandRunnerTest, FailureTextNamesTheCommandWithItsTokens) {
    // Points the token at a folder that does not exist, so the run fails. The message must show
    // the command as it was passed in, token and all, and not the expanded path.
    CScopedEnvironment tmpdir("TMPDIR", folder.File("none"));
    CCommandRunner runner("<TEMP>/x.htm", 0, 1, "open", user, {});
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0],
              "Command failed:. Error code 2 (No such file or directory)\r\n\r\n<TEMP>/x.htm");
}

TEST_F(CommandRunnerTest, AFileOpenedWithAVerbTravelsWhole) {
    // Neither a quote nor a token means anything in a file handed on by itself.
    const std::string page = folder.Write("a\" <TEMP> b.htm", "<html></html>");
    // The template becomes three arguments: cp, the file, and the file with .copy added. The
    // blanks and the quote of the name stay inside them.
    EXPECT_TRUE(OpenFileWithVerb(page, "edit", {"", "/usr/bin/cp %1 %1.copy"}, user));
    EXPECT_TRUE(WaitForCopy(folder, "a\" <TEMP> b.htm.copy", "<html></html>"));
    EXPECT_TRUE(user.messages.empty());

    const std::string missing = folder.File("gone \" x.htm");
    EXPECT_FALSE(OpenFileWithVerb(missing, "edit", {}, user));
    EXPECT_EQ(user.messages,
              std::vector<std::string>{"Command failed:. Error code 2 (No such file or directory)"
                                       "\r\n\r\n\"" +
                                       missing + "\""});
}

TEST_F(CommandRunnerTest, TemplateFromTheProfileOpensTheFile) {
    const std::string page = folder.Write("ABOUTBOX.htm", "<html></html>");
    folder.Write("Quillory.ini", "[Programs]\nedit=/usr/bin/cp %1 %1.copy\n");
    const VerbPrograms programs = VerbPrograms::FromProfile(CProfile(folder.File("Quillory.ini")));
    CCommandRunner runner("\"" + page + "\"", 0, 1, "edit", user, programs);
    EXPECT_FALSE(runner.Failed());
    // FailureText gives a text after a success too, with code 0, so callers must ask Failed and
    // not test the text for being empty.
    EXPECT_EQ(runner.FailureText(),
              "Command failed:. Error code 0 (Success)\r\n\r\n\"" + page + "\"");
    EXPECT_TRUE(WaitForCopy(folder, "ABOUTBOX.htm.copy", "<html></html>"));
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(CommandRunnerTest, VerbChoosesItsTemplateElseTheDesktopOpener) {
    // A stand-in for the desktop's opener, found through PATH as the real one is.
    ::mkdir(folder.File("bin").c_str(), 0755);
    MakeExecutable(folder, "bin/xdg-open", "#!/bin/sh\nexec /usr/bin/cp \"$1\" \"$1.desktop\"\n");
    CScopedEnvironment path("PATH", folder.File("bin") + ":/usr/bin:/bin");
    const VerbPrograms programs{"/usr/bin/cp %1 %1.open", "/usr/bin/cp %1 %1.edit"};
    struct Case {
        std::string verb;
        VerbPrograms programs;
        std::string suffix;
    };
    // The suffix of the copy tells which program ran. "print" has no template, "Edit" shows that
    // upper and lower case differ, and in the last case an empty edit template leads to the
    // desktop's opener and not to the open template.
    const std::vector<Case> cases = {
        {"open", programs, ".open"},
        {"edit", programs, ".edit"},
        {"print", programs, ".desktop"},
        {"Edit", programs, ".desktop"},
        {"edit", {"/usr/bin/cp %1 %1.open", ""}, ".desktop"},
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const Case& c = cases[index];
        // Each case has a page of its own, so a copy left by an earlier case cannot satisfy the
        // wait.
        const std::string page = folder.Write("page" + std::to_string(index) + ".htm", "p");
        CCommandRunner runner("\"" + page + "\"", 0, 1, c.verb, user, c.programs);
        EXPECT_FALSE(runner.Failed()) << c.verb;
        EXPECT_TRUE(WaitForCopy(folder, "page" + std::to_string(index) + ".htm" + c.suffix, "p"))
            << c.verb << " " << index;
    }
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(CommandRunnerTest, TempTokenLeadsToTheFile) {
    folder.Write("x.bat", "batch");
    // The run can succeed only if the token is replaced by this folder before the file is looked
    // for.
    CScopedEnvironment tmpdir("TMPDIR", folder.Path());
    const std::string copy = folder.File("copied.bat");
    CCommandRunner runner("<TEMP>/x.bat", 0, 1, "open", user, {"/usr/bin/cp %1 " + copy, ""});
    EXPECT_FALSE(runner.Failed()) << runner.FailureText();
    EXPECT_TRUE(WaitForCopy(folder, "copied.bat", "batch"));
}

TEST_F(CommandRunnerTest, NoShellRunsAnythingHiddenInAFileName) {
    // IFS stands in for a blank, so a shell would run touch with an argument although the name
    // holds no blank. Both forms of command substitution are tried, and the double quotes in the
    // template would not stop either of them.
    const std::string name = "a$(touch${IFS}pwned);`touch${IFS}pwned2`b.htm";
    const std::string page = folder.Write(name, "page");
    const std::string copy = folder.File("out.htm");
    // A shell would make its files in the current folder, which the child inherits.
    const std::string oldFolder = std::filesystem::current_path().string();
    ASSERT_EQ(::chdir(folder.Path().c_str()), 0);
    CCommandRunner runner("\"" + page + "\"", 0, 1, "edit", user,
                          {"", "/usr/bin/cp \"%1\" " + copy});
    // Waits first, then goes back to the old folder, and checks after that. A shell would have
    // done its substitutions before starting cp, so once the copy is there, the absence of the
    // pwned files means something.
    const bool copied = WaitForCopy(folder, "out.htm", "page");
    ASSERT_EQ(::chdir(oldFolder.c_str()), 0);
    EXPECT_FALSE(runner.Failed()) << runner.FailureText();
    EXPECT_TRUE(copied);
    EXPECT_FALSE(Exists(folder.File("pwned")));
    EXPECT_FALSE(Exists(folder.File("pwned2")));
}

TEST_F(CommandRunnerTest, ProgramOfAVerbThatCannotStartFails) {
    const std::string page = folder.Write("a.htm", "p");
    // The page exists and the editor does not: code 2 comes from starting the program, yet the
    // message names the page and not the editor.
    CCommandRunner runner("\"" + page + "\"", 0, 1, "edit", user, {"", "/no/such/editor %1"});
    EXPECT_TRUE(runner.Failed());
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0],
              "Command failed:. Error code 2 (No such file or directory)"
              "\r\n\r\n\"" +
                  page + "\"");
}

TEST_F(CommandRunnerTest, ProcessRunWaitsForTheProgramToEnd) {
    const std::string made = folder.File("made");
    CCommandRunner runner("/usr/bin/touch " + made, 0, 0, "", user, {});
    EXPECT_FALSE(runner.Failed()) << runner.FailureText();
    // Checked without waiting, which holds only if the constructor returns after touch has ended.
    EXPECT_TRUE(Exists(made));
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(CommandRunnerTest, ProcessRunTakesAQuotedProgramAndQuotedParameters) {
    // The link gives touch a path with a blank in it, so the program needs its quotes as much as
    // the first parameter does. The two parameters then become the files "a b" and "c".
    ASSERT_EQ(::symlink("/usr/bin/touch", folder.File("my touch").c_str()), 0);
    const std::string command =
        "\"" + folder.File("my touch") + "\" \"" + folder.File("a b") + "\" " + folder.File("c");
    CCommandRunner runner(command, 0, 0, "", user, {});
    EXPECT_FALSE(runner.Failed()) << runner.FailureText();
    EXPECT_TRUE(Exists(folder.File("a b")));
    EXPECT_TRUE(Exists(folder.File("c")));
}

TEST_F(CommandRunnerTest, ProcessRunOfAMissingProgramFails) {
    const std::string command = folder.File("no-such-program") + " /a";
    CCommandRunner runner(command, 0, 0, "", user, {});
    EXPECT_TRUE(runner.Failed());
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0],
              "Command failed:. Error code 2 (No such file or directory)\r\n\r\n" + command);

    // A second user is needed because the first already holds the message of the run above.
    CRecordingUser quietUser;
    CCommandRunner quiet(command, 1, 0, "", quietUser, {});
    EXPECT_TRUE(quiet.Failed());
    EXPECT_TRUE(quietUser.messages.empty());
}

TEST_F(CommandRunnerTest, OpenedProgramsAreCollectedAtTheNextRun) {
    const std::string page = folder.Write("a.htm", "p");
    CCommandRunner open("\"" + page + "\"", 0, 1, "edit", user, {"", "/usr/bin/true %1"});
    ASSERT_FALSE(open.Failed());
    // Each run collects the children that have ended; look without collecting (WNOWAIT) until
    // none is left. A child never collected would stay a zombie and keep this loop going.
    bool noneLeft = false;
    for (int attempt = 0; attempt < 500 && !noneLeft; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        CCommandRunner next("/usr/bin/true", 0, 0, "", user, {});
        siginfo_t info{};
        // Fails with ECHILD once the process has no child at all; while a child still runs,
        // WNOHANG makes it return 0 instead of blocking. P_ALL takes in children started by
        // earlier tests in the same process, so those too must be collected before the loop can
        // end early.
        noneLeft = ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 && errno == ECHILD;
    }
    EXPECT_TRUE(noneLeft);
    EXPECT_TRUE(user.messages.empty());
}

}  // namespace
