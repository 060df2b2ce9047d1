// Every write that fails part-way, at any byte or at any step of the writer (making the new
// file, its permissions, its bytes, its length, the flush, the close, the check that the old
// file is unchanged, the rename), by a new file renamed over the old one or in place, must
// leave the user's files exactly as they were and tell the user.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "project/columns.h"
#include "project/grid_rows.h"
#include "project/missing_pages_fix.h"
#include "project/style_sheet_copy.h"
#include "support/file_io_faults.h"
#include "support/profile.h"
#include "tests/folder_snapshot.h"
#include "tests/project_fixture.h"

namespace {

/// Faults that made a write fail, and those after which every check held. Printed when the
/// program ends, so that a run of the whole program gives the figures.
struct FaultTally {
    int injected = 0;
    int survived = 0;
};

FaultTally& Tally() {
    static FaultTally tally;
    return tally;
}

class TallyPrinter : public ::testing::Environment {
public:
    void TearDown() override {
        std::printf("Write faults injected: %d, survived: %d\n", Tally().injected,
                    Tally().survived);
    }
};

[[maybe_unused]] const auto* const kTallyPrinter =
    ::testing::AddGlobalTestEnvironment(new TallyPrinter);

FolderSnapshot Snapshot(const CTempFolder& folder) {
    return TakeSnapshot(folder.Path());
}

/// Puts the folder back to `files`: those files with those bytes, nothing else.
void Restore(const CTempFolder& folder, const FolderSnapshot& files) {
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        std::filesystem::remove_all(entry.path());
    }
    for (const auto& [name, bytes] : files) {
        folder.Write(name, bytes);
    }
}

/// A fault at one step of the writer, with the cause a system could give there.
struct StepFault {
    WriteFaultStep step;
    int errorNumber;
    const char* name;
};

constexpr StepFault kStepFaults[] = {
    {WriteFaultStep::kCreate, ENOSPC, "create ENOSPC"},
    {WriteFaultStep::kCreate, EACCES, "create EACCES"},
    {WriteFaultStep::kCreate, EROFS, "create EROFS"},
    {WriteFaultStep::kPermissions, EPERM, "chmod EPERM"},
    {WriteFaultStep::kData, EIO, "write EIO"},
    {WriteFaultStep::kData, EDQUOT, "write EDQUOT"},
    {WriteFaultStep::kResize, EFBIG, "ftruncate EFBIG"},
    {WriteFaultStep::kResize, EIO, "ftruncate EIO"},
    {WriteFaultStep::kSync, EIO, "fsync EIO"},
    {WriteFaultStep::kSync, ENOSPC, "fsync ENOSPC"},
    {WriteFaultStep::kClose, EIO, "close EIO"},
    {WriteFaultStep::kClose, EDQUOT, "close EDQUOT"},
    {WriteFaultStep::kCheck, EIO, "check EIO"},
    {WriteFaultStep::kRename, EXDEV, "rename EXDEV"},
    {WriteFaultStep::kRename, EIO, "rename EIO"},
    {WriteFaultStep::kRename, EBUSY, "rename EBUSY"},
};

class WriteFaultsTest : public ProjectFixture {
protected:
    void SetUp() override {
        OpenWithoutHeader("App");
        project.Verbs().SetRunner([](const std::string&, const std::string&) {});
        folder.Write("App.hhp", "[OPTIONS]\r\nTitle=App\r\n[FILES]\r\nA.htm\r\n[ALIAS]\r\n");
        folder.Write("A.htm", "<title>Page A</title>");
        const int row = InsertRowOf(project.Rows(), RowKind::kHelpId);
        project.Rows().SetCellText(row, kColumnDialogId, "HIDD_NEW");
        project.Rows().SetFocusCell({row, 0});
    }
    void TearDown() override {
        ClearWriteFault();
        RecordProperty("faults_injected", injected_);
    }

