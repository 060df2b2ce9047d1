// The rewrite of a whole file when another program writes the same file: the change made between
// the read and the write is never lost, and the write never lands in another file.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/file_io.h"
#include "support/file_io_faults.h"
#include "support/folder_lock.h"
#include "testkit/file_access.h"
#include "testkit/system_texts.h"
#include "testkit/temp_folder.h"
#include "tests/folder_snapshot.h"

namespace {

/// Appends `line` to the bytes of a file (a file that does not exist yet gets only the line).
FileEdit Appending(const std::string& line, int* calls = nullptr) {
    // The closure keeps its own copy of `line`, because the returned edit outlives the argument.
    // `calls` stays a plain pointer, so the counter must live until the edit has run.
    return [line, calls](const std::string* bytes, std::string& newBytes) {
        if (calls != nullptr) {
            ++*calls;
        }
        // Null bytes mean that there is no file, which counts as empty text: "Mine.htm" then gives
        // just "Mine.htm\r\n".
        newBytes = (bytes != nullptr ? *bytes : std::string()) + line + "\r\n";
        return true;
    };
}

/// Another program's write of App.hhp: it replaces the file by a new one, rewrites it in place,
/// appends to it, removes it or puts a link to another file in its place.
enum class OtherWrite { kRename, kInPlace, kAppend, kRemove, kLinkElsewhere };

// Apart from the append, the writes that leave a project file behind drop the A.htm line, so a
// test can tell from the result which state the edit was built on. A failed ASSERT here records
// the failure but leaves only this function, and the calling test runs on.
void WriteAsAnotherProgram(OtherWrite how, const CTempFolder& folder, const std::string& line) {
    const std::string path = folder.File("App.hhp");
    const std::string bytes = "[FILES]\r\n" + line + "\r\n";
    switch (how) {
        case OtherWrite::kRename:
            // The new bytes go into a second file first, and the rename then gives App.hhp another
            // inode. App.hhp.new is gone afterwards, so it does not disturb the count of files
            // left in the folder.
            ASSERT_TRUE(RenameOver(folder.Write("App.hhp.new", bytes), path));
            break;
        case OtherWrite::kInPlace:
            folder.Write("App.hhp", bytes);
            break;
        case OtherWrite::kAppend:
            // The stream is a temporary that closes at the end of the statement, so the line is in
            // the file before the edit goes on to its check.
            std::ofstream(path, std::ios::binary | std::ios::app) << line << "\r\n";
            break;
        case OtherWrite::kRemove:
            ASSERT_EQ(std::remove(path.c_str()), 0);
            break;
        case OtherWrite::kLinkElsewhere:
            ASSERT_EQ(std::remove(path.c_str()), 0);
            // The link text is relative and is resolved from the link's own folder, so it leads to
            // the Notes.txt beside it.
            ASSERT_TRUE(MakeSymbolicLink("Notes.txt", path));
            break;
    }
}

// Each test starts with a project file to edit and an unrelated Notes.txt, whose bytes show
// whether a write went astray.
class FileEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.Write("App.hhp", "[FILES]\r\nA.htm\r\n");
        folder.Write("Notes.txt", "my notes\r\n");
    }
    // The observer is set through a free function and holds `this`, so it is taken away before the
    // fixture and its folder are destroyed.
    void TearDown() override { ObserveWriteSteps({}); }

    /// Has another program write the file `times` times, each time just before the edit checks
    /// that the file is unchanged.
    void ChangeBeforeTheCheck(OtherWrite how, int times) {
        // The count `made` lives inside the closure, so each call of this method starts again at
        // Other1.htm. Once `times` changes are made, further checks find the file undisturbed and
        // the edit can finish.
        ObserveWriteSteps(
            [this, how, times, made = 0](WriteFaultStep step, const std::string&) mutable {
                if (step == WriteFaultStep::kCheck && made < times) {
                    ++made;
                    WriteAsAnotherProgram(how, folder, "Other" + std::to_string(made) + ".htm");
                }
            });
    }

    CTempFolder folder;
    std::string path;
    std::string error;
};

