/*
 * Runs touch through StartDetached and RunAndWait and takes the file it makes as proof. Only the
 * detached start needs WaitFor, since it may return before the program has done its work.
 */
#include "support/processes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "support/file_status.h"
#include "testkit/temp_folder.h"

namespace {

// Looks up to 500 times, 10 milliseconds apart, so a missing file fails after about five seconds.
// The last look decides the result.
bool WaitFor(const std::string& path) {
    for (int attempt = 0; attempt < 500 && !FileExists(path); ++attempt) {
        ::usleep(10000);
    }
    return FileExists(path);
}

TEST(StartDetached, EachArgumentArrivesWholeBlanksAndAll) {
    CTempFolder folder;
    const std::string name = folder.File("two  blanks; $(no shell) `x`");
    EXPECT_EQ(StartDetached({"touch", name}, true), 0);
    EXPECT_TRUE(WaitFor(name));
    EXPECT_FALSE(FileExists(folder.File("x")));
}

TEST(StartDetached, AProgramThatIsNotThereDoesNotStart) {
    EXPECT_EQ(StartDetached({"quillory-no-such-program"}, true), ENOENT);
    EXPECT_EQ(StartDetached({"/no/such/program"}, false), ENOENT);
    EXPECT_EQ(StartDetached({}, true), ENOENT);
}

TEST(RunAndWait, ReturnsOnlyOnceTheProgramHasEnded) {
    CTempFolder folder;
    const std::string name = folder.File("made");
    EXPECT_EQ(RunAndWait({"/usr/bin/touch", name}, false), 0);
    EXPECT_TRUE(FileExists(name));
}

}  // namespace
