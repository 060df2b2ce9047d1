// What a Windows console shows of quillory-cli's output. CTest's standard output is a pipe, so
// the test makes a console of its own, has the tool write to a screen buffer of it and reads
// the characters back.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/name_form.h"
#include "support/path.h"
#include "support/wide_text_win32.h"
#include "testkit/temp_folder.h"
#include "tests/chinese_project.h"
#include "tests/cli_process.h"
#include "tests/scoped_environment.h"
#include "tests/western_project.h"

namespace {

/// "概述" (overview) as the console should show it.
const std::wstring kOverview = L"\x6982\x8FF0";
/// "日本語.htm" as the console should show it.
const std::wstring kJapanese = L"\x65E5\x672C\x8A9E.htm";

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
    std::wstring commandLine = L"\"" + WideFromUtf8(QUILLORY_CLI) + L"\"";
    for (const std::string& arg : args) {
        commandLine += L" \"" + WideFromUtf8(arg) + L"\"";
    }
    static_cast<void>(screen);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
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

/// Skips the test where no console works; tools/test-windows.sh runs it where consoles work,
/// and asks that it run.
#define SKIP_WITHOUT_CONSOLE(screen)                              \
    if (!(screen).Works()) {                                      \
        if (std::getenv("QUILLORY_REQUIRE_CONSOLE") != nullptr) { \
            FAIL() << "no working console could be made";         \
        }                                                         \
        GTEST_SKIP() << "no working console can be made here";    \
    }

TEST(ConsoleOutputOnWindows, AConsoleShowsTheTextsOfTheProjectsCodePage) {
    const CConsoleScreen screen;
    SKIP_WITHOUT_CONSOLE(screen);
    CTempFolder folder;
    WriteChineseProject(folder);

    const int rows = RunOnConsole(screen, {"rows", folder.File("App.hhp")});
    const int check = RunOnConsole(screen, {"check", folder.File("App.hhp")});
    const std::wstring shown = screen.Text();
    EXPECT_EQ(rows, 0) << Utf8FromWide(shown);
    EXPECT_EQ(check, 1);
    EXPECT_NE(shown.find(L"HIDD_OVERVIEW.htm  " + kOverview), std::wstring::npos);
    EXPECT_NE(shown.find(L"[FILES] names " + kOverview + L".htm, which is not on disk"),
              std::wstring::npos);
    // Nothing reached the console as bytes of another code page.
    EXPECT_EQ(shown.find(L'\xFFFD'), std::wstring::npos);
}

TEST(ConsoleOutputOnWindows, AConsoleShowsAPageNameTheCodePageLacksAndItsRefusedWrite) {
    const CConsoleScreen screen;
    SKIP_WITHOUT_CONSOLE(screen);
    CTempFolder folder;
    WriteWesternProject(folder);
    std::string inFiles;
    if (NameInProjectFiles(kJapanesePage, inFiles)) {
        GTEST_SKIP() << "the ANSI code page " << ::GetACP() << " holds Japanese";
    }
    const std::string project = folder.Read("App.hhp");
    const std::string contents = folder.Read("App.hhc");
    // The page is opened by an editor that does nothing, which the tool started on the console
    // finds in the profile that the environment names.
    CTempFolder profile;
    profile.Write("Quillory.ini", "[Programs]\nedit=" + IdleEditor() + "\n");
    const CScopedEnvironment appData("APPDATA", profile.Path());

    const int rows = RunOnConsole(screen, {"rows", folder.File("App.hhp")});
    const int edit =
        RunOnConsole(screen, {"edit", folder.File("App.hhp"), "--file", kJapanesePage, "--yes"});
    const int add =
        RunOnConsole(screen, {"add-to-contents", folder.File("App.hhp"), "--file", kJapanesePage});
    const std::wstring shown = screen.Text();
    EXPECT_EQ(rows, 0) << Utf8FromWide(shown);
    // The page's row: its type, its name and its title.
    const std::size_t name = shown.find(kJapanese);
    ASSERT_NE(name, std::wstring::npos) << Utf8FromWide(shown);
    const std::size_t lineStart = shown.rfind(L'\n', name) + 1;
    const std::wstring line = shown.substr(lineStart, shown.find(L'\n', name) - lineStart);
    EXPECT_TRUE(line.starts_with(L"Page ")) << Utf8FromWide(line);
    EXPECT_NE(line.find(L" Japanese"), std::wstring::npos) << Utf8FromWide(line);
    const std::wstring refusal =
        L"Cannot enter '" + kJapanese +
        L"': the Windows help compiler cannot take a name that the ANSI code page does not hold.";
    EXPECT_EQ(edit, 1);
    EXPECT_EQ(add, 1);
    // Once for each command, each on a row of its own of the 200 columns.
    const std::size_t first = shown.find(L"\n" + refusal + L"\n");
    ASSERT_NE(first, std::wstring::npos) << Utf8FromWide(shown);
    EXPECT_NE(shown.find(L"\n" + refusal + L"\n", first + 1), std::wstring::npos)
        << Utf8FromWide(shown);
    // No character became the code page's stand-in on the way.
    EXPECT_EQ(shown.find(L"???"), std::wstring::npos) << Utf8FromWide(shown);
    EXPECT_EQ(shown.find(L'\xFFFD'), std::wstring::npos);
    EXPECT_EQ(folder.Read("App.hhp"), project);
    EXPECT_EQ(folder.Read("App.hhc"), contents);
}

TEST(ConsoleOutputOnWindows, NoControlOfAFileReachesTheConsoleOnEitherStream) {
    const CConsoleScreen screen;
    SKIP_WITHOUT_CONSOLE(screen);
    CTempFolder folder;
    CopySample(folder);
    // A contents file that cannot be read, named with a C1 control, so that every command tells
    // of it on standard error: the project file names it in the ANSI code page (Windows-1252's
    // byte 0x81 is U+0081), and Windows refuses the C0 controls in a name, not in a title.
    std::filesystem::create_directory(
        FileSystemPath(folder.File("\xC2\x81"
                                   "cch.x")));
    std::string project = folder.Read("Sample.hhp");
    project.replace(project.find("Contents file=Sample.hhc"), 24,
                    "Contents file=\x81"
                    "cch.x");
    folder.Write("Sample.hhp", project);
    folder.Write("ABOUTBOX.htm",
                 "<html>\r\n<head>\r\n<title>About\x1B]0;x\x07\xC2\x9B"
                 "6n\xE2\x81\xA6y</title>\r\n");

    const int rows = RunOnConsole(screen, {"rows", folder.File("Sample.hhp")});
    const int json = RunOnConsole(screen, {"rows", folder.File("Sample.hhp"), "--json"});
    const std::wstring shown = screen.Text();
    EXPECT_EQ(rows, 3) << Utf8FromWide(shown);
    EXPECT_EQ(json, 3);
    EXPECT_NE(shown.find(L"About\xFFFD]0;x\xFFFD\xFFFD"
                         L"6n\xFFFDy"),
              std::wstring::npos)
        << Utf8FromWide(shown);
    EXPECT_NE(shown.find(L"\"About\\u001b]0;x\\u0007\\u009b6n\\u2066y\""), std::wstring::npos)
        << Utf8FromWide(shown);
    EXPECT_NE(shown.find(L"\xFFFD"
                         L"cch.x"),
              std::wstring::npos)
        << Utf8FromWide(shown);
    for (const wchar_t control : {L'\x1B', L'\x07', L'\x81', L'\x9B', L'\x2066'}) {
        EXPECT_EQ(shown.find(control), std::wstring::npos) << static_cast<int>(control);
    }
}

}  // namespace
