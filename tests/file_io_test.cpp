/*
 * Checks whole-file reading and writing on a real file system, and the wording of the errors that
 * go with them. Each file test builds its entries in a fresh temporary folder, calls
 * WriteWholeFile or ReadWholeFile, and then looks at the result from outside: contents, mode, link
 * and number of entries. The error text tests need no files; they pass paths and causes straight
 * to CutText, DescribeFileError and DescribeFileProblem. A failed call has to leave both the old
 * file and the caller's bytes as they were.
 */
#include "support/file_io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/display_text.h"
#include "support/file_error.h"
#include "support/file_status.h"
#include "tests/temp_folder.h"

namespace {

// Counts the direct entries of the folder, hidden ones included, so that a forgotten temporary
// file raises the number.
std::size_t EntryCount(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

// stat follows a symbolic link, so for a link this is the mode of its target. Masking with 07777
// removes the file type bits.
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
    // One entry means that the new text stands under the old name and nothing else was left beside
    // it.
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST(WriteWholeFile, KeepsThePermissionBits) {
    CTempFolder folder;
    std::string error;
    const std::string path = folder.Write("a.hhp", "old");
    ::chmod(path.c_str(), 0640);
    // The new file must take over 0640, not the mode a newly created file would get from the
    // umask.
    ASSERT_TRUE(WriteWholeFile(path, "new", error)) << error;
    EXPECT_EQ(ModeOf(path), 0640u);
}

TEST(WriteWholeFile, RewritesTheTargetOfASymbolicLink) {
    CTempFolder folder;
    std::string error;
    ::mkdir(folder.File("real").c_str(), 0755);
    folder.Write("real/a.hhp", "old");
    // The target is given relative to the folder of the link, which is where the system starts to
    // resolve it.
    ASSERT_EQ(::symlink("real/a.hhp", folder.File("link.hhp").c_str()), 0);
    ASSERT_TRUE(WriteWholeFile(folder.File("link.hhp"), "new", error)) << error;
    // Renaming a new file over the link itself would leave a regular file here and the old text in
    // real/a.hhp.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.hhp")));
    EXPECT_EQ(folder.Read("real/a.hhp"), "new");
    EXPECT_EQ(EntryCount(folder.File("real")), 1u);
}

TEST(WriteWholeFile, FailedRenameLeavesTheOldFileAndNoTemporary) {
    CTempFolder folder;
    std::string error;
    // A folder in the file's place cannot be replaced by a file.
    ::mkdir(folder.File("a.hhp").c_str(), 0755);
    folder.Write("a.hhp/keep", "kept");
    EXPECT_FALSE(WriteWholeFile(folder.File("a.hhp"), "new", error));
    // The error has to name the file that could not be written.
    EXPECT_NE(error.find("a.hhp"), std::string::npos);
    EXPECT_EQ(folder.Read("a.hhp/keep"), "kept");
    // The one entry left is the folder a.hhp itself; a temporary file would be the second.
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST(WriteWholeFile, ReadOnlyFileIsNotReplaced) {
    // Permission bits do not hold root back, so the refusal expected below would not happen.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write any file";
    }
    CTempFolder folder;
    std::string error;
    const std::string path = folder.Write("a.hhp", "old");
    ::chmod(path.c_str(), 0444);
    // The folder would allow a rename over this file, so the refusal has to come from the file's
    // own mode.
    EXPECT_FALSE(WriteWholeFile(path, "new", error));
    EXPECT_EQ(folder.Read("a.hhp"), "old");
}

TEST(ReadWholeFile, FailureLeavesTheBytesAlone) {
    CTempFolder folder;
    std::string bytes = "before";
    std::string error;
    EXPECT_FALSE(ReadWholeFile(folder.File("missing"), bytes, error));
    EXPECT_EQ(bytes, "before");
    EXPECT_EQ(error, folder.File("missing") + ": No such file or directory");
    // A folder is refused with a cause of its own, unlike the other entries that are not regular
    // files.
    EXPECT_FALSE(ReadWholeFile(folder.Path(), bytes, error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos);
}

/// Puts a socket at `path`, as a running program would leave one.
bool MakeSocket(const std::string& path) {
    // Zeroed first, because copy() below adds no NUL byte after the path.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that fills sun_path exactly is refused too, as it would leave no room for the closing
    // NUL byte.
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    path.copy(address.sun_path, path.size());
    // Binding creates the entry in the file system, and closing the socket does not remove it.
    // What stays is a socket with no one listening.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return bound;
}

TEST(ReadWholeFile, ReadsOnlyRegularFilesAndNeverWaits) {
    struct Case {
        const char* label;
        /// Puts the entry at `path`; false when the system cannot make it here.
        bool (*make)(const std::string& path);
        /// The end of the error; nullptr: any error that names the path.
        const char* cause;
    };
    // The FIFO would block a plain open for reading until a writer came, and /dev/zero would never
    // end. A reader that does not refuse them hangs here instead of failing an expectation.
    const Case cases[] = {
        {"a FIFO without a writer",
         [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; },
         ": not a regular file"},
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
             // Physical memory plus 1 GiB, set as a length with ftruncate alone; with 4 GiB of
             // memory the file claims 5 GiB.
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
        // Made anew for each case, since all of them put their entry at the same name.
        CTempFolder folder;
        const std::string path = folder.File("App.hhp");
        if (!c.make(path)) {
            ADD_FAILURE() << "cannot make it: " << std::strerror(errno);
            continue;
        }
        std::string bytes = "before";
        std::string error;
        EXPECT_FALSE(ReadWholeFile(path, bytes, error));
        // The string must keep its old value whichever check turned the entry away.
        EXPECT_EQ(bytes, "before");
        EXPECT_EQ(error.compare(0, path.size(), path), 0) << error;
        // Without a given cause only the path at the start of the error is checked, above.
        if (c.cause != nullptr) {
            EXPECT_EQ(error, path + c.cause);
        }
    }
}

TEST(CutText, NeverSplitsAUtf8Character) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string expected;
    };
    const std::string e = "\xC3\xA9";  // é in UTF-8
    // `max` counts bytes. With 3 bytes of room, "ab" and a two-byte letter lose the whole letter
    // and end as "ab", and the euro sign after "a" goes altogether. Bytes that form no UTF-8
    // character have nothing to keep together, so the run of 80 bytes is cut at exactly 4.
    const std::vector<Case> cases = {
        {"abc", 5, "abc"},
        {"abcdef", 3, "abc"},
        {"ab" + e, 3, "ab"},
        {"ab" + e, 4, "ab" + e},
        {"a\xE2\x82\xAC", 3, "a"},                    // three-byte character
        {"\xE9\xE9\xE9\xE9\xE9", 3, "\xE9\xE9\xE9"},  // Windows-1252: cut where asked
        {"a\x80\x80\x80\x80\x80", 4, "a\x80\x80\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutText(c.text, c.max), c.expected);
    }
}

TEST(DescribeFileError, ALongPathLosesItsMiddleAndNeverTheCause) {
    struct Case {
        const char* label;
        std::string path;
        std::string start;  ///< what the text begins with
        std::string end;    ///< what it ends with
    };
    // 10 + 240 + 14 = 264 bytes, with a short file name that can be kept whole. The next path has
    // 6 + 300 + 4 = 310 bytes, nearly all of them in the name, so the name itself has to be
    // shortened.
    const std::string deep = "/very/long" + std::string(240, 'd') + "/more/name.htm";
    const std::string longName = "/data/" + std::string(300, 'n') + ".htm";
    const std::string e = "\xC3\xA9";  // é in UTF-8
    // One byte for the slash and 150 letters of two bytes make 301 bytes. The letters start at odd
    // offsets, so a cut at an even offset inside the run would split one.
    std::string accented = "/";
    for (int i = 0; i < 150; ++i) {
        accented += e;
    }
    const std::vector<Case> cases = {
        {"a short path stays whole", "/home/ann/App.hhp", "/home/ann/App.hhp: Permission denied",
         "/home/ann/App.hhp: Permission denied"},
        {"deep folders go first", deep, "/very/longdd", "dd/more/name.htm: Permission denied"},
        {"a name too long to keep whole keeps its ends", longName, "/data/nnn",
         "nnn.htm: Permission denied"},
        {"UTF-8 characters are kept whole", accented, "/" + e, e + ": Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string text = DescribeFileError(c.path, EACCES);
        EXPECT_LE(text.size(), kMaxFileErrorLength);
        EXPECT_EQ(text.compare(0, c.start.size(), c.start), 0) << text;
        ASSERT_GE(text.size(), c.end.size());
        EXPECT_EQ(text.substr(text.size() - c.end.size()), c.end) << text;
        EXPECT_TRUE(IsValidUtf8(text)) << text;
        // Separates the three long paths from the short one, which must come through without an
        // ellipsis.
        if (c.path.size() > 200) {
            // The room is used to the full, but for a character that would be split.
            EXPECT_GE(text.size(), kMaxFileErrorLength - 1);
            EXPECT_NE(text.find("\xE2\x80\xA6"), std::string::npos) << text;  // an ellipsis
        }
    }
    // "name.htm: not a regular file" is 8 + 2 + 18 = 28 bytes long. The comparison fits only if
    // the text is exactly kMaxFileErrorLength bytes, so it checks the full use of the room too.
    EXPECT_EQ(DescribeFileProblem(deep, "not a regular file").substr(kMaxFileErrorLength - 28),
              "name.htm: not a regular file");
}

TEST(FilePaths, APathHoldingANulByteNamesNoFile) {
    // The system would take the path only up to the NUL byte, that is the file "page".
    CTempFolder folder;
    folder.Write("page", "kept");
    // The string holds the NUL byte and the ".htm" after it; only its reading as a C string would
    // stop at "page".
    const std::string path = folder.File("page") + '\0' + ".htm";
    FileStatus status;
    EXPECT_FALSE(QueryFileStatus(path, status));
    std::string bytes = "old";
    std::string error;
    EXPECT_FALSE(ReadWholeFile(path, bytes, error));
    EXPECT_EQ(bytes, "old");
    EXPECT_NE(error.find("Invalid argument"), std::string::npos);
    // Without this the message from the failed read could satisfy the check after the write.
    error.clear();
    EXPECT_FALSE(WriteWholeFile(path, "new", error));
    EXPECT_NE(error.find("Invalid argument"), std::string::npos);
    // The file with the shorter name keeps its text, and no further entry has appeared.
    EXPECT_EQ(folder.Read("page"), "kept");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

}  // namespace
