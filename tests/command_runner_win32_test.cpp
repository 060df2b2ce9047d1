#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "resources/messages.h"
#include "support/command_runner.h"
#include "support/file_status.h"
#include "support/path.h"
#include "testkit/recording_user.h"
#include "testkit/temp_folder.h"
#include "tests/argument_recorder.h"
#include "tests/scoped_environment.h"

namespace {

using Strings = std::vector<std::string>;

// INVALID_FILE_ATTRIBUTES has all bits set, the directory bit among them, so without the first
// test a missing path would count as a folder.
bool IsFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

/// `text` in double quotes, as a command line names a file. (Put together piece by piece: GCC 12
/// takes `"\"" + text` at -O3 for an overlapping copy.)
std::string InQuotes(const std::string& text) {
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

// The expected message holds the formatted error, an empty line and then the command just as it
// was given, quotes and parameters included.
std::string FailureMessage(int errorCode, const std::string& command) {
    return FormatLastError(std::string(kCommandFailed), errorCode) + "\r\n\r\n" + command;
}

/// Registers a file type of its own for the user, whose only verb "edit" has the recorder write
/// the file it is given to `output`, and removes it again. The registry is the Wine prefix's,
/// shared by the tests that run side by side: one type for all let one test's removal take the
/// type from under another's shell call.
class CRegisteredEditor {
public:
    explicit CRegisteredEditor(const std::string& output) {
        const std::string command =
            InQuotes(ArgumentRecorder()) + " " + InQuotes(output) + " \"%1\"";
        Register(HKEY_CURRENT_USER, "Software\\Classes\\", command);
        // Wine's HKEY_CLASSES_ROOT does not take in the user's classes, as Windows' does.
        HKEY seen = nullptr;
        if (::RegOpenKeyExA(HKEY_CLASSES_ROOT, extension_.c_str(), 0, KEY_READ, &seen) ==
            ERROR_SUCCESS) {
            ::RegCloseKey(seen);
        } else {
            Register(HKEY_CLASSES_ROOT, "", command);
        }
    }
    ~CRegisteredEditor() {
        for (const auto& [root, key] : registered_) {
            ::RegDeleteTreeA(root, key.c_str());
        }
    }
    CRegisteredEditor(const CRegisteredEditor&) = delete;
    CRegisteredEditor& operator=(const CRegisteredEditor&) = delete;

    /// The file type's extension, with its dot.
    const std::string& Extension() const { return extension_; }

private:
    const std::string extension_ = ".quillorytest" + std::to_string(::GetCurrentProcessId());
    const std::string type_ = "Quillory.TestPage" + std::to_string(::GetCurrentProcessId());

    void Register(HKEY root, const std::string& classes, const std::string& command) {
        registered_.emplace_back(root, classes + extension_);
        registered_.emplace_back(root, classes + type_);
        Set(root, classes + extension_, type_);
        Set(root, classes + type_ + "\\shell\\edit\\command", command);
    }

    // Returns void because ASSERT_EQ needs that. A failed assertion leaves this method only:
    // Register goes on with its next key.
    static void Set(HKEY root, const std::string& key, const std::string& value) {
        // The null value name writes the key's default value. The size counts the terminating NUL,
        // as REG_SZ data has to include it.
        ASSERT_EQ(::RegSetKeyValueA(root, key.c_str(), nullptr, REG_SZ, value.c_str(),
                                    static_cast<DWORD>(value.size() + 1)),
                  ERROR_SUCCESS)
            << key;
    }

    std::vector<std::pair<HKEY, std::string>> registered_;
};

class CommandRunnerOnWindowsTest : public ::testing::Test {
protected:
    CTempFolder folder;
    CRecordingUser user;
};

TEST(QueryCommandFoldersOnWindows, NamesTheSystemsFoldersWithoutTrailingSeparator) {
    const CommandFolders folders = QueryCommandFolders();
    for (const std::string& path : {folders.windows, folders.system, folders.temporary}) {
        ASSERT_FALSE(path.empty());
        EXPECT_NE(path.back(), '\\') << path;
        EXPECT_TRUE(IsFolder(path)) << path;
    }
    // rfind with position 0 matches at the start only, so the system folder must lie below the
    // Windows folder, as C:\Windows\system32 does below C:\Windows.
    EXPECT_EQ(folders.system.rfind(folders.windows + "\\", 0), 0u) << folders.system;
}

TEST(QueryCommandFoldersOnWindows, TemporaryFolderFollowsTmp) {
    CTempFolder folder;
    CScopedEnvironment tmp("TMP", folder.Path());
    EXPECT_EQ(QueryCommandFolders().temporary, WithoutTrailingSeparators(folder.Path()));
}

TEST(FormatLastErrorOnWindows, TheSystemsTextComesWithoutItsLineBreaks) {
    for (const int code : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_NO_ASSOCIATION}) {
        const std::string text = FormatLastError("Line\r\nbreaks stay", code);
        const std::string start = "Line\r\nbreaks stay. Error code " + std::to_string(code) + " (";
        ASSERT_EQ(text.rfind(start, 0), 0u) << text;
        // More than one character has to follow the opening parenthesis: the closing one and at
        // least one of the system's text.
        EXPECT_GT(text.size(), start.size() + 1) << text;
        EXPECT_EQ(text.back(), ')') << text;
        // The search starts behind the caller's own text, whose line break has to stay.
        EXPECT_EQ(text.find_first_of("\r\n", start.size()), std::string::npos) << text;
    }
}

TEST_F(CommandRunnerOnWindowsTest, TheShellOpensAFileWithItsEditVerb) {
    const CRegisteredEditor editor(folder.File("edited"));
    // Characters that a command shell would take for its own.
    const std::string page = folder.Write("a page & ^x %1% ;" + editor.Extension(), "p");
    EXPECT_TRUE(OpenFileWithVerb(page, "edit", {}, user));
    EXPECT_EQ(RecordedArguments(folder, "edited"), Strings{page});
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(CommandRunnerOnWindowsTest, AVerbTheShellDoesNotKnowFailsWithItsCode) {
    const CRegisteredEditor editor(folder.File("edited"));
    const std::string page = folder.Write("page" + editor.Extension(), "p");
    EXPECT_FALSE(OpenFileWithVerb(page, "print", {}, user));
    ASSERT_EQ(user.messages.size(), 1u);
    // The code is the shell's: Windows has no program for the verb, Wine takes the file for one.
    const std::string& message = user.messages[0];
    EXPECT_EQ(message.rfind(std::string(kCommandFailed) + ". Error code ", 0), 0u) << message;
    EXPECT_EQ(message.find("Error code 0 "), std::string::npos) << message;
    EXPECT_TRUE(message.ends_with(")\r\n\r\n\"" + page + "\"")) << message;
    EXPECT_FALSE(FileExists(folder.File("edited")));
}

TEST_F(CommandRunnerOnWindowsTest, AMissingFileFailsBeforeTheShellIsAsked) {
    const std::string command = InQuotes(folder.File("x.htm"));
    CCommandRunner runner(command, 0, 1, "edit", user, {});
    EXPECT_TRUE(runner.Failed());
    EXPECT_EQ(user.messages, Strings{FailureMessage(ERROR_FILE_NOT_FOUND, command)});
}

TEST_F(CommandRunnerOnWindowsTest, TemplateFromTheProfileOpensTheFileWithoutTheShell) {
    const std::string page = folder.Write("About Box.htm", "p");
    const std::string edit =
        InQuotes(ArgumentRecorder()) + " " + InQuotes(folder.File("out")) + " %1";
    CCommandRunner runner(InQuotes(page), 0, 1, "edit", user, {"", edit});
    EXPECT_FALSE(runner.Failed()) << runner.FailureText();
    EXPECT_EQ(RecordedArguments(folder, "out"), Strings{page});
}

TEST_F(CommandRunnerOnWindowsTest, TempTokenLeadsToTheFile) {
    const CRegisteredEditor editor(folder.File("edited"));
    const std::string name = "x" + editor.Extension();
    folder.Write(name, "p");
    CScopedEnvironment tmp("TMP", folder.Path());
    CCommandRunner runner("\"<TEMP>\\" + name + "\"", 0, 1, "edit", user, {});
    EXPECT_FALSE(runner.Failed()) << runner.FailureText();
    EXPECT_EQ(RecordedArguments(folder, "edited"), Strings{folder.File(name)});
}

TEST_F(CommandRunnerOnWindowsTest, ProcessRunTakesAQuotedProgramAndQuotedParameters) {
    const std::string program = folder.File("my recorder.exe");
    ASSERT_TRUE(::CopyFileA(ArgumentRecorder().c_str(), program.c_str(), TRUE));
    // The recorder leaves out its own output path and ends each argument with a NUL byte: "a b"
    // and c give 3 + 1 + 1 + 1 = 6 bytes.
    const std::string command = "\"" + program + "\" \"" + folder.File("out") + "\" \"a b\" c";
    CCommandRunner runner(command, 0, 0, "", user, {});
    EXPECT_FALSE(runner.Failed()) << runner.FailureText();
    // Waited for: the file is there already.
    EXPECT_EQ(folder.Read("out"), std::string("a b\0c\0", 6));
}

TEST_F(CommandRunnerOnWindowsTest, ProcessRunOfAMissingProgramFails) {
    const std::string command = folder.File("no-such-program.exe") + " /a";
    CCommandRunner runner(command, 0, 0, "", user, {});
    EXPECT_TRUE(runner.Failed());
    EXPECT_EQ(user.messages, Strings{FailureMessage(ERROR_FILE_NOT_FOUND, command)});
}

}  // namespace