    /// Whether the user was told that a write failed with `cause`. Operations that tell no
    /// user (the profile) replace it.
    std::function<bool(int cause)> told = [this](int cause) {
        bool named = false;
        for (const std::string& message : user.messages) {
            named = named || message.find(std::strerror(cause)) != std::string::npos;
            EXPECT_EQ(message.find("was added"), std::string::npos) << message;
        }
        return named;
    };

    /// What a failed run left, given the folder before the run and after a run without failure.
    using Leftover = std::function<void(const FolderSnapshot& now, const FolderSnapshot& before,
                                        const FolderSnapshot& after, const std::string& where)>;

    /// Runs `operation` once without faults to learn what it writes, then with every write
    /// failing after 0, 1, 2, ... bytes until it gets through whole, then with each of the
    /// step faults on its first, second, ... write until it no longer strikes. After each
    /// failed run every file must hold either its old bytes or the bytes a run without failure
    /// gives (a write that got through before the failing one), no stray file may be left,
    /// the user must have been told the cause, and `leftover` may check more.
    void FailEverywhere(const std::function<void()>& operation, const Leftover& leftover = {}) {
        leftover_ = leftover;
        before_ = Snapshot(folder);
        user.messages.clear();
        operation();
        after_ = Snapshot(folder);
        ASSERT_TRUE(user.messages.empty() ||
                    user.messages.back().find("was added") != std::string::npos);
        ASSERT_NE(after_, before_);
        Reset();

        std::size_t bytes = 0;
        for (;; ++bytes) {
            InjectWriteFault(bytes, ENOSPC);
            if (!RunWithFault(operation, ENOSPC, "fault at byte " + std::to_string(bytes))) {
                break;
            }
        }
        EXPECT_GT(bytes, 0u);

        for (const StepFault& fault : kStepFaults) {
            for (int letThrough = 0;; ++letThrough) {
                InjectWriteFault(fault.step, fault.errorNumber, letThrough);
                const std::string where =
                    std::string(fault.name) + " after " + std::to_string(letThrough) + " writes";
                if (!RunWithFault(operation, fault.errorNumber, where)) {
                    break;
                }
            }
        }
    }

    /// Gives the folder's file `name` the second link `second`, so that it is rewritten in place.
    void LinkSecondName(const std::string& name, const std::string& second) {
        ASSERT_EQ(::link(folder.File(name).c_str(), folder.File(second).c_str()), 0);
        secondLinks_.emplace_back(name, second);
    }

private:
    /// One run with the fault injected; false when the fault did not strike (the files then
    /// being those of a run without failure) or a check failed.
    bool RunWithFault(const std::function<void()>& operation, int cause, const std::string& where) {
        const int failedBefore = WritesFailedByFaults();
        user.messages.clear();
        operation();
        ClearWriteFault();
        const auto now = Snapshot(folder);
        if (WritesFailedByFaults() == failedBefore) {
            EXPECT_EQ(now, after_) << where;
            Reset();
            return false;
        }
        ++injected_;
        ++Tally().injected;
        for (const auto& [name, content] : now) {
            const bool old = before_.count(name) && before_.at(name) == content;
            const bool made = after_.count(name) && after_.at(name) == content;
            EXPECT_TRUE(old || made) << name << ", " << where;
        }
        for (const auto& [name, content] : before_) {
            EXPECT_TRUE(now.count(name) || !after_.count(name)) << name << " lost, " << where;
        }
        EXPECT_TRUE(told(cause)) << where;
        if (leftover_) {
            leftover_(now, before_, after_, where);
        }
        if (!HasFailure()) {
            ++Tally().survived;
        }
        Reset();
        return !HasFailure();
    }

    /// Puts the folder back as it was before the operation, links included.
    void Reset() {
        Restore(folder, before_);
        for (const auto& [name, second] : secondLinks_) {
            ASSERT_EQ(::unlink(folder.File(second).c_str()), 0);
            ASSERT_EQ(::link(folder.File(name).c_str(), folder.File(second).c_str()), 0);
        }
    }

