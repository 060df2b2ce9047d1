// What only Windows has: files that other programs hold under the sharing rules, names that
// reach the file system through the ANSI code page, hard links rewritten in place, and a folder
// lock that every spelling of the folder's path shares.

#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include "project/line_list.h"
#include "support/file_error.h"
#include "support/file_io.h"
#include "support/file_io_faults.h"
#include "support/file_status.h"
#include "support/folder_lock.h"
#include "support/folder_search.h"
#include "testkit/recording_user.h"
#include "testkit/temp_folder.h"

namespace {

/// A handle of another program on a file, closed when the test is done with it.
class CHeldFile {
public:
    // OPEN_EXISTING means this never creates a file: a missing path, or a file already held in a
    // conflicting mode, leaves INVALID_HANDLE_VALUE in handle_. The share argument is what this
    // handle lets later openers do, so 0 shuts them all out.
    CHeldFile(const std::string& path, DWORD access, DWORD share)
        : handle_(CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~CHeldFile() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    // A copy would close the same handle a second time in its destructor.
    CHeldFile(const CHeldFile&) = delete;
    CHeldFile& operator=(const CHeldFile&) = delete;

    // The tests assert this before they expect a refusal; had the open failed, nothing would hold
    // the file and the refusal would not be tested.
    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// The expected text is built from the path and the system's error code, so it does not depend on
// the language in which Windows words the error.
std::string SharingViolation(const std::string& path) {
    return DescribeFileError(path, ERROR_SHARING_VIOLATION);
}

TEST(SharingRules, AFileHeldWithoutSharingIsReportedAndLeftAsItWas) {
    CTempFolder folder;
    const std::string path = folder.Write("App.hhp", "[FILES]\r\n");
    ASSERT_FALSE(path.empty());
    {
        // Share mode 0 refuses other opens for reading, writing or deleting until the block ends
        // and the destructor closes the handle.
        const CHeldFile other(path, GENERIC_READ | GENERIC_WRITE, 0);
        ASSERT_TRUE(other.Held());

        // The preset value shows that a failed read leaves the caller's string as it was, rather
        // than empty.
        std::string bytes = "kept";
        std::string error;
        EXPECT_FALSE(ReadWholeFile(path, bytes, error));
        EXPECT_EQ(error, SharingViolation(path));
        EXPECT_EQ(bytes, "kept");

        CRecordingUser user;
        CLineList lines;
        EXPECT_FALSE(lines.ReadLines(path, user));
        EXPECT_EQ(user.messages, std::vector<std::string>{SharingViolation(path)});

        EXPECT_FALSE(WriteWholeFile(path, "[FILES]\r\nNew.htm\r\n", error));
        EXPECT_EQ(error, SharingViolation(path));
        EXPECT_TRUE(FileExists(path)) << "the status is still told while the file is held";
    }
    EXPECT_EQ(folder.Read("App.hhp"), "[FILES]\r\n");
    // The listing is compared whole, so a temporary file left by the refused write would show up
    // as a second name.
    EXPECT_EQ(SearchFolder(folder.Path(), "*"), std::vector<std::string>{"App.hhp"})
        << "no new file was left beside it";
}

TEST(SharingRules, OthersMayReadWhileTheToolReadsButNotWrite) {
    CTempFolder folder;
    const std::string path = folder.Write("Page.htm", "<title>T</title>");
    std::string bytes;
    std::string error;
    {
        // Windows checks both ways: the tool must ask for no more than this handle shares, which
        // is reading, and must itself share the reading that this handle already does.
        const CHeldFile reader(path, GENERIC_READ, FILE_SHARE_READ);
        ASSERT_TRUE(reader.Held());
        EXPECT_TRUE(ReadWholeFile(path, bytes, error)) << error;
        EXPECT_EQ(bytes, "<title>T</title>");
    }
    {
        // The tool's read shares the file with readers only.
        const CHeldFile writer(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
        // This handle shares both reading and writing, so it does not cause the refusal itself.
        // The refusal comes from the share mode of the tool's read, which does not admit a handle
        // already open for writing.
        ASSERT_TRUE(writer.Held());
        EXPECT_FALSE(ReadWholeFile(path, bytes, error));
        EXPECT_EQ(error, SharingViolation(path));
    }
}

TEST(AnsiCodePage, ANameWithAByteAboveAsciiReachesTheSystemAsTheCodePageMapsIt) {
    // The ANSI bytes of "café.htm" in this system's code page, where it has an é.
    BOOL defaulted = FALSE;
    char ansi[8] = {};
    // The input length of 1 leaves the terminating null out, so length counts just the bytes of
    // the letter and the name below must be built with it. In code page 1252 the result is one
    // byte, 0xE9. The defaulted flag tells that a substitute character was used.
    const int length =
        WideCharToMultiByte(CP_ACP, 0, L"\u00e9", 1, ansi, sizeof ansi, nullptr, &defaulted);
    if (length <= 0 || defaulted) {
        GTEST_SKIP() << "the ANSI code page " << GetACP() << " has no e with an acute accent";
    }
    ASSERT_GT(static_cast<unsigned char>(ansi[0]), 0x7F);
    const std::string name = "caf" + std::string(ansi, static_cast<std::size_t>(length)) + ".htm";
    CTempFolder folder;
    std::string error;
    ASSERT_TRUE(CreateNewFile(folder.File(name), "page", error)) << error;

    // The file system holds the name in UTF-16: the code page's é, U+00E9.
    WIN32_FIND_DATAW found{};
    std::wstring pattern;
    // Widening byte by byte gives the right UTF-16 for an ASCII path. The step through unsigned
    // char keeps a byte above 0x7F from being sign-extended.
    for (const char c : folder.Path()) {
        pattern += static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    // Without a wildcard this looks up one name through the wide interface, which bypasses the
    // code page, and cFileName returns the name as the file system stores it.
    const HANDLE search = FindFirstFileW((pattern + L"caf\u00e9.htm").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FindClose(search);
    EXPECT_EQ(std::wstring(found.cFileName), L"caf\u00e9.htm");

    // This is the way back: the stored UTF-16 name must come out of the search as the same ANSI
    // bytes that went in.
    EXPECT_EQ(SearchFolder(folder.Path(), "*.htm"), std::vector<std::string>{name});
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(folder.File(name), bytes, error)) << error;
    EXPECT_EQ(bytes, "page");
    EXPECT_TRUE(WriteWholeFile(folder.File(name), "new", error)) << error;
    EXPECT_EQ(folder.Read(name), "new");
}

TEST(Rewrite, AFileOfTwoLinksGetsTheNewBytesUnderBothNames) {
    CTempFolder folder;
    const std::string path = folder.Write("Sample.hhc", "old");
    if (!CreateHardLinkA(folder.File("Linked.hhc").c_str(), path.c_str(), nullptr)) {
        GTEST_SKIP() << "the file system has no hard links";
    }
    std::string error;
    EXPECT_TRUE(WriteWholeFile(path, "new bytes", error)) << error;
    EXPECT_EQ(folder.Read("Sample.hhc"), "new bytes");
    // Writing a new file and renaming it over Sample.hhc would leave "old" under this name, so the
    // check proves that the shared file itself was rewritten.
    EXPECT_EQ(folder.Read("Linked.hhc"), "new bytes");
}

TEST(Rewrite, AReadOnlyFileIsRefusedAndKept) {
    CTempFolder folder;
    const std::string path = folder.Write("App.hhp", "[FILES]\r\n");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    std::string error;
    EXPECT_FALSE(WriteWholeFile(path, "changed", error));
    EXPECT_EQ(error, DescribeFileError(path, ERROR_ACCESS_DENIED));
    EXPECT_EQ(folder.Read("App.hhp"), "[FILES]\r\n");
    // Windows refuses to delete a read-only file, so the attribute is taken off before the
    // temporary folder goes.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Rewrite, TheReplacedFileKeepsItsAttributes) {
    CTempFolder folder;
    const std::string path = folder.Write("Sample.hhc", "old");
    // A newly created file is not hidden by itself, so the flag survives a replacement only if it
    // is carried over.
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN));
    std::string error;
    EXPECT_TRUE(WriteWholeFile(path, "new", error)) << error;
    EXPECT_EQ(folder.Read("Sample.hhc"), "new");
    EXPECT_NE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST(WriteFaults, AFaultAtAnyStepLeavesTheOldBytesAndNothingElse) {
    struct Case {
        WriteFaultStep step;
        bool secondLink;  ///< rewritten in place rather than replaced
    };
    // The two ways of writing have different steps: permissions and rename are tried just for a
    // replaced file, resize just for one rewritten in place.
    const std::vector<Case> cases = {
        {WriteFaultStep::kCreate, false}, {WriteFaultStep::kPermissions, false},
        {WriteFaultStep::kData, false},   {WriteFaultStep::kSync, false},
        {WriteFaultStep::kClose, false},  {WriteFaultStep::kCheck, false},
        {WriteFaultStep::kRename, false}, {WriteFaultStep::kCreate, true},
        {WriteFaultStep::kCheck, true},   {WriteFaultStep::kData, true},
        {WriteFaultStep::kResize, true},  {WriteFaultStep::kSync, true},
        {WriteFaultStep::kClose, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        SCOPED_TRACE(c.secondLink ? "in place" : "replaced");
        CTempFolder folder;
        const std::string path = folder.Write("App.hhp", "[FILES]\r\nold.htm\r\n");
        if (c.secondLink &&
            !CreateHardLinkA(folder.File("Link.hhp").c_str(), path.c_str(), nullptr)) {
            // A skip ends the whole test, not just this case; the seven cases without a second
            // link stand first in the table and have run by then.
            GTEST_SKIP() << "the file system has no hard links";
        }
        if (c.step == WriteFaultStep::kData) {
            InjectWriteFault(std::size_t{4}, ERROR_DISK_FULL);
        } else {
            InjectWriteFault(c.step, ERROR_DISK_FULL);
        }
        std::string error;
        const bool written = WriteWholeFile(path, "[FILES]\r\nnew.htm\r\n", error);
        // The fault is cleared before any check, so that it cannot reach into a later write or the
        // next case.
        ClearWriteFault();
        EXPECT_FALSE(written);
        EXPECT_EQ(error, DescribeFileError(path, ERROR_DISK_FULL));
        // Old and new text are both 18 bytes long, so the bytes must be compared; the size would
        // not tell them apart. A file rewritten in place has no untouched original beside it,
        // which makes this the harder half of the promise.
        EXPECT_EQ(folder.Read("App.hhp"), "[FILES]\r\nold.htm\r\n");
        const std::vector<std::string> expected =
            c.secondLink ? std::vector<std::string>{"App.hhp", "Link.hhp"}
                         : std::vector<std::string>{"App.hhp"};
        EXPECT_EQ(SearchFolder(folder.Path(), "*"), expected) << "no new file was left";
    }
}

TEST(FolderLock, EverySpellingOfTheFolderNamesTheSameLock) {
    CTempFolder folder;
    std::string otherSpelling = folder.Path();
    for (char& c : otherSpelling) {
        // For example, "C:\Temp\a\" becomes "C:/TEMP/A/". The cast to unsigned char is needed
        // because toupper is undefined for negative values.
        c = c == '\\' ? '/' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const CFolderLock lock(folder.Path());
    ASSERT_TRUE(lock.Held());
    // Another writer, on a thread of its own (the lock is its holder's, as a thread's mutex
    // is), gives up waiting after a few seconds.
    bool otherHeld = true;
    // The flag starts as true, so the test passes only if the thread really failed to get the
    // lock. The join keeps the first lock held for the whole wait of the other thread.
    std::thread([&] { otherHeld = CFolderLock(otherSpelling).Held(); }).join();
    EXPECT_FALSE(otherHeld);
}

}  // namespace