// The edit has to run again on what the other program left, and its first result is thrown away.
// After the removal, for example, the second run gets null bytes, so the file holds only
// "Mine.htm\r\n" and the old A.htm does not come back.
TEST_F(FileEditTest, AChangeBetweenReadAndWriteIsReadAgainAndKept) {
    struct Case {
        const char* label;
        OtherWrite how;
        std::string expected;
    };
    const Case cases[] = {
        {"replaced by a new file", OtherWrite::kRename, "[FILES]\r\nOther1.htm\r\nMine.htm\r\n"},
        {"rewritten in place", OtherWrite::kInPlace, "[FILES]\r\nOther1.htm\r\nMine.htm\r\n"},
        {"appended to", OtherWrite::kAppend, "[FILES]\r\nA.htm\r\nOther1.htm\r\nMine.htm\r\n"},
        {"removed", OtherWrite::kRemove, "Mine.htm\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // SetUp runs once for the whole test, so each case puts back the starting text that the
        // case before it changed.
        folder.Write("App.hhp", "[FILES]\r\nA.htm\r\n");
        ChangeBeforeTheCheck(c.how, 1);
        int edits = 0;
        EXPECT_EQ(EditWholeFile(path, Appending("Mine.htm", &edits), error),
                  FileEditOutcome::kWritten)
            << error;
        // One run was built on the bytes that went stale, the other on the bytes that were finally
        // written over.
        EXPECT_EQ(edits, 2);
        EXPECT_EQ(folder.Read("App.hhp"), c.expected);
        EXPECT_EQ(TakeSnapshot(folder.Path()).size(), 2u) << "a file was left behind";
    }
}

// The edit gives up after a limited number of tries. Both kinds of write replace the whole text,
// so finding Other5.htm at the end means that the fifth change was the last, made before the fifth
// check.
TEST_F(FileEditTest, AFileThatKeepsChangingIsLeftToTheOtherProgram) {
    for (const OtherWrite how : {OtherWrite::kRename, OtherWrite::kInPlace}) {
        ChangeBeforeTheCheck(how, 1000);
        EXPECT_EQ(EditWholeFile(path, Appending("Mine.htm"), error), FileEditOutcome::kFailed);
        EXPECT_EQ(error,
                  path + ": kept changing while it was being rewritten: nothing was written");
        const std::string now = folder.Read("App.hhp");
        EXPECT_EQ(now.find("Mine.htm"), std::string::npos) << now;
        EXPECT_NE(now.find("Other5.htm"), std::string::npos) << now;
    }
}

// Unlike a changed text, a link in the file's place ends the edit at once. Reading again through
// the link would take up the notes and write the new line into them.
TEST_F(FileEditTest, ALinkPutInTheFilesPlaceCarriesNoEditElsewhere) {
    if (!SystemMakesSymbolicLinks()) {
        GTEST_SKIP() << "no symbolic links are made here";
    }
    ChangeBeforeTheCheck(OtherWrite::kLinkElsewhere, 1);
    EXPECT_EQ(EditWholeFile(path, Appending("Mine.htm"), error), FileEditOutcome::kFailed);
    EXPECT_EQ(error, path +
                         ": was replaced by another file while it was being rewritten: nothing "
                         "was written");
    EXPECT_EQ(folder.Read("Notes.txt"), "my notes\r\n");
    // The snapshot shows a link by its target, so this also proves that the link itself still
    // stands and that no temporary file stays beside it.
    EXPECT_EQ(TakeSnapshot(folder.Path()),
              (FolderSnapshot{{"App.hhp", "<link> Notes.txt"}, {"Notes.txt", "my notes\r\n"}}));
}

// The first run sees no file and would write "Mine.htm\r\n" alone, wiping out Theirs.htm. The
// check has to notice that a file now exists, and the second run adds to it.
TEST_F(FileEditTest, AFileThatAppearsMeanwhileIsEditedAsItStands) {
    std::remove(path.c_str());
    // `done` limits the observer to one write, so the check that follows the second read finds
    // nothing new.
    ObserveWriteSteps([this, done = false](WriteFaultStep step, const std::string&) mutable {
        if (step == WriteFaultStep::kCheck && !done) {
            done = true;
            folder.Write("App.hhp", "[FILES]\r\nTheirs.htm\r\n");
        }
    });
    EXPECT_EQ(EditWholeFile(path, Appending("Mine.htm"), error), FileEditOutcome::kWritten);
    EXPECT_EQ(folder.Read("App.hhp"), "[FILES]\r\nTheirs.htm\r\nMine.htm\r\n");
}

// The inode would give away a replacement by rename, and the modification time a rewrite in place,
// even one with the same bytes.
TEST_F(FileEditTest, AnEditThatAsksForNoChangeWritesNothing) {
    const std::uint64_t inodeBefore = folder.Inode("App.hhp");
    const std::int64_t modifiedBefore = ModificationTime(path);
    const std::string* seen = nullptr;
    std::string bytesSeen;
    EXPECT_EQ(EditWholeFile(
                  path,
                  [&](const std::string* bytes, std::string&) {
                      // The pointer is used after the call only for the comparison with null. The
                      // text is copied here, because the string behind the pointer belongs to the
                      // running edit.
                      seen = bytes;
                      bytesSeen = bytes != nullptr ? *bytes : "";
                      return false;
                  },
                  error),
              FileEditOutcome::kLeftAlone);
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(bytesSeen, "[FILES]\r\nA.htm\r\n");
    EXPECT_EQ(folder.Inode("App.hhp"), inodeBefore);
    EXPECT_EQ(ModificationTime(path), modifiedBefore);
}

TEST_F(FileEditTest, AFileThatIsNotThereIsEditedFromNothing) {
    // This starts as a pointer that is not null, so the later check for null can pass only if the
    // edit was really called without bytes.
    const std::string* seen = &path;
    EXPECT_EQ(EditWholeFile(
                  folder.File("New.hhp"),
                  [&seen](const std::string* bytes, std::string& newBytes) {
                      seen = bytes;
                      newBytes = "[FILES]\r\n";
                      return true;
                  },
                  error),
              FileEditOutcome::kWritten);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(folder.Read("New.hhp"), "[FILES]\r\n");
}

// A name counts as taken even if it is a link whose target does not exist. Testing for the target
// alone would miss that case.
TEST(CreateNewFile, MakesTheFileOnlyWhereNothingIsYet) {
    CTempFolder folder;
    CTempFolder outside;
    folder.Write("Mine.htm", "mine");
    std::vector<std::string> taken = {"Mine.htm"};
    if (SystemMakesSymbolicLinks()) {
        // The target lies in a second folder and is never made. A creation that followed the link
        // would put escaped.htm there, which the empty snapshot at the end rules out.
        ASSERT_TRUE(MakeSymbolicLink(outside.File("escaped.htm"), folder.File("Dangling.htm")));
        ASSERT_TRUE(MakeSymbolicLink("Mine.htm", folder.File("Linked.htm")));
        taken.insert(taken.end(), {"Dangling.htm", "Linked.htm"});
    }
    std::string error;
    EXPECT_TRUE(CreateNewFile(folder.File("New.htm"), "new", error)) << error;
    EXPECT_EQ(folder.Read("New.htm"), "new");
    for (const std::string& name : taken) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(CreateNewFile(folder.File(name), "new", error));
        EXPECT_EQ(error, folder.File(name) + ": " + ExistingFileText());
    }
    EXPECT_EQ(folder.Read("Mine.htm"), "mine");
    EXPECT_TRUE(TakeSnapshot(outside.Path()).empty()) << "written through the link";
}

TEST(FolderLock, IsTakenAndGivenBack) {
    CTempFolder folder;
    {
        // The inner block ends the first lock's life, so its destructor has run before the same
        // folder is locked again.
        const CFolderLock lock(folder.Path());
        EXPECT_TRUE(lock.Held());
    }
    const CFolderLock again(folder.Path());
    EXPECT_TRUE(again.Held());
    // A folder that does not exist yields an object that reports no lock.
    EXPECT_FALSE(CFolderLock(folder.File("gone/")).Held());
}

}  // namespace
