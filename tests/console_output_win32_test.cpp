// What a Windows console shows of quillory-cli's output. CTest's standard output is a pipe, so
// the test makes a console of its own, has the tool write to a screen buffer of it and reads
// the characters back.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "testkit/temp_folder.h"
#include "tests/chinese_project.h"
#include "tests/cli_process.h"

namespace {

/// "概述" (overview) as the console should show it.
const std::wstring kOverview = L"\x6982\x8FF0";

/// A console of the test's own and a screen buffer of it that a child may inherit.
class CConsoleScreen {
public:
    CConsoleScreen() {
        ::FreeConsole();
        if (::AllocConsole() == 0) {
            return;
        }
        // The console's own screen buffer, which a child started without handles of its own
        // writes to.
        buffer_ =
            ::CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (buffer_ != INVALID_HANDLE_VALUE) {
            ::SetConsoleScreenBufferSize(buffer_, COORD{200, 100});
        }
    }
    ~CConsoleScreen() {
        if (buffer_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(buffer_);
        }
        ::FreeConsole();
    }
    CConsoleScreen(const CConsoleScreen&) = delete;
    CConsoleScreen& operator=(const CConsoleScreen&) = delete;

    /// Whether the console was made and shows what is written to it: Wine without a window
    /// driver makes one that takes nothing.
    bool Works() const {
        if (buffer_ == INVALID_HANDLE_VALUE) {
            return false;
        }
        DWORD done = 0;
        if (::WriteConsoleW(buffer_, L"probe\n", 6, &done, nullptr) == 0 || done != 6) {
            return false;
        }
        return Text().find(L"probe") != std::wstring::npos;
    }
    HANDLE Buffer() const { return buffer_; }

    /// Every line of the buffer, blanks at their ends taken off, each followed by L'\n'.
    std::wstring Text() const {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (::GetConsoleScreenBufferInfo(buffer_, &info) == 0) {
            return {};
        }
        std::wstring text;
        for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
            std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
            DWORD read = 0;
            ::ReadConsoleOutputCharacterW(buffer_, line.data(), info.dwSize.X, COORD{0, row},
                                          &read);
            line.resize(read);
            line.erase(line.find_last_not_of(L' ') + 1);
            text += line + L'\n';
        }
        return text;
    }

private:
    HANDLE buffer_ = INVALID_HANDLE_VALUE;
};

/// Runs the tool with `args`, its standard output and standard error on `screen`; its exit
/// status, or -1 when it could not be started.
int RunOnConsole(const CConsoleScreen& screen, const Strings& args) {
    std::string commandLine = "\"" QUILLORY_CLI "\"";
    for (const std::string& arg : args) {
        commandLine += " \"" + arg + "\"";
    }
    static_cast<void>(screen);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                         &startup, &started) == 0) {
        return -1;
    }
    ::WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(started.hProcess, &status);
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    return static_cast<int>(status);
}

std::string Utf8(const std::wstring& wide) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                             nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                          length, nullptr, nullptr);
    return text;
}

TEST(ConsoleOutputOnWindows, AConsoleShowsTheTextsOfTheProjectsCodePage) {
    const CConsoleScreen screen;
    if (!screen.Works()) {
        // tools/test-windows.sh runs the test where consoles work, and asks that it run.
        if (std::getenv("QUILLORY_REQUIRE_CONSOLE") != nullptr) {
            FAIL() << "no working console could be made";
        }
        GTEST_SKIP() << "no working console can be made here";
    }
    CTempFolder folder;
    WriteChineseProject(folder);

    const int rows = RunOnConsole(screen, {"rows", folder.File("App.hhp")});
    const int check = RunOnConsole(screen, {"check", folder.File("App.hhp")});
    const std::wstring shown = screen.Text();
    EXPECT_EQ(rows, 0) << Utf8(shown);
    EXPECT_EQ(check, 1);
    EXPECT_NE(shown.find(L"HIDD_OVERVIEW.htm  " + kOverview), std::wstring::npos);
    EXPECT_NE(shown.find(L"[FILES] names " + kOverview + L".htm, which is not on disk"),
              std::wstring::npos);
    // Nothing reached the console as bytes of another code page.
    EXPECT_EQ(shown.find(L'\xFFFD'), std::wstring::npos);
}

}  // namespace
