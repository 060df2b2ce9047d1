/*
 * Checks reading and writing whole files against a real POSIX file system, each test working in a
 * temporary folder of its own. The write tests tell two ways of saving apart by the inode number:
 * a new file renamed over the old one changes it, a rewrite in place keeps it. They also check
 * that owner, mode, attributes and links survive, and count the folder's entries to find a
 * temporary file left behind. The read tests check that whatever is not a regular file of a
 * bearable size is refused with the caller's bytes untouched. Some tests need root and others must
 * not have it; these skip themselves.
 */
#include "support/file_io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "support/file_io_faults.h"
#include "support/file_status.h"
#include "support/folder_search.h"
#include "testkit/file_access.h"
#include "testkit/temp_folder.h"

namespace {

// Counts hidden entries too, but not "." and "..", and does not go into subfolders. A temporary
// file left beside the target therefore shows up as one entry too many.
std::size_t EntryCount(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

// Follows symbolic links. The mask drops the file type and keeps the permission bits together with
// set-user-ID, set-group-ID and sticky.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(WriteWholeFile, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    CTempFolder folder;
    std::string error;
    folder.Write("a.hhp", "old");
    ASSERT_TRUE(WriteWholeFile(folder.File("a.hhp"), "new\r\n", error)) << error;
    EXPECT_EQ(folder.Read("a.hhp"), "new\r\n");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

// The mode is set with chmod after the file exists, because the umask does not touch what chmod
// sets. 0640 differs from the usual mode of a new file, so a replacement that forgot to copy the
// mode would show.
TEST(WriteWholeFile, KeepsThePermissionBits) {
    CTempFolder folder;
    std::string error;
    const std::string path = folder.Write("a.hhp", "old");
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(WriteWholeFile(path, "new", error)) << error;
    EXPECT_EQ(ModeOf(path), 0640u);
}

TEST(WriteWholeFile, RewritesTheTargetOfASymbolicLink) {
    CTempFolder folder;
    std::string error;
    ::mkdir(folder.File("real").c_str(), 0755);
    folder.Write("real/a.hhp", "old");
    // The link's text is relative, so it is resolved from the folder that holds the link and not
    // from the working directory.
    ASSERT_EQ(::symlink("real/a.hhp", folder.File("link.hhp").c_str()), 0);
    ASSERT_TRUE(WriteWholeFile(folder.File("link.hhp"), "new", error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.hhp")));
    EXPECT_EQ(folder.Read("real/a.hhp"), "new");
    // The temporary file must be gone from the target's folder as well.
    EXPECT_EQ(EntryCount(folder.File("real")), 1u);
}

// Unlike ModeOf this does not follow a symbolic link. The tests compare st_ino from before and
// after a write to see whether the file was replaced or rewritten.
struct stat StatusOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

/// The extended attribute `name` of `path`; empty when it has none.
std::string AttributeOf(const std::string& path, const char* name) {
    std::string value(4096, '\0');
    // getxattr returns -1 on failure, which ends as an empty string. A missing attribute, an empty
    // one and one longer than the 4096 bytes of room all look the same to the caller.
    const ssize_t length = ::getxattr(path.c_str(), name, value.data(), value.size());
    value.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return value;
}

/// A POSIX ACL as the system keeps it in the attribute "system.posix_acl_access": the owner may
/// read and write, the user nobody (65534) read, the group read, others nothing.
std::string AclLettingNobodyRead() {
    std::string acl;
    // Appends the lowest `bytes` bytes of `value`, lowest first, whatever the byte order of the
    // machine: little(2, 4) adds 02 00 00 00.
    const auto little = [&acl](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            acl += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    little(2, 4);  // the format's version
    // Each entry takes 2 + 2 + 4 = 8 bytes, so the whole value is 4 + 5 * 8 = 44 bytes long. Only
    // the entry with the id 65534 names a particular user; the others carry 0xFFFFFFFF there.
    const struct {
        std::uint16_t tag;
        std::uint16_t permissions;
        std::uint32_t id;
    } entries[] = {{0x01, 6, 0xFFFFFFFF},
                   {0x02, 4, 65534},
                   {0x04, 4, 0xFFFFFFFF},
                   {0x10, 4, 0xFFFFFFFF},
                   {0x20, 0, 0xFFFFFFFF}};
    for (const auto& entry : entries) {
        little(entry.tag, 2);
        little(entry.permissions, 2);
        little(entry.id, 4);
    }
    return acl;
}

/// Runs `work` in a child process as the user and group nobody; whether it returned true.
bool RunAsNobody(const std::function<bool()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. The child leaves through _exit, so that it neither runs the test program's exit
        // handlers nor flushes output buffers copied from the parent. Its exit code is the only
        // thing that reaches the parent, so a failure inside `work` has to come back as false.
        const bool done =
            ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0 && work();
        ::_exit(done ? 0 : 1);
    }
    int status = 0;
    // A failed fork, a child ended by a signal and a step down from root that was refused all
    // count as false, just as `work` returning false does.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST(WriteWholeFile, TheTemporaryNameIsShortHiddenAndNoPage) {
    // The longest name the file system takes: a new file named after it would be too long.
    CTempFolder folder;
    // 251 + 4 = 255 bytes, so not a single character could be added to this name for a temporary
    // file.
    const std::string name = std::string(251, 'P') + ".htm";
    std::string error;
    folder.Write(name, "old");
    // The new file, as it stands beside the old one just before the rename.
    std::string seen;
    // The observer holds references to locals of this test, so it has to be removed before they go
    // out of scope. For that reason the write below is checked with EXPECT and not ASSERT, which
    // would return before the observer is cleared.
    ObserveWriteSteps([&folder, &seen, &name](WriteFaultStep step, const std::string&) {
        if (step == WriteFaultStep::kRename) {
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
                if (entry.path().filename() != name) {
                    seen = entry.path().filename();
                }
            }
        }
    });
    EXPECT_TRUE(WriteWholeFile(folder.File(name), "new", error)) << error;
    ObserveWriteSteps({});
    EXPECT_EQ(folder.Read(name), "new");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
    // Stays empty if the rename step was never reported or no second file stood in the folder
    // then; front() below needs at least one character.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), '.');
    EXPECT_LE(seen.size(), 16u);
    // A search for pages in the folder must not pick up the temporary file while it exists.
    EXPECT_FALSE(MatchesWildcard(seen, "*.ht*")) << seen;
}

TEST(WriteWholeFile, KeepsOwnerAndGroupWhereTheWriterMayGiveThemAway) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    CTempFolder folder;
    const std::string path = folder.Write("App.hhp", "old");
    // Gives the file to another user, so that the replacement, which root creates, has to be
    // handed over to that user to pass.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    const ino_t before = StatusOf(path).st_ino;
    std::string error;
    ASSERT_TRUE(WriteWholeFile(path, "new", error)) << error;
    EXPECT_EQ(folder.Read("App.hhp"), "new");
    EXPECT_EQ(StatusOf(path).st_uid, 65534u);
    EXPECT_EQ(StatusOf(path).st_gid, 65534u);
    EXPECT_NE(StatusOf(path).st_ino, before) << "renamed over, as any file it may give away";
}

TEST(WriteWholeFile, AWriterWhoCannotKeepTheOwnerRewritesInPlace) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to make a file that another user may write";
    }
    CTempFolder folder;
    // Anyone may create and rename entries here, so it is not the folder that stops nobody from
    // replacing the file. What stands in the way is the owner: the file belongs to root, and
    // nobody cannot give a new file to root.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0777), 0);
    const std::string path = folder.Write("App.hhp", "[FILES]\r\nA.htm\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    const ino_t before = StatusOf(path).st_ino;
    EXPECT_TRUE(RunAsNobody([&path] {
        std::string error;
        return WriteWholeFile(path, "[FILES]\r\nB.htm\r\nA.htm\r\n", error);
    }));
    EXPECT_EQ(folder.Read("App.hhp"), "[FILES]\r\nB.htm\r\nA.htm\r\n");
    EXPECT_EQ(StatusOf(path).st_uid, 0u);
    // The same inode, still owned by root, shows that the bytes were written into the existing
    // file.
    EXPECT_EQ(StatusOf(path).st_ino, before);
    EXPECT_EQ(ModeOf(path), 0666u);
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST(WriteWholeFile, AFileWithASecondLinkIsRewrittenInPlace) {
    CTempFolder folder;
    const std::string path = folder.Write("App.hhp", "a longer old text\r\n");
    // Both names stand for one inode. A rename over App.hhp would part them and leave the old text
    // under Shared.hhp.
    ASSERT_EQ(::link(path.c_str(), folder.File("Shared.hhp").c_str()), 0);
    const ino_t before = StatusOf(path).st_ino;
    std::string error;
    // The first text is shorter than the one it replaces, 7 bytes after 19, so an old tail that
    // was not cut off would show. The second makes the file grow again.
    for (const std::string bytes : {"short\r\n", "a text that is longer than both before\r\n"}) {
        ASSERT_TRUE(WriteWholeFile(path, bytes, error)) << error;
        EXPECT_EQ(folder.Read("App.hhp"), bytes);
        EXPECT_EQ(folder.Read("Shared.hhp"), bytes);
        EXPECT_EQ(StatusOf(path).st_ino, before);
        EXPECT_EQ(EntryCount(folder.Path()), 2u);
    }
}

TEST(WriteWholeFile, KeepsExtendedAttributesAndAcls) {
    CTempFolder folder;
    const std::string path = folder.Write("App.hhp", "old");
    const std::string acl = AclLettingNobodyRead();
    // Not every file system takes user attributes or ACLs, so a refusal skips the test instead of
    // failing it.
    if (::setxattr(path.c_str(), "user.quillory.note", "kept", 4, 0) != 0 ||
        ::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
        GTEST_SKIP() << "this file system keeps no such attributes: " << std::strerror(errno);
    }
    // Read only after the ACL is set, because setting an access ACL also changes the permission
    // bits of the mode.
    const mode_t mode = ModeOf(path);
    std::string error;
    ASSERT_TRUE(WriteWholeFile(path, "new", error)) << error;
    EXPECT_EQ(folder.Read("App.hhp"), "new");
    EXPECT_EQ(AttributeOf(path, "user.quillory.note"), "kept");
    EXPECT_EQ(AttributeOf(path, "system.posix_acl_access"), acl);
    EXPECT_EQ(ModeOf(path), mode);
}

TEST(WriteWholeFile, FailedRenameLeavesTheOldFileAndNoTemporary) {
    CTempFolder folder;
    std::string error;
    // A folder in the file's place cannot be replaced by a file.
    ::mkdir(folder.File("a.hhp").c_str(), 0755);
    // The entry inside keeps the folder from being empty and shows afterwards that its contents
    // were left alone.
    folder.Write("a.hhp/keep", "kept");
    EXPECT_FALSE(WriteWholeFile(folder.File("a.hhp"), "new", error));
    EXPECT_NE(error.find("a.hhp"), std::string::npos);
    EXPECT_EQ(folder.Read("a.hhp/keep"), "kept");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

// Renaming over a file needs write permission on the folder only, so a replacement would get past
// the file's mode 0444. The write has to respect that mode as well.
TEST(WriteWholeFile, ReadOnlyFileIsNotReplaced) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write any file";
    }
    CTempFolder folder;
    std::string error;
    const std::string path = folder.Write("a.hhp", "old");
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(WriteWholeFile(path, "new", error));
    EXPECT_EQ(folder.Read("a.hhp"), "old");
}

TEST(ReadWholeFile, FailureLeavesTheBytesAlone) {
    CTempFolder folder;
    std::string bytes = "before";
    std::string error;
    // The caller's string changes only on success. The error is the path, a colon and the system's
    // text for the cause.
    EXPECT_FALSE(ReadWholeFile(folder.File("missing"), bytes, error));
    EXPECT_EQ(bytes, "before");
    EXPECT_EQ(error, folder.File("missing") + ": No such file or directory");
    EXPECT_FALSE(ReadWholeFile(folder.Path(), bytes, error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos);
}

TEST(ReadWholeFile, ReadsOnlyRegularFilesAndNeverWaits) {
    struct Case {
        const char* label;
        /// Puts the entry at `path`; false when the system cannot make it here.
        bool (*make)(const std::string& path);
        /// The end of the error; nullptr: any error that names the path.
        const char* cause;
    };
    const Case cases[] = {
        {"a FIFO without a writer", MakeFifo, ": not a regular file"},
        // A socket cannot even be opened.
        {"a socket", MakeSocket, ": No such device or address"},
        {"a link to /dev/zero",
         [](const std::string& path) { return ::symlink("/dev/zero", path.c_str()) == 0; },
         ": not a regular file"},
        {"a link to /dev/null",
         [](const std::string& path) { return ::symlink("/dev/null", path.c_str()) == 0; },
         ": not a regular file"},
        // Whatever standard input is (a terminal, a pipe, nothing), it is no file to read.
        {"a link to /dev/stdin",
         [](const std::string& path) { return ::symlink("/dev/stdin", path.c_str()) == 0; },
         nullptr},
        {"a folder", [](const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0; },
         ": Is a directory"},
        // Sparse: it takes no room on the disk, but could not be held in memory.
        {"a file larger than the memory",
         [](const std::string& path) {
             // The size is the physical memory plus 1 GiB, so a machine with 8 GiB gets a file of
             // 9 GiB. ftruncate sets the length without writing any data.
             const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
             const off_t size =
                 static_cast<off_t>(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGESIZE) +
                 (off_t(1) << 30);
             const bool made = file >= 0 && ::ftruncate(file, size) == 0;
             ::close(file);
             return made;
         },
         ": File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case uses the name App.hhp, so each gets a new folder.
        CTempFolder folder;
        const std::string path = folder.File("App.hhp");
        if (!c.make(path)) {
            // An entry that cannot be made is reported as a failure, and the remaining cases still
            // run.
            ADD_FAILURE() << "cannot make it: " << std::strerror(errno);
            continue;
        }
        std::string bytes = "before";
        std::string error;
        EXPECT_FALSE(ReadWholeFile(path, bytes, error));
        EXPECT_EQ(bytes, "before");
        EXPECT_EQ(error.compare(0, path.size(), path), 0) << error;
        // That the error begins with the path is checked for every case; the exact cause is
        // compared only where it does not depend on how the tests were started.
        if (c.cause != nullptr) {
            EXPECT_EQ(error, path + c.cause);
        }
    }
}

TEST(FilePaths, APathHoldingANulByteNamesNoFile) {
    // The system would take the path only up to the NUL byte, that is the file "page".
    CTempFolder folder;
    folder.Write("page", "kept");
    // Adding '\0' as a char puts the byte into the string, which goes on after it. Its c_str(),
    // read as a C string, would end at "page".
    const std::string path = folder.File("page") + '\0' + ".htm";
    FileStatus status;
    EXPECT_FALSE(QueryFileStatus(path, status));
    std::string bytes = "old";
    std::string error;
    EXPECT_FALSE(ReadWholeFile(path, bytes, error));
    EXPECT_EQ(bytes, "old");
    EXPECT_NE(error.find("Invalid argument"), std::string::npos);
    // Emptied so that the message checked next can only come from the write.
    error.clear();
    EXPECT_FALSE(WriteWholeFile(path, "new", error));
    EXPECT_NE(error.find("Invalid argument"), std::string::npos);
    // Neither was the shorter name written to nor did a second file appear.
    EXPECT_EQ(folder.Read("page"), "kept");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

}  // namespace