    FolderSnapshot before_;
    FolderSnapshot after_;
    Leftover leftover_;
    std::vector<std::pair<std::string, std::string>> secondLinks_;
    int injected_ = 0;
};

TEST_F(WriteFaultsTest, RegistrationKeepsTheProjectFile) {
    FailEverywhere([&] { project.RegisterPage("HIDD_B", "B.htm"); });
}

TEST_F(WriteFaultsTest, PageCreationKeepsEverything) {
    FailEverywhere([&] {
        project.Rows().SetCellText(1, kColumnFileName, {});
        project.EditFocusedPage();
    });
}

TEST_F(WriteFaultsTest, ContentsUpkeepKeepsBothFiles) {
    project.Rows().SetCellText(1, kColumnDialogId, "HIDD_A");
    project.Rows().SetCellText(1, kColumnFileName, "A.htm");
    FailEverywhere([&] { project.AddFocusedPageToContents(); });
    folder.Write("App.hhc", "<UL>\r\n</UL>\r\n");
    FailEverywhere([&] { project.AddFocusedPageToContents(); });
}

TEST_F(WriteFaultsTest, RewritesInPlaceKeepEveryLinkOfTheFiles) {
    folder.Write("App.hhc", "<UL>\r\n</UL>\r\n");
    LinkSecondName("App.hhp", "Shared.hhp");
    LinkSecondName("App.hhc", "Shared.hhc");
    FailEverywhere([&] { project.RegisterPage("HIDD_B", "B.htm"); });
    FailEverywhere([&] {
        project.Rows().SetCellText(1, kColumnFileName, {});
        project.EditFocusedPage();
    });
    project.Rows().SetCellText(1, kColumnDialogId, "HIDD_A");
    project.Rows().SetCellText(1, kColumnFileName, "A.htm");
    FailEverywhere([&] { project.AddFocusedPageToContents(); });
}

/// Whether some message the user was shown holds `text`.
bool Shown(const CRecordingUser& user, const std::string& text) {
    return std::any_of(user.messages.begin(), user.messages.end(), [&](const std::string& shown) {
        return shown.find(text) != std::string::npos;
    });
}

TEST_F(WriteFaultsTest, FixLeavesEveryFileAsItWasOrThePagesComplete) {
    for (const char* helpId : {"HIDD_B", "HIDD_C"}) {
        project.Rows().SetCellText(InsertRowOf(project.Rows(), RowKind::kHelpId), kColumnDialogId,
                                   helpId);
    }
    const auto fix = [&] {
        // Each run starts from the rows as read, with no page made yet.
        for (int row = 1; row < project.Rows().RowCount(); ++row) {
            project.Rows().SetCellText(row, kColumnFileName, {});
        }
        MissingPagesPlan plan = project.Fix().Plan(ContentsEntries::kEntered);
        project.Fix().CarryOut(plan, {});
    };
    int undone = 0;
    int pagesComplete = 0;
    // A page or the project file that fails takes every file back to what it was; the contents
    // file that fails alone leaves the pages and the project file complete, and says so.
    const Leftover allOrPagesComplete = [&](const FolderSnapshot& now, const FolderSnapshot& before,
                                            const FolderSnapshot& after, const std::string& where) {
        // The contents file, and its second link where it has one, as they were.
        FolderSnapshot pagesDone = after;
        for (const char* contents : {"App.hhc", "Shared.hhc"}) {
            if (before.count(contents) > 0) {
                pagesDone[contents] = before.at(contents);
            } else {
                pagesDone.erase(contents);
            }
        }
        if (now == before) {
            ++undone;
            EXPECT_TRUE(Shown(user, "No file was changed")) << where;
        } else if (now == pagesDone) {
            ++pagesComplete;
            EXPECT_TRUE(Shown(user, "3 pages are made and entered in " + folder.Path() + "App.hhp"))
                << where;
            EXPECT_TRUE(Shown(user, "the contents file " + folder.Path() + "App.hhc")) << where;
        } else {
            ADD_FAILURE() << "neither as before nor complete for the pages, " << where;
        }
    };
    FailEverywhere(fix, allOrPagesComplete);
    folder.Write("App.hhc", "<HTML>\r\n<UL>\r\n</UL>\r\n</HTML>\r\n");
    FailEverywhere(fix, allOrPagesComplete);
    LinkSecondName("App.hhp", "Shared.hhp");
    LinkSecondName("App.hhc", "Shared.hhc");
    FailEverywhere(fix, allOrPagesComplete);
    EXPECT_GT(undone, 0);
    EXPECT_GT(pagesComplete, 0);
}

