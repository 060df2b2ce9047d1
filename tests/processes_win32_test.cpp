/*
 * Starts a helper program that records its arguments in a file, and compares that record with what
 * was passed. The cases cover quoting, the lookup in PATH, the codes of failed starts and the
 * waiting of RunAndWait. The helper's first argument is the file to write; only those after it are
 * in the record.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/file_status.h"
#include "support/path.h"
#include "support/processes.h"
#include "support/wide_text_win32.h"
#include "testkit/temp_folder.h"
#include "tests/argument_recorder.h"
#include "tests/scoped_environment.h"

namespace {

using Strings = std::vector<std::string>;

TEST(StartDetachedOnWindows, EachArgumentArrivesWholeAsTheCRuntimeSplitsIt) {
    // The C runtime's rules give blanks, quotes and backslashes before a quote a meaning.
    const std::vector<Strings> cases = {
        {"plain", "two  blanks", "tab\there"},
        {""},
        {"a\"b", "\"quoted\"", "\\\"", "a\\\\\"b"},
        {"C:\\Help Files\\", "C:\\Help\\", "\\\\server\\share\\"},
        {"%1 %PATH% ^& | < > ; $(x) `y`", Utf8FromWide(L"caf\u00E9 \u20AC")},
    };
    CTempFolder folder;
    for (std::size_t index = 0; index < cases.size(); ++index) {
        // Each case records into a file of its own, so a record left by an earlier case cannot
        // pass for this one's.
        const std::string output = "out" + std::to_string(index);
        Strings arguments = {ArgumentRecorder(), folder.File(output)};
        arguments.insert(arguments.end(), cases[index].begin(), cases[index].end());
        ASSERT_EQ(StartDetached(arguments, ProgramLookup::kAsNamed), 0);
        EXPECT_EQ(RecordedArguments(folder, output), cases[index]) << index;
    }
}

TEST(StartDetachedOnWindows, AProgramIsLookedUpInPathAloneAndGetsExeAdded) {
    CTempFolder folder;
    const std::string recorder = ArgumentRecorder();
    const std::string recorderFolder = recorder.substr(0, recorder.find_last_of('\\'));
    const std::string name = "quillory_argument_recorder";

    {
        // The first folder in PATH does not hold the recorder, so the lookup must go on to the
        // second. The name is given without ".exe".
        CScopedEnvironment path("PATH", folder.Path() + ";" + recorderFolder);
        EXPECT_EQ(StartDetached({name, folder.File("found")}, ProgramLookup::kInPath), 0);
        EXPECT_EQ(RecordedArguments(folder, "found"), Strings{});
    }
    // Not from the current folder, as the system's own search would have it.
    const std::string oldFolder = CurrentFolder();
    // Now the recorder lies in the current folder, while PATH names only the temporary folder,
    // which has no such program.
    ASSERT_TRUE(::SetCurrentDirectoryA(recorderFolder.c_str()));
    CScopedEnvironment path("PATH", folder.Path());
    // RunAndWait is used so that a program started by mistake would have ended, and written its
    // file, before the check below. The result is kept until the current folder is set back.
    const int notFound = RunAndWait({name, folder.File("current")}, ProgramLookup::kInPath);
    ::SetCurrentDirectoryA(oldFolder.c_str());
    EXPECT_EQ(notFound, ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(FileExists(folder.File("current")));
}

TEST(StartDetachedOnWindows, AProgramThatCannotStartGivesTheSystemsCode) {
    CTempFolder folder;
    const std::string page = folder.Write("page.htm", "<html></html>");
    struct Case {
        Strings arguments;
        ProgramLookup lookup;
        int error;
    };
    // The last case gives the string its length, 3, because a plain literal would end at the NUL
    // and the case would pass only "a".
    const std::vector<Case> cases = {
        {{}, ProgramLookup::kInPath, ERROR_FILE_NOT_FOUND},
        {{"quillory-no-such-program"}, ProgramLookup::kInPath, ERROR_FILE_NOT_FOUND},
        {{folder.File("no-such-program.exe")}, ProgramLookup::kAsNamed, ERROR_FILE_NOT_FOUND},
        {{page}, ProgramLookup::kAsNamed, ERROR_BAD_EXE_FORMAT},
        // A NUL would end the command line there and drop what follows.
        {{ArgumentRecorder(), folder.File("cut"), std::string("a\0b", 3)},
         ProgramLookup::kAsNamed,
         ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartDetached(c.arguments, c.lookup), c.error)
            << (c.arguments.empty() ? "(none)" : c.arguments[0]);
    }
    EXPECT_FALSE(FileExists(folder.File("cut")));
}

TEST(RunAndWaitOnWindows, ReturnsOnlyOnceTheProgramHasEnded) {
    CTempFolder folder;
    EXPECT_EQ(RunAndWait({ArgumentRecorder(), folder.File("made"), "x"}, ProgramLookup::kAsNamed),
              0);
    // No waiting here: the file must be there already.
    EXPECT_EQ(folder.Read("made"), std::string("x\0", 2));
}

}  // namespace
