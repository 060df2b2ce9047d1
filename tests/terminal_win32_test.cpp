/*
 * Puts the NUL device, pipe ends or the console in the place of the process's standard handles and
 * checks what IsTerminal answers for the matching stream. CStandardHandle makes each swap and
 * undoes it at the end of its scope, so a swapped handle must stay open until then.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "support/terminal.h"

namespace {

/// Puts `handle` in the place of a standard handle for the object's life.
class CStandardHandle {
public:
    // The initialiser list saves the current handle before the body replaces it. Neither handle is
    // closed here; the caller keeps ownership of the new one.
    CStandardHandle(DWORD which, HANDLE handle) : which_(which), old_(::GetStdHandle(which)) {
        ::SetStdHandle(which_, handle);
    }
    ~CStandardHandle() { ::SetStdHandle(which_, old_); }
    CStandardHandle(const CStandardHandle&) = delete;
    CStandardHandle& operator=(const CStandardHandle&) = delete;

private:
    DWORD which_;
    HANDLE old_;
};

TEST(IsTerminalOnWindows, NeitherTheNulDeviceNorAPipeIsATerminal) {
    // The C runtime's _isatty takes any character device, NUL among them, for a terminal.
    const HANDLE nul =
        ::CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(nul, INVALID_HANDLE_VALUE);
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_TRUE(::CreatePipe(&readEnd, &writeEnd, nullptr, 0));
    const struct {
        StandardStream stream;
        DWORD which;
        HANDLE pipeEnd;
    } cases[] = {
        {StandardStream::kInput, STD_INPUT_HANDLE, readEnd},
        {StandardStream::kOutput, STD_OUTPUT_HANDLE, writeEnd},
        {StandardStream::kError, STD_ERROR_HANDLE, writeEnd},
    };
    for (const auto& c : cases) {
        // Three streams with two handles each make six checks, and every pass restores the stream
        // before the next begins.
        for (const HANDLE handle : {nul, c.pipeEnd}) {
            const CStandardHandle replaced(c.which, handle);
            EXPECT_FALSE(IsTerminal(c.stream)) << static_cast<int>(c.stream);
        }
    }
    ::CloseHandle(readEnd);
    ::CloseHandle(writeEnd);
    ::CloseHandle(nul);
}

TEST(IsTerminalOnWindows, AConsoleIsATerminal) {
    const HANDLE console = ::CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, 0, nullptr);
    // Opening CONOUT$ fails in a process without a console, which leaves nothing to check.
    if (console == INVALID_HANDLE_VALUE) {
        GTEST_SKIP() << "the tests run without a console";
    }
    {
        // The inner block puts standard output back before the console handle is closed.
        const CStandardHandle replaced(STD_OUTPUT_HANDLE, console);
        EXPECT_TRUE(IsTerminal(StandardStream::kOutput));
    }
    ::CloseHandle(console);
}

}  // namespace