TEST_F(WriteFaultsTest, FixFlushesItsPagesOnceBeforeTheProjectFileNamesThem) {
    project.Rows().SetCellText(InsertRowOf(project.Rows(), RowKind::kHelpId), kColumnDialogId,
                               "HIDD_B");
    std::vector<std::pair<WriteFaultStep, std::string>> steps;
    ObserveWriteSteps(
        [&](WriteFaultStep step, const std::string& path) { steps.emplace_back(step, path); });
    MissingPagesPlan plan = project.Fix().Plan(ContentsEntries::kLeftOut);
    project.Fix().CarryOut(plan, {});
    ObserveWriteSteps({});

    const auto flush =
        std::find(steps.begin(), steps.end(), std::pair{WriteFaultStep::kSync, folder.Path()});
    ASSERT_NE(flush, steps.end());
    for (auto step = steps.begin(); step != steps.end(); ++step) {
        const bool page =
            step->second == folder.File("NEW.htm") || step->second == folder.File("B.htm");
        EXPECT_TRUE(page == (step < flush)) << step->second << " at step " << step - steps.begin();
        EXPECT_FALSE(page && step->first == WriteFaultStep::kSync) << "a page flushed on its own";
    }

    // The flush that fails is the folder's, and no file is changed.
    for (int row = 1; row < project.Rows().RowCount(); ++row) {
        project.Rows().SetCellText(row, kColumnFileName, {});
    }
    ::unlink(folder.File("NEW.htm").c_str());
    ::unlink(folder.File("B.htm").c_str());
    folder.Write("App.hhp", "[OPTIONS]\r\nTitle=App\r\n[FILES]\r\nA.htm\r\n[ALIAS]\r\n");
    const FolderSnapshot before = Snapshot(folder);
    user.messages.clear();
    InjectWriteFault(WriteFaultStep::kSync, EIO);
    plan = project.Fix().Plan(ContentsEntries::kLeftOut);
    EXPECT_EQ(project.Fix().CarryOut(plan, {}), CommandOutcome::kFileTrouble);
    ClearWriteFault();
    EXPECT_EQ(Snapshot(folder), before);
    EXPECT_EQ(user.messages,
              (std::vector<std::string>{
                  folder.Path() + ": " + std::strerror(EIO),
                  "No file was changed: the 2 pages made before were removed again."}));
}

TEST_F(WriteFaultsTest, StyleSheetCopyLeavesNoPartCopy) {
    CTempFolder web;
    const std::string styleSheet = web.Write("Main.CSS", "body { color: black }\nh1 { }");
    user.answer = true;
    FailEverywhere(
        [&] { OfferStyleSheetCopy(styleSheet, folder.File("Main.css"), LineEnds::kCrLf, user); });
}

TEST_F(WriteFaultsTest, ProfileWriteKeepsTheProfile) {
    folder.Write("Quillory.ini",
                 "[Programs]\r\nedit=/usr/bin/gedit \"%1\"\r\n[Size]\r\ncx=800\r\n");
    CProfile profile(folder.File("Quillory.ini"));
    bool written = true;
    told = [&](int) { return !written; };
    FailEverywhere([&] { written = profile.WriteString("Size", "cy", "600"); });
    EXPECT_EQ(profile.GetString("Size", "cx", ""), "800");
}

}  // namespace
