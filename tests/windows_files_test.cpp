// What only Windows has: files that other programs hold under the sharing rules, names of
// characters that the ANSI code page lacks, hard links rewritten in place, and a folder lock that
// every spelling of the folder's path shares.

#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include "project/line_list.h"
#include "support/disk_spelling.h"
#include "support/file_error.h"
#include "support/file_io.h"
#include "support/file_io_faults.h"
#include "support/file_status.h"
#include "support/folder_lock.h"
#include "support/folder_search.h"
#include "support/path.h"
#include "support/wide_text_win32.h"
#include "testkit/file_access.h"
#include "testkit/recording_user.h"
#include "testkit/temp_folder.h"
#include "tests/scoped_environment.h"

namespace {

/// A handle of another program on a file, closed when the test is done with it.
class CHeldFile {
public:
    // The file is opened here, and OPEN_EXISTING means that a missing one is not made. `share` is
    // what the holder grants to others: 0 refuses every other handle that wants to read, write or
    // delete. A failed open is not reported here, so a test must assert Held() before it relies on
    // the hold.
    CHeldFile(const std::string& path, DWORD access, DWORD share)
        : handle_(CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    // The end of the object's scope gives the file back. Tests that look at the file afterwards
    // therefore keep the holder in an inner block.
    ~CHeldFile() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    // A copy would close the same handle a second time, when the system may already have given its
    // value to another object.
    CHeldFile(const CHeldFile&) = delete;
    CHeldFile& operator=(const CHeldFile&) = delete;

    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// The expected text comes from the support layer's own wording, so the tests pin the error code
// and the path in the message, not the sentence.
std::string SharingViolation(const std::string& path) {
    return DescribeFileError(path, ERROR_SHARING_VIOLATION);
}

TEST(SharingRules, AFileHeldWithoutSharingIsReportedAndLeftAsItWas) {
    CTempFolder folder;
    const std::string path = folder.Write("App.hhp", "[FILES]\r\n");
    ASSERT_FALSE(path.empty());
    {
        // The share mode 0 makes both the read and the rewrite below fail with
        // ERROR_SHARING_VIOLATION, although this process itself holds the file: the rules apply to
        // each handle, not to each process.
        const CHeldFile other(path, GENERIC_READ | GENERIC_WRITE, 0);
        ASSERT_TRUE(other.Held());

        // Filled beforehand, to show that a failed read leaves the caller's bytes alone instead of
        // emptying them.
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
    // Read only after the holder's block has ended, as the share mode 0 would refuse this read
    // too.
    EXPECT_EQ(folder.Read("App.hhp"), "[FILES]\r\n");
    EXPECT_EQ(SearchFolder(folder.Path(), "*"), std::vector<std::string>{"App.hhp"})
        << "no new file was left beside it";
}

TEST(SharingRules, OthersMayReadWhileTheToolReadsButNotWrite) {
    CTempFolder folder;
    const std::string path = folder.Write("Page.htm", "<title>T</title>");
    std::string bytes;
    std::string error;
    {
        // Two handles can be open together only if each one's access is granted by the other's
        // share mode. Here both sides read and both share reading, so the read succeeds.
        const CHeldFile reader(path, GENERIC_READ, FILE_SHARE_READ);
        ASSERT_TRUE(reader.Held());
        EXPECT_TRUE(ReadWholeFile(path, bytes, error)) << error;
        EXPECT_EQ(bytes, "<title>T</title>");
    }
    {
        // The tool's read shares the file with readers only.
        const CHeldFile writer(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
        // This holder grants reading and writing, so its own share mode cannot be what stops the
        // tool. The refusal comes from the other direction: the holder has write access, which the
        // tool's read does not grant.
        ASSERT_TRUE(writer.Held());
        EXPECT_FALSE(ReadWholeFile(path, bytes, error));
        EXPECT_EQ(error, SharingViolation(path));
    }
}

TEST(SystemNames, ANameOfAnyCharactersReachesTheSystemWholeThroughEverySupportCall) {
    // The support layer holds names in UTF-8: "caf\u00e9" the ANSI code page holds,
    // "\u65e5\u672c\u8a9e" (Japanese) a Western one does not, and their path's folder holds the
    // name too.
    struct Case {
        const char* label;
        std::wstring wide;
    };
    // The last name checks surrogate pairs: U+1F4D8 is D83D DCD8 in UTF-16, thus two wchar_t, and
    // the four bytes F0 9F 93 98 in UTF-8. Code that converts one wchar_t at a time would break
    // it.
    const Case cases[] = {
        {"a name the ANSI code page holds", L"caf\u00e9"},
        {"a name the ANSI code page lacks", L"\u65e5\u672c\u8a9e"},
        {"a name outside the first plane", L"\U0001F4D8 notes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string name = Utf8FromWide(c.wide);
        const std::string page = name + ".htm";
        CTempFolder parent;
        ASSERT_TRUE(MakeFolder(parent.File(name)));
        const CTempFolder folder("project", parent.File(name));
        ASSERT_FALSE(folder.Path().empty());
        std::string error;
        ASSERT_TRUE(CreateNewFile(folder.File(page), "page", error)) << error;

        // The file system holds the name in UTF-16, as it was given.
        const std::wstring widePath = WideFromUtf8(folder.File(page));
        // Asks the system directly with the wide name. If the support calls all garbled the name
        // in the same way, they would still agree with each other, and only this check and the
        // listings would show it.
        EXPECT_NE(GetFileAttributesW(widePath.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(SearchFolder(folder.Path(), "*.htm"), std::vector<std::string>{page});
        EXPECT_EQ(SearchFolder(parent.Path(), "*"), std::vector<std::string>{name});
        FileStatus status;
        EXPECT_TRUE(QueryFileStatus(folder.File(page), status));
        EXPECT_EQ(status.size, 4);
        // The handle's calls take a name relative to the folder, while the free functions around
        // them take the whole path. Both ways have to convert the name.
        const CFolderHandle handle(folder.Path());
        EXPECT_TRUE(handle.QueryStatus(page, status));
        std::string bytes;
        EXPECT_TRUE(handle.ReadFile(page, bytes, error)) << error;
        EXPECT_EQ(bytes, "page");
        EXPECT_TRUE(ReadWholeFile(folder.File(page), bytes, error)) << error;
        EXPECT_TRUE(ExistsIgnoringCase(folder.File(page)));
        EXPECT_TRUE(LiesInsideFolder(folder.File(page), folder.Path()));
        EXPECT_EQ(FolderOfFile(folder.File(page)), folder.Path());

        // A rewrite renames its new file over the old one.
        EXPECT_TRUE(WriteWholeFile(folder.File(page), "new", error)) << error;
        EXPECT_EQ(folder.Read(page), "new");
        EXPECT_EQ(SearchFolder(folder.Path(), "*"), std::vector<std::string>{page});
        // With a second hard link the file is rewritten in place instead.
        ASSERT_TRUE(CreateHardLinkW(WideFromUtf8(folder.File("linked.htm")).c_str(),
                                    widePath.c_str(), nullptr));
        // linked.htm has to show the new bytes as well. Renaming a new file over the page would
        // have parted the two names and left linked.htm with "new".
        EXPECT_TRUE(WriteWholeFile(folder.File(page), "in place", error)) << error;
        EXPECT_EQ(folder.Read("linked.htm"), "in place");
        EXPECT_TRUE(RemoveFile(folder.File(page), error)) << error;
        // Only this name is gone: linked.htm still leads to the file's data, so the check must ask
        // for the name and not for the contents.
        EXPECT_EQ(GetFileAttributesW(widePath.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

TEST(SystemNames, TheEnvironmentAndTheCurrentFolderComeWhole) {
    const std::string name = Utf8FromWide(L"\u65e5\u672c\u8a9e");
    CTempFolder parent;
    ASSERT_TRUE(MakeFolder(parent.File(name)));
    {
        const CScopedEnvironment variable("QUILLORY_TEST_FOLDER", parent.File(name));
        EXPECT_EQ(EnvironmentValue("QUILLORY_TEST_FOLDER"), parent.File(name));
    }
    // The string serves first as the buffer and is then cut to the count the call returns, which
    // leaves out the terminating null.
    std::wstring old(MAX_PATH, L'\0');
    old.resize(GetCurrentDirectoryW(MAX_PATH, old.data()));
    ASSERT_TRUE(SetCurrentDirectoryW(WideFromUtf8(parent.File(name)).c_str()));
    const std::string current = CurrentFolder();
    // Put back before anything is checked: the current folder belongs to the whole process, and
    // Windows does not remove a folder that is some process's current one.
    SetCurrentDirectoryW(old.c_str());
    EXPECT_EQ(current, parent.File(name) + "\\");
}

TEST(Rewrite, AFileOfTwoLinksGetsTheNewBytesUnderBothNames) {
    CTempFolder folder;
    const std::string path = folder.Write("Sample.hhc", "old");
    if (!CreateHardLinkA(folder.File("Linked.hhc").c_str(), path.c_str(), nullptr)) {
        GTEST_SKIP() << "the file system has no hard links";
    }
    std::string error;
    EXPECT_TRUE(WriteWholeFile(path, "new bytes", error)) << error;
    // Both names are read because a rewrite by rename would pass the first check and fail the
    // second, with Linked.hhc still holding "old".
    EXPECT_EQ(folder.Read("Sample.hhc"), "new bytes");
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
    // Windows refuses to delete a read-only file, so the attribute has to go before the folder can
    // be cleared away.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Rewrite, TheReplacedFileKeepsItsAttributes) {
    CTempFolder folder;
    const std::string path = folder.Write("Sample.hhc", "old");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN));
    std::string error;
    EXPECT_TRUE(WriteWholeFile(path, "new", error)) << error;
    EXPECT_EQ(folder.Read("Sample.hhc"), "new");
    // Only the hidden bit tells anything: the system sets the archive bit on newly made files by
    // itself, so finding that one would not prove that the old attributes were carried over.
    EXPECT_NE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST(WriteFaults, AFaultAtAnyStepLeavesTheOldBytesAndNothingElse) {
    struct Case {
        WriteFaultStep step;
        bool secondLink;  ///< rewritten in place rather than replaced
    };
    // Both ways of writing go through kCreate, kData, kSync, kClose and kCheck. kPermissions and
    // kRename are tried only where a new file replaces the old one, kResize only where the file is
    // rewritten in place.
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
            GTEST_SKIP() << "the file system has no hard links";
        }
        if (c.step == WriteFaultStep::kData) {
            InjectWriteFault(std::size_t{4}, ERROR_DISK_FULL);
        } else {
            InjectWriteFault(c.step, ERROR_DISK_FULL);
        }
        std::string error;
        const bool written = WriteWholeFile(path, "[FILES]\r\nnew.htm\r\n", error);
        // Cleared straight after the write, as the fault is set through a free function and
        // outlives this case's objects; left in place it could strike the next case.
        ClearWriteFault();
        EXPECT_FALSE(written);
        // Each step is given the same system error, so the message shows that the code comes
        // through unchanged, and that the user is told the file's own path and not that of a new
        // file beside it.
        EXPECT_EQ(error, DescribeFileError(path, ERROR_DISK_FULL));
        // For the in-place cases this is the harder promise: a fault at kData or later comes when
        // the only copy on disk may already be changed, so the old bytes must be there again.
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
        // Changes both the separators and the letter case, for example "C:\Temp\ab" to
        // "C:/TEMP/AB". The cast to unsigned char is needed because toupper is undefined for
        // negative values, which bytes above 0x7F are where char is signed.
        c = c == '\\' ? '/' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const CFolderLock lock(folder.Path());
    ASSERT_TRUE(lock.Held());
    // Another writer, on a thread of its own (the lock is its holder's, as a thread's mutex
    // is), gives up waiting after a few seconds.
    bool otherHeld = true;
    // The other lock is a temporary that ends with the statement, so only the answer of Held() is
    // kept. join() comes before the check, so the flag is not read while the thread writes it; it
    // starts as true so that the test cannot pass without the thread's answer.
    std::thread([&] { otherHeld = CFolderLock(otherSpelling).Held(); }).join();
    EXPECT_FALSE(otherHeld);
}

}  // namespace
