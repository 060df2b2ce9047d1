// A run of fix over a few hundred help IDs, ended at random moments by a signal or cut by the
// file-size limit: whatever moment it strikes, the project file never names a page that is not
// there, no page is left that it does not name, no temporary file is left, and every file holds
// its old bytes or its new ones whole (a file with a second link too).

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>

#include "cli/console_user.h"
#include "project/help_project.h"
#include "project/missing_pages_fix.h"
#include "resources/messages.h"
#include "support/closed_pipe.h"
#include "support/file_io_faults.h"
#include "support/write_undo.h"
#include "testkit/recording_user.h"
#include "testkit/temp_folder.h"
#include "tests/folder_snapshot.h"

namespace {

constexpr int kHelpIds = 300;

std::string HelpIdName(int number) {
    return "HIDD_FORM_" + std::to_string(1000 + number);
}

/// A project as MFC's wizard leaves it, CR LF throughout, whose help IDs have no page yet but
/// the About box's; with `secondLinks`, the project and contents files have a second hard link
/// each, so that they are rewritten in place.
void WriteBigProject(const CTempFolder& folder, bool secondLinks) {
    std::string defines =
        "// Generated Help Map file.  Used by App.HHP.\r\n\r\n"
        "// Dialogs (IDD_*) \r\n"
        "#define HIDD_ABOUTBOX                           0x20064\r\n";
    for (int i = 0; i < kHelpIds; ++i) {
        defines += "#define " + HelpIdName(i) + "                      0x" +
                   std::to_string(20100 + i) + "\r\n";
    }
    folder.Write("HTMLDefines.h", defines);
    folder.Write("App.hhp",
                 "[OPTIONS]\r\nCompatibility=1.1 or later\r\nCompiled file=App.chm\r\n"
                 "Contents file=App.hhc\r\nDefault topic=HID_APP_ABOUT.htm\r\n"
                 "Language=0x409 English (United States)\r\nTitle=App Help\r\n\r\n"
                 "[FILES]\r\nHID_APP_ABOUT.htm\r\n\r\n[ALIAS]\r\n"
                 "HIDD_ABOUTBOX = HID_APP_ABOUT.htm\r\n\r\n[MAP]\r\n#include HTMLDefines.h\r\n");
    folder.Write("HID_APP_ABOUT.htm", "<HTML><HEAD><TITLE>About App</TITLE></HEAD></HTML>\r\n");
    folder.Write("App.hhc",
                 "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n<HTML>\r\n<HEAD>\r\n"
                 "</HEAD><BODY>\r\n<UL>\r\n\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
                 "\t\t<param name=\"Name\" value=\"About App\">\r\n"
                 "\t\t<param name=\"Local\" value=\"HID_APP_ABOUT.htm\">\r\n"
                 "\t\t</OBJECT>\r\n</UL>\r\n</BODY></HTML>\r\n");
    if (secondLinks) {
        ::link(folder.File("App.hhp").c_str(), folder.File("Twin.hhp").c_str());
        ::link(folder.File("App.hhc").c_str(), folder.File("Twin.hhc").c_str());
    }
}

/// Runs fix with its contents entries on the project in `folder` for `user`, as quillory-cli
/// does.
void RunFix(const CTempFolder& folder, CUserInterface& user) {
    CHelpProject project(user);
    project.TakeTypedProjectPath(folder.File("App.hhp"));
    project.Refresh();
    MissingPagesPlan plan = project.Fix().Plan(ContentsEntries::kEntered);
    project.Fix().CarryOut(plan, {});
}

void RunFix(const CTempFolder& folder) {
    CRecordingUser user;
    RunFix(folder, user);
}

/// How the run is ended.
enum class Ending {
    kSignalAtRandom,        ///< the signal is sent at a random moment of the run
    kSignalOnceRegistered,  ///< the signal is sent as soon as the project file has changed
    kFileSizeLimit,         ///< a file-size limit at a random size cuts a write (SIGXFSZ)
};

/// Whether the project file's inode, size or time tell that it was rewritten.
bool Rewritten(const std::string& path, const struct stat& before) {
    struct stat now {};
    return ::stat(path.c_str(), &now) == 0 &&
           (now.st_ino != before.st_ino || now.st_size != before.st_size ||
            now.st_mtim.tv_nsec != before.st_mtim.tv_nsec || now.st_mtime != before.st_mtime);
}

/// Runs fix on `folder` in a child as the front runs it, ended as `ending` says; its wait status.
int EndedFix(const CTempFolder& folder, Ending ending, int signalNumber, long delayMicroseconds,
             rlim_t sizeLimit) {
    struct stat before {};
    ::stat(folder.File("App.hhp").c_str(), &before);
    const pid_t child = ::fork();
    if (child == 0) {
        // A SIGQUIT that ends it must not leave a core file beside the test.
        const struct rlimit noCore { 0, 0 };
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (ending == Ending::kFileSizeLimit) {
            const struct rlimit size { sizeLimit, sizeLimit };
            ::setrlimit(RLIMIT_FSIZE, &size);
        }
        UndoWritesOnSignals();
        IgnoreClosedPipeSignal();
        RunFix(folder);
        ::_exit(0);
    }
    if (ending == Ending::kSignalAtRandom) {
        ::usleep(static_cast<useconds_t>(delayMicroseconds));
        ::kill(child, signalNumber);
    } else if (ending == Ending::kSignalOnceRegistered) {
        int status = 0;
        while (!Rewritten(folder.File("App.hhp"), before)) {
            if (::waitpid(child, &status, WNOHANG) == child) {
                return status;
            }
        }
        ::kill(child, signalNumber);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    return status;
}

/// The new pages of the run, those of the project's help IDs, as `snapshot` holds them.
int PagesIn(const FolderSnapshot& snapshot) {
    int pages = 0;
    for (int i = 0; i < kHelpIds; ++i) {
        pages += static_cast<int>(snapshot.count("FORM_" + std::to_string(1000 + i) + ".htm"));
    }
    return pages;
}

/// Checks what the ended run left against the files before it and after a whole run.
void ExpectOldOrNewWhole(const FolderSnapshot& left, const FolderSnapshot& before,
                         const FolderSnapshot& whole) {
    for (const auto& [name, bytes] : left) {
        EXPECT_FALSE(name.starts_with(".quillory-")) << name;
        const auto old = before.find(name);
        const auto made = whole.find(name);
        EXPECT_TRUE((old != before.end() && old->second == bytes) ||
                    (made != whole.end() && made->second == bytes))
            << name << " is neither old nor new";
    }
    const bool registered = left.at("App.hhp") == whole.at("App.hhp");
    // Once the project file names the pages they are all there; before it, none is left.
    EXPECT_EQ(PagesIn(left), registered ? kHelpIds : 0);
    // A contents file may only name pages that the project file names.
    if (!registered) {
        EXPECT_EQ(left.at("App.hhc"), before.at("App.hhc"));
    }
    if (left.count("Twin.hhp") != 0) {
        EXPECT_EQ(left.at("Twin.hhp"), left.at("App.hhp"));
        EXPECT_EQ(left.at("Twin.hhc"), left.at("App.hhc"));
    }
}

struct EndedRun {
    const char* label;
    Ending ending;
    int signalNumber;
};

const EndedRun kEndings[] = {
    {"SIGTERM at random", Ending::kSignalAtRandom, SIGTERM},
    {"SIGQUIT at random", Ending::kSignalAtRandom, SIGQUIT},
    {"SIGTERM once the project file changed", Ending::kSignalOnceRegistered, SIGTERM},
    {"SIGQUIT once the project file changed", Ending::kSignalOnceRegistered, SIGQUIT},
    {"a file-size limit", Ending::kFileSizeLimit, 0},
};

/// Rounds of each ending, each way of rewriting; the loop also stops after this long.
constexpr int kRounds = 20;
constexpr auto kLongestLoop = std::chrono::seconds(20);

TEST(HostileFix, EndedAnywhereLeavesEveryFileOldOrNewWhole) {
    std::mt19937 random(20261231);
    for (const bool secondLinks : {false, true}) {
        CTempFolder reference;
        WriteBigProject(reference, secondLinks);
        const FolderSnapshot before = TakeSnapshot(reference.Path());
        const auto start = std::chrono::steady_clock::now();
        RunFix(reference);
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
        const FolderSnapshot whole = TakeSnapshot(reference.Path());
        ASSERT_EQ(PagesIn(whole), kHelpIds);
        const auto largest = static_cast<rlim_t>(whole.at("App.hhp").size() + 512);
        for (const EndedRun& run : kEndings) {
            const auto loopStart = std::chrono::steady_clock::now();
            for (int round = 0;
                 round < kRounds && std::chrono::steady_clock::now() - loopStart < kLongestLoop;
                 ++round) {
                const long delay = std::uniform_int_distribution<long>(0, took * 3 / 2)(random);
                const rlim_t limit = std::uniform_int_distribution<rlim_t>(64, largest)(random);
                SCOPED_TRACE(std::string(run.label) + (secondLinks ? ", second links" : "") +
                             ", round " + std::to_string(round) + ", delay " +
                             std::to_string(delay) + " us, limit " + std::to_string(limit));
                CTempFolder folder;
                WriteBigProject(folder, secondLinks);
                const int status = EndedFix(folder, run.ending, run.signalNumber, delay, limit);
                // The run ends by its signal, or exits as a run that could not write does.
                EXPECT_TRUE(WIFEXITED(status) ||
                            (WIFSIGNALED(status) && WTERMSIG(status) == run.signalNumber))
                    << status;
                ExpectOldOrNewWhole(TakeSnapshot(folder.Path()), before, whole);
            }
        }
    }
}

struct SwappedLink {
    const char* label;
    /// The file put in the place of `swapped` when the write of a file ending in `when` starts.
    const char* swapped;
    const char* when;
    /// Whether the pages and the project file stay, the contents file being the one refused.
    bool pagesStay;
};

const SwappedLink kSwaps[] = {
    {"the project file, while the pages are made", "App.hhp", "FORM_1150.htm", false},
    {"the contents file, while the project file is written", "App.hhc", "App.hhp", true},
};

TEST(HostileFix, ALinkSwappedInAfterThePlanGetsNoWrite) {
    for (const SwappedLink& swap : kSwaps) {
        SCOPED_TRACE(swap.label);
        CTempFolder folder;
        CTempFolder outside;
        WriteBigProject(folder, false);
        const std::string site = "<HTML><BODY>my site</BODY></HTML>\r\n";
        outside.Write("index.html", site);
        CRecordingUser user;
        CHelpProject project(user);
        project.TakeTypedProjectPath(folder.File("App.hhp"));
        project.Refresh();
        MissingPagesPlan plan = project.Fix().Plan(ContentsEntries::kEntered);
        const std::string path = folder.File(swap.swapped);
        bool swapped = false;
        ObserveWriteSteps([&](WriteFaultStep step, const std::string& written) {
            if (step == WriteFaultStep::kCreate && written.ends_with(swap.when) && !swapped) {
                swapped = ::unlink(path.c_str()) == 0 &&
                          ::symlink(outside.File("index.html").c_str(), path.c_str()) == 0;
            }
        });
        EXPECT_EQ(project.Fix().CarryOut(plan, {}), CommandOutcome::kFileTrouble);
        ObserveWriteSteps({});
        ASSERT_TRUE(swapped);
        EXPECT_EQ(outside.Read("index.html"), site);
        ASSERT_FALSE(user.messages.empty());
        EXPECT_NE(user.messages.front().find(kFileNowNamesAnother), std::string::npos)
            << user.messages.front();
        EXPECT_EQ(PagesIn(TakeSnapshot(folder.Path())), swap.pagesStay ? kHelpIds : 0);
    }
}

TEST(HostileFix, StandardErrorIntoAClosedPipeTakesThePagesBackFirst) {
    // The project file cannot be put in place (as for another user's folder), so the run tells
    // why on standard error, whose reader has gone.
    CTempFolder folder;
    WriteBigProject(folder, false);
    const FolderSnapshot before = TakeSnapshot(folder.Path());
    int closed[2];
    ASSERT_EQ(::pipe(closed), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // As a shell starts it: SIGPIPE as the system has it, until the front's set-up.
        ::signal(SIGPIPE, SIG_DFL);
        ::close(closed[0]);
        ::dup2(closed[1], STDERR_FILENO);
        UndoWritesOnSignals();
        IgnoreClosedPipeSignal();
        InjectWriteFault(WriteFaultStep::kRename, EACCES);
        CConsoleUser user;
        RunFix(folder, user);
        ::_exit(0);
    }
    ::close(closed[0]);
    ::close(closed[1]);
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // It ends as a closed pipe ends a program, with every file as it was.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
    EXPECT_EQ(TakeSnapshot(folder.Path()), before);
}

}  // namespace
