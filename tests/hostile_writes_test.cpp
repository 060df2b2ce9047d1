// Hostile events while the tool writes the project's files: another program (an editor, a second
// quillory-cli) writes the same file between the tool's read and its write, puts a link in the
// file's place, makes the page the tool is about to make; a signal ends the tool mid-write; two
// writers run at once. Nothing that either side wrote is lost, the write never lands in another
// file, and the user is told when the tool gave up.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "resources/messages.h"
#include "support/file_io_faults.h"
#include "support/write_undo.h"
#include "tests/hostile_project.h"
#include "tests/interrupted_write.h"

namespace {

/// What the tool is doing when the event strikes.
enum class Command {
    kRegister,       ///< registering B.htm for HIDD_B
    kMakePage,       ///< HTML Edit on HIDD_NEW: making NEW.htm and registering it
    kAddToContents,  ///< Add To Contents on A.htm
};

/// What another program does to `name` of the folder.
enum class Event {
    kEditorRenamesOver,  ///< saves its own version by renaming a new file over the old one
    kEditorWritesInPlace,
    kEditorKeepsSaving,  ///< saves again each time the tool reads the file again
    kLinkToAnotherFile,  ///< puts a link to Notes.txt in the file's place
    kMakesThePage,       ///< makes the page the tool is about to make
};

/// The line an editor's save adds to a file: in App.hhp a [FILES] entry, in App.hhc a comment.
std::string EditorLine(const std::string& name, int save) {
    return name == "App.hhp" ? "Editor" + std::to_string(save) + ".htm"
                             : "<!-- editor " + std::to_string(save) + " -->";
}

/// The file's bytes with the editor's line added below the first line.
std::string EditorVersion(const CTempFolder& folder, const std::string& name, int save) {
    const std::string bytes = folder.Read(name);
    const std::size_t lineEnd = bytes.find('\n');
    std::string edited = bytes;
    edited.insert(lineEnd == std::string::npos ? bytes.size() : lineEnd + 1,
                  EditorLine(name, save) + "\r\n");
    return edited;
}

void Happen(Event event, const CTempFolder& folder, const std::string& name, int save) {
    const std::string path = folder.File(name);
    switch (event) {
        case Event::kEditorRenamesOver:
        case Event::kEditorKeepsSaving: {
            const std::string saved = folder.Write(name + "~", EditorVersion(folder, name, save));
            ASSERT_EQ(::rename(saved.c_str(), path.c_str()), 0);
            break;
        }
        case Event::kEditorWritesInPlace:
            folder.Write(name, EditorVersion(folder, name, save));
            break;
        case Event::kLinkToAnotherFile:
            ASSERT_EQ(::unlink(path.c_str()), 0);
            ASSERT_EQ(::symlink("Notes.txt", path.c_str()), 0);
            break;
        case Event::kMakesThePage:
            folder.Write(name, "<title>Theirs</title>");
            break;
    }
}

/// Whether `path` names the file `name` of the project folder (the folder may end with a
/// doubled separator).
bool IsFile(const std::string& path, const std::string& name) {
    return path.size() > name.size() && path.ends_with("/" + name);
}

struct RaceCase {
    const char* name;
    Command command;
    Event event;
    /// The file the event strikes, and the step of the tool's write of it that it comes before.
    const char* file;
    WriteFaultStep step;
    /// nullptr: the command does what it always does; otherwise a text that some message holds.
    const char* told;
    /// The lines that `file` must hold afterwards.
    std::vector<std::string> holds;
};

const RaceCase kRaces[] = {
    {"an editor saves the project file by renaming during registration",
     Command::kRegister,
     Event::kEditorRenamesOver,
     "App.hhp",
     WriteFaultStep::kCheck,
     nullptr,
     {"Editor1.htm", "B.htm", "HIDD_B = B.htm", "A.htm"}},
    {"an editor saves the project file in place during registration",
     Command::kRegister,
     Event::kEditorWritesInPlace,
     "App.hhp",
     WriteFaultStep::kCheck,
     nullptr,
     {"Editor1.htm", "B.htm", "HIDD_B = B.htm", "A.htm"}},
    {"an editor saves the project file while a new page is registered",
     Command::kMakePage,
     Event::kEditorRenamesOver,
     "App.hhp",
     WriteFaultStep::kCheck,
     nullptr,
     {"Editor1.htm", "NEW.htm", "HIDD_NEW = NEW.htm"}},
    {"an editor saves the contents file during contents upkeep",
     Command::kAddToContents,
     Event::kEditorRenamesOver,
     "App.hhc",
     WriteFaultStep::kCheck,
     nullptr,
     {"<!-- editor 1 -->", "\t\t\t<param name=\"Local\" value=\"A.htm\">"}},
    {"an editor saves the project file on every read again",
     Command::kRegister,
     Event::kEditorKeepsSaving,
     "App.hhp",
     WriteFaultStep::kCheck,
     "App.hhp: kept changing while it was being rewritten: nothing was written",
     {"Editor1.htm", "Editor5.htm", "A.htm"}},
    {"the project file becomes a link to another file after the read",
     Command::kRegister,
     Event::kLinkToAnotherFile,
     "App.hhp",
     WriteFaultStep::kCheck,
     "App.hhp: was replaced by another file while it was being rewritten: nothing was written",
     {"my notes"}},
    {"the contents file becomes a link to another file after the read",
     Command::kAddToContents,
     Event::kLinkToAnotherFile,
     "App.hhc",
     WriteFaultStep::kCheck,
     "App.hhc: was replaced by another file while it was being rewritten: nothing was written",
     {"my notes"}},
    {"another program makes the page just before the tool",
     Command::kMakePage,
     Event::kMakesThePage,
     "NEW.htm",
     WriteFaultStep::kCreate,
     "NEW.htm: File exists",
     {"<title>Theirs</title>"}},
};

void PrintTo(const RaceCase& input, std::ostream* out) {
    *out << input.name;
}

template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char c : std::string(info.param.name)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

class HostileWritesTest : public HostileProjectTest {
protected:
    void SetUp() override {
        HostileProjectTest::SetUp();
        folder.Write("Notes.txt", "my notes\r\n");
        OpenAndRefresh(1);
    }
    void TearDown() override { ObserveWriteSteps({}); }

