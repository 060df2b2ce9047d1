/*
 * Starts real programs through StartDetached and RunAndWait and judges them by the files they
 * make. The detached case has to poll for its file, while the waiting case may look at once.
 */
#include "support/processes.h"

#include <gtest/gtest.h>

#include <string>

#include "support/file_status.h"
#include "testkit/temp_folder.h"
#include "testkit/wait_until.h"

namespace {

bool WaitFor(const std::string& path) {
    return WaitUntil([&path] { return FileExists(path); }, 500);
}

TEST(StartDetached, EachArgumentArrivesWholeBlanksAndAll) {
    CTempFolder folder;
    const std::string name = folder.File("two  blanks; $(no shell) `x`");
    // If the blanks cut the argument, touch would get several names and the file with the whole
    // name would not appear.
    EXPECT_EQ(StartDetached({"touch", name}, ProgramLookup::kInPath), 0);
    EXPECT_TRUE(WaitFor(name));
    EXPECT_FALSE(FileExists(folder.File("x")));
}

TEST(StartDetached, AProgramThatIsNotThereDoesNotStart) {
    EXPECT_EQ(StartDetached({"quillory-no-such-program"}, ProgramLookup::kInPath), ENOENT);
    EXPECT_EQ(StartDetached({"/no/such/program"}, ProgramLookup::kAsNamed), ENOENT);
    // An empty argument list gives the same code as a program that is not found.
    EXPECT_EQ(StartDetached({}, ProgramLookup::kInPath), ENOENT);
}

TEST(RunAndWait, ReturnsOnlyOnceTheProgramHasEnded) {
    CTempFolder folder;
    const std::string name = folder.File("made");
    EXPECT_EQ(RunAndWait({"/usr/bin/touch", name}, ProgramLookup::kAsNamed), 0);
    EXPECT_TRUE(FileExists(name));
}

}  // namespace
