// A signal that ends the process in the middle of a write (Ctrl-C, a logout, a kill) leaves no
// part-written file and no stray file: the handlers put in place at start undo the write first.

#include "support/write_undo.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "project/help_project.h"
#include "project/missing_pages_fix.h"
#include "support/file_io.h"
#include "support/file_io_faults.h"
#include "testkit/recording_user.h"
#include "testkit/temp_folder.h"
#include "tests/folder_snapshot.h"
#include "tests/interrupted_write.h"
#include "tests/world_project.h"

namespace {

struct InterruptedWrite {
    const char* label;
    WriteFaultStep step;
    /// Whether App.hhp has a second link, so that it is rewritten in place.
    bool secondLink;
    /// Whether the write makes the new file Page.htm rather than rewrite App.hhp.
    bool newFile;
};

const InterruptedWrite kWrites[] = {
    {"a new file to be renamed over the old, before its flush", WriteFaultStep::kSync, false,
     false},
    {"a new file to be renamed over the old, just before the rename", WriteFaultStep::kRename,
     false, false},
    {"a file rewritten in place, its new bytes written", WriteFaultStep::kResize, true, false},
    {"a file rewritten in place, cut to its new length", WriteFaultStep::kSync, true, false},
    {"a new page, before its flush", WriteFaultStep::kSync, false, true},
};

TEST(UndoWritesOnSignals, ASignalMidWriteLeavesTheOldFilesAndNothingElse) {
    for (const InterruptedWrite& write : kWrites) {
        for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(write.label) + ", " + ::strsignal(signalNumber));
            CTempFolder folder;
            const std::string path =
                folder.Write("App.hhp", "[FILES]\r\nA.htm\r\n" + std::string(100000, ';'));
            if (write.secondLink) {
                ASSERT_EQ(::link(path.c_str(), folder.File("Shared.hhp").c_str()), 0);
            }
            const FolderSnapshot before = TakeSnapshot(folder.Path());
            const int status = StatusOfWriteInterrupted(
                [&] {
                    std::string error;
                    if (write.newFile) {
                        CreateNewFile(folder.File("Page.htm"), std::string(100000, 'p'), error);
                    } else {
                        WriteWholeFile(path, "[FILES]\r\nB.htm\r\nA.htm\r\n", error);
                    }
                },
                write.step, signalNumber);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << status;
            EXPECT_EQ(TakeSnapshot(folder.Path()), before);
        }
    }
}

TEST(UndoWritesOnSignals, ASignalIgnoredAtStartStaysIgnored) {
    CTempFolder folder;
    const std::string path = folder.Write("App.hhp", "old");
    const int status = StatusOfWriteInterrupted(
        [&] {
            std::string error;
            WriteWholeFile(path, "new", error);
        },
        WriteFaultStep::kSync, SIGHUP, true);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(folder.Read("App.hhp"), "new");
}

struct InterruptedFix {
    const char* label;
    /// The step and file at which SIGINT strikes, and how many such steps it lets through.
    WriteFaultStep step;
    const char* pathEnd;
    int skipped;
    /// Whether the project file names the pages by then, so that they stay.
    bool pagesStay;
};

const InterruptedFix kFixes[] = {
    {"two pages made, the third not yet closed", WriteFaultStep::kClose, ".htm", 2, false},
    {"every page made, the project file not yet written", WriteFaultStep::kSync, "App.hhp", 0,
     false},
    {"the project file written, the contents file not yet", WriteFaultStep::kSync, "App.hhc", 0,
     true},
};

TEST(UndoWritesOnSignals, AFixEndedBeforeTheProjectNamesItsPagesLeavesNoneOfThem) {
    for (const InterruptedFix& fix : kFixes) {
        SCOPED_TRACE(fix.label);
        CTempFolder folder;
        WriteWorldProject(folder, true);
        const FolderSnapshot before = TakeSnapshot(folder.Path());
        const int status = StatusOfWriteInterrupted(
            [&] {
                CRecordingUser user;
                CHelpProject project(user);
                project.TakeTypedProjectPath(folder.File("App.hhp"));
                project.Refresh();
                MissingPagesPlan plan = project.Fix().Plan(ContentsEntries::kEntered);
                project.Fix().CarryOut(plan, {});
            },
            fix.step, SIGINT, false, fix.pathEnd, fix.skipped);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
        if (fix.pagesStay) {
            const FolderSnapshot after = TakeSnapshot(folder.Path());
            EXPECT_EQ(after.count("SEARCH.htm"), 1u);
            EXPECT_NE(after.at("App.hhp").find("\r\nSEARCH.htm\r\n"), std::string::npos);
            EXPECT_EQ(after.at("App.hhc"), before.at("App.hhc"));
        } else {
            EXPECT_EQ(TakeSnapshot(folder.Path()), before);
        }
    }
}

}  // namespace