    void Run(Command command) {
        switch (command) {
            case Command::kRegister:
                project.RegisterPage("HIDD_B", "B.htm");
                break;
            case Command::kMakePage:
                ASSERT_TRUE(Focus(kColumnDialogId, "HIDD_NEW"));
                project.EditFocusedPage();
                break;
            case Command::kAddToContents:
                ASSERT_TRUE(Focus(kColumnFileName, "A.htm"));
                project.AddFocusedPageToContents();
                break;
        }
    }

    /// Whether the folder's file `name` holds `line` as a line of its own.
    bool Holds(const std::string& name, const std::string& line) const {
        CLineList lines;
        std::string error;
        return lines.ReadLines(folder.File(name), error) && lines.FindLine(line) >= 0;
    }
};

class WriteRaceTest : public HostileWritesTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(WriteRaceTest, NothingEitherSideWroteIsLost) {
    const RaceCase& race = GetParam();
    const std::string file = race.file;
    const bool everyTime = race.event == Event::kEditorKeepsSaving;
    ObserveWriteSteps([&, saves = 0](WriteFaultStep step, const std::string& path) mutable {
        if (step == race.step && IsFile(path, file) && (everyTime || saves == 0)) {
            Happen(race.event, folder, file, ++saves);
        }
    });
    const FolderSnapshot before = TakeSnapshot(folder.Path());
    Run(race.command);
    ObserveWriteSteps({});

    ExpectClearMessages();
    if (race.told != nullptr) {
        EXPECT_TRUE(Told(race.told)) << (user.messages.empty() ? "" : user.messages.front());
    } else {
        EXPECT_FALSE(Told(": ")) << user.messages.front();
    }
    for (const std::string& line : race.holds) {
        EXPECT_TRUE(Holds(file, line)) << line << " in " << file << ":\n" << folder.Read(file);
    }
    EXPECT_EQ(folder.Read("Notes.txt"), "my notes\r\n");
    const bool editorSaved =
        race.event == Event::kEditorRenamesOver || race.event == Event::kEditorWritesInPlace;
    if (editorSaved) {
        ExpectLinesKept(file, before.at(file), 20);
    }
    // No file but the command's own was made or lost, none was left behind.
    ExpectNothingLost(before, {file, "NEW.htm"});
}

INSTANTIATE_TEST_SUITE_P(Corpus, WriteRaceTest, ::testing::ValuesIn(kRaces), CaseName<RaceCase>);

/// A signal that ends the tool in the middle of one of its writes.
struct SignalCase {
    const char* name;
    Command command;
    /// The file whose write the signal strikes, at its step.
    const char* file;
    WriteFaultStep step;
    int signalNumber;
    /// Whether App.hhp has a second link (Shared.hhp), so that it is rewritten in place.
    bool secondLink;
};

const SignalCase kSignals[] = {
    {"Ctrl-C while the project file is written", Command::kRegister, "App.hhp",
     WriteFaultStep::kSync, SIGINT, false},
    {"Ctrl-C just before the new project file is renamed over the old", Command::kRegister,
     "App.hhp", WriteFaultStep::kRename, SIGINT, false},
    {"a kill while a project file with a second link is rewritten in place", Command::kRegister,
     "App.hhp", WriteFaultStep::kSync, SIGTERM, true},
    {"a hang-up while a new page is written", Command::kMakePage, "NEW.htm", WriteFaultStep::kSync,
     SIGHUP, false},
    {"Ctrl-C while the contents file is written", Command::kAddToContents, "App.hhc",
     WriteFaultStep::kSync, SIGINT, false},
};

void PrintTo(const SignalCase& input, std::ostream* out) {
    *out << input.name;
}

class InterruptedWriteTest : public HostileWritesTest,
                             public ::testing::WithParamInterface<SignalCase> {};

TEST_P(InterruptedWriteTest, LeavesEveryFileAsItWasAndNothingBehind) {
    const SignalCase& input = GetParam();
    if (input.secondLink) {
        ASSERT_EQ(::link(folder.File("App.hhp").c_str(), folder.File("Shared.hhp").c_str()), 0);
    }
    const FolderSnapshot before = TakeSnapshot(folder.Path());
    // The file named from its folder on, as IsFile has it.
    const int status =
        StatusOfWriteInterrupted([&] { Run(input.command); }, input.step, input.signalNumber, false,
                                 std::string("/") + input.file);
    ASSERT_NE(status, -1) << "the child could not be waited for";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == input.signalNumber) << status;
    EXPECT_EQ(TakeSnapshot(folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Corpus, InterruptedWriteTest, ::testing::ValuesIn(kSignals),
                         CaseName<SignalCase>);

constexpr int kRounds = 50;

/// Waits for the child `child`; whether it ended with status 0.
bool EndedWell(pid_t child) {
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// A writer process of its own on `projectFile`: runs `write` once the pipe `start` is closed,
/// then ends with status 0 when it showed the user nothing.
pid_t StartWriter(const int start[2], const std::function<void(CHelpProject&)>& write,
                  const std::string& projectFile) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(start[1]);
        CRecordingUser quiet;
        CHelpProject project(quiet);
        project.Open(projectFile);
        quiet.messages.clear();
        char go = 0;
        const bool started = ::read(start[0], &go, 1) == 0;
        write(project);
        ::_exit(started && quiet.messages.empty() ? 0 : 1);
    }
    return child;
}

TEST_F(HostileWritesTest, TwoWritersAtOnceLoseNoRegistration) {
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> writers;
        for (const char* side : {"X", "Y"}) {
            const std::string page = side + std::to_string(round) + ".htm";
            writers.push_back(StartWriter(
                start,
                [&page, side, round](CHelpProject& writer) {
                    writer.RegisterPage("HIDD_" + std::string(side) + std::to_string(round), page);
                },
                folder.File("App.hhp")));
        }
        // Closing the pipe lets both go at the same moment.
        ::close(start[0]);
        ::close(start[1]);
        for (const pid_t writer : writers) {
            EXPECT_TRUE(EndedWell(writer));
        }
        for (int earlier = 0; earlier <= round; ++earlier) {
            for (const char* side : {"X", "Y"}) {
                const std::string page = side + std::to_string(earlier) + ".htm";
                ASSERT_TRUE(Holds("App.hhp", page)) << folder.Read("App.hhp");
                ASSERT_TRUE(Holds("App.hhp", "HIDD_" + std::string(side) + std::to_string(earlier) +
                                                 " = " + page));
            }
        }
    }
    EXPECT_TRUE(Holds("App.hhp", "HIDD_A = A.htm"));
}

/// Another process, of a user who may read the folder, that holds a shared lock on `folder`
/// until the object goes.
class CLockHolder {
public:
    explicit CLockHolder(const std::string& folder) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(release_) != 0) {
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(release_[1]);
            const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            const bool locked = descriptor >= 0 && ::flock(descriptor, LOCK_SH) == 0;
            char done = locked ? 'l' : 'n';
            [[maybe_unused]] const ssize_t told = ::write(ready[1], &done, 1);
            [[maybe_unused]] const ssize_t released = ::read(release_[0], &done, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release_[0]);
        char state = 0;
        locked_ = ::read(ready[0], &state, 1) == 1 && state == 'l';
        ::close(ready[0]);
    }
    ~CLockHolder() {
        ::close(release_[1]);
        int status = 0;
        ::waitpid(child_, &status, 0);
    }
    CLockHolder(const CLockHolder&) = delete;
    CLockHolder& operator=(const CLockHolder&) = delete;

    bool Locked() const { return locked_; }

private:
    int release_[2] = {-1, -1};
    pid_t child_ = -1;
    bool locked_ = false;
};

TEST_F(HostileWritesTest, WritersThatCannotTakeTheHeldLockWriteNothing) {
    const std::string before = folder.Read("App.hhp");
    {
        const CLockHolder holder(folder.Path());
        ASSERT_TRUE(holder.Locked());
        // Writers at once, as a script's parallel runs: each waits, then gives up unwritten.
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> writers;
        for (int writer = 0; writer < 4; ++writer) {
            writers.push_back(StartWriter(
                start,
                [writer](CHelpProject& project) {
                    project.RegisterPage("HIDD_W" + std::to_string(writer),
                                         "W" + std::to_string(writer) + ".htm");
                },
                folder.File("App.hhp")));
        }
        ::close(start[0]);
        ::close(start[1]);
        user.messages.clear();
        EXPECT_EQ(project.RegisterPage("HIDD_B", "B.htm"), CommandOutcome::kFileTrouble);
        EXPECT_EQ(user.messages,
                  std::vector<std::string>{folder.Path() + ": " + std::string(kFolderLockHeld)});
        for (const pid_t writer : writers) {
            EXPECT_FALSE(EndedWell(writer));
        }
        EXPECT_EQ(folder.Read("App.hhp"), before);
    }
    // Once it is let go, the writer goes ahead.
    EXPECT_EQ(project.RegisterPage("HIDD_B", "B.htm"), CommandOutcome::kDone);
    EXPECT_TRUE(Holds("App.hhp", "HIDD_B = B.htm"));
}

TEST_F(HostileWritesTest, AWriterRacingAnotherProcessLosesNothing) {
    // The other process rewrites the project file whenever it is told to: just before the tool
    // checks that the file is unchanged, the narrowest place there is. Its saves take turns:
    // renamed over the old file, written in place.
    int cue[2];
    int done[2];
    ASSERT_EQ(::pipe(cue), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        ::close(cue[1]);
        ::close(done[0]);
        char save = 0;
        for (int round = 1; ::read(cue[0], &save, 1) == 1; ++round) {
            Happen(round % 2 == 0 ? Event::kEditorWritesInPlace : Event::kEditorRenamesOver, folder,
                   "App.hhp", round);
            if (::write(done[1], &save, 1) != 1) {
                break;
            }
        }
        ::_exit(0);
    }
    ::close(cue[0]);
    ::close(done[1]);
    bool cued = false;
    ObserveWriteSteps([&](WriteFaultStep step, const std::string&) {
        if (step == WriteFaultStep::kCheck && !cued) {
            cued = true;
            char save = 's';
            ASSERT_EQ(::write(cue[1], &save, 1), 1);
            ASSERT_EQ(::read(done[0], &save, 1), 1);
        }
    });
    for (int round = 1; round <= kRounds; ++round) {
        cued = false;
        const std::string page = "Page" + std::to_string(round) + ".htm";
        project.RegisterPage("HIDD_PAGE" + std::to_string(round), page);
        ASSERT_TRUE(cued);
        ASSERT_TRUE(Holds("App.hhp", page)) << folder.Read("App.hhp");
        ASSERT_TRUE(Holds("App.hhp", EditorLine("App.hhp", round))) << folder.Read("App.hhp");
    }
    ::close(cue[1]);
    EXPECT_TRUE(EndedWell(other));
    ::close(done[0]);
    for (int round = 1; round <= kRounds; ++round) {
        EXPECT_TRUE(Holds("App.hhp", "Page" + std::to_string(round) + ".htm"));
        EXPECT_TRUE(Holds("App.hhp", EditorLine("App.hhp", round)));
    }
    EXPECT_TRUE(user.messages.empty()) << user.messages.front();
}

TEST_F(HostileWritesTest, ADanglingLinkNamedLikeTheNewPageMakesNothingOutside) {
    CTempFolder outside;
    ASSERT_EQ(::symlink(outside.File("escaped.htm").c_str(), folder.File("NEW.htm").c_str()), 0);
    const FolderSnapshot before = TakeSnapshot(folder.Path());
    Run(Command::kMakePage);
    EXPECT_EQ(user.messages, std::vector<std::string>{folder.File("NEW.htm") + ": File exists"});
    EXPECT_TRUE(TakeSnapshot(outside.Path()).empty()) << "written through the link";
    EXPECT_EQ(TakeSnapshot(folder.Path()), before);
    EXPECT_TRUE(opened.empty());
}

TEST_F(HostileWritesTest, APathTooLongToShowWholeKeepsTheCauseInItsMessages) {
    std::string deep = folder.Path();
    while (deep.size() < 300) {
        deep += "a-rather-long-folder-name/";
        ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0);
    }
    ASSERT_EQ(::mkfifo((deep + "App.hhp").c_str(), 0600), 0);
    project.Open(deep + "App.hhp");
    project.RegisterPage("HIDD_B", "B.htm");
    ASSERT_FALSE(user.messages.empty());
    for (const std::string& message : user.messages) {
        EXPECT_LE(message.size(), kMaxFileErrorLength);
    }
    EXPECT_TRUE(Told("/App.hhp: not a regular file"));
    EXPECT_TRUE(Told("/HTMLDefines.h: No such file or directory"));
}

}  // namespace
