// File names and help IDs made of what a shell would act on (blanks, quotes, $( ), backquotes,
// semicolons, leading dashes) and of bytes that are no UTF-8. They are listed, registered,
// entered in the contents and handed to the editor as they are, as one argument each, and
// nothing but the editor ever runs.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "support/file_status.h"
#include "support/path.h"
#include "testkit/case_name.h"
#include "tests/hostile_project.h"

namespace {

/// A hostile page name, given without its ".htm".
struct NameCase {
    const char* label;
    const char* stem;
    /// The name does not fit on one line of the project file and the contents file, so neither
    /// lists it and the user is told, by a message that names it.
    bool refusedInFiles;
};

/// A name as long as the file system takes with ".opened" after it (as the test editor below
/// writes): its page is 248 bytes long, longer than a new file named after it could be.
const std::string kLongStem(244, 'L');

const NameCase kNames[] = {
    {"blanks", "a page  with blanks", false},
    {"double quotes", "\"quoted\"", false},
    {"quote then a second argument", "x.htm\" pwned", false},
    {"single quotes", "it's 'here'", false},
    {"command substitution", "$(touch pwned)", false},
    {"backquotes", "`touch pwned`", false},
    {"semicolons", "a;touch pwned;", false},
    {"ampersand pipe and redirection", "a & touch pwned | cat >pwned", false},
    {"leading dash", "-rf", false},
    {"leading double dash", "--help", false},
    {"bytes that are no UTF-8", "\xff\xfe\x80", false},
    {"a Windows-1252 letter", "caf\xe9", false},
    {"a line feed", "new\nline", true},
    {"a carriage return", "cr\r", true},
    {"a tab", "tab\t", false},
    {"the file placeholder", "%1", false},
    {"a folder token", "<TEMP>", false},
    {"a backslash", "back\\slash", false},
    {"wildcards", "*?[a]", false},
    {"a tilde", "~root", false},
    {"a name of 248 bytes", kLongStem.c_str(), false},
};

void PrintTo(const NameCase& input, std::ostream* out) {
    *out << input.label;
}

/// `stem` as a help ID can hold it: blanks end an ID in the header, so each becomes "${IFS}",
/// which a shell would read as a blank all the same.
std::string AsHelpIdStem(const std::string& stem) {
    std::string text;
    for (const char c : stem) {
        text += c == ' ' || c == '\t' ? std::string("${IFS}") : std::string(1, c);
    }
    return text;
}

class HostileNamesTest : public HostileProjectTest, public ::testing::WithParamInterface<NameCase> {
protected:
    void SetUp() override {
        HostileProjectTest::SetUp();
        // A shell that ran would leave its files in the working folder: make it one to look in.
        ASSERT_EQ(::chdir(workingFolder.Path().c_str()), 0);
        page = std::string(GetParam().stem) + ".htm";
        folder.Write("x.htm", "<title>X</title>");
    }
    void TearDown() override { EXPECT_EQ(::chdir("/"), 0); }

    /// No file whose name holds "pwned" was made, but for the page itself.
    void ExpectNothingElseRan() const {
        for (const FolderSnapshot& entries :
             {TakeSnapshot(folder.Path()), TakeSnapshot(workingFolder.Path())}) {
            for (const auto& [name, content] : entries) {
                EXPECT_TRUE(name.find("pwned") == std::string::npos || name.rfind(page, 0) == 0)
                    << name;
            }
        }
    }
    /// The editor was given the page's path whole.
    void ExpectOpenedWhole() {
        EXPECT_EQ(opened, std::vector<std::string>{"edit \"" + folder.Path() + page + "\""});
    }

    CTempFolder workingFolder;
    std::string page;
};

TEST_P(HostileNamesTest, APageOfTheNameIsListedRegisteredAndOpenedWhole) {
    folder.Write(page, "<title>Hostile</title>");
    const FolderSnapshot before = TakeSnapshot(folder.Path());
    OpenAndRefresh();
    const int row = RowOf(page);
    ASSERT_GE(row, 0);
    EXPECT_EQ(project.Rows().CellText(row, kColumnPageTitle), "Hostile");

    user.answer = true;
    project.Rows().SetFocusCell({row, 0});
    project.EditFocusedPage();
    ExpectOpenedWhole();
    project.AddFocusedPageToContents();
    Refresh(2);
    ExpectClearMessages();
    if (GetParam().refusedInFiles) {
        EXPECT_TRUE(Told(page));
        EXPECT_EQ(TakeSnapshot(folder.Path()), before);
    } else {
        CLineList lines;
        ASSERT_TRUE(lines.ReadLines(folder.File("App.hhp"), user));
        EXPECT_GE(lines.FindLine(page), 0) << "registered under another name";
        EXPECT_TRUE(Told("was added to"));
        EXPECT_EQ(project.Rows().CellText(RowOf(page), kColumnInProject), "Y");
        EXPECT_EQ(project.Rows().CellText(RowOf(page), kColumnInContents), "Y");
        ExpectNothingLost(before);
    }
    ExpectNothingElseRan();
}

TEST_P(HostileNamesTest, AHelpIdOfTheNameGetsItsPageWhole) {
    if (std::string(GetParam().stem).find_first_of("\r\n") != std::string::npos) {
        GTEST_SKIP() << "a line end ends the line of the help ID in the header";
    }
    const std::string helpId = "HIDD_" + AsHelpIdStem(GetParam().stem);
    page = AsHelpIdStem(GetParam().stem) + ".htm";
    WriteHeader({"#define " + helpId + " 0x30001"});
    const FolderSnapshot before = TakeSnapshot(folder.Path());
    OpenAndRefresh();
    ASSERT_TRUE(Focus(kColumnDialogId, helpId));
    MakePage(project.Rows().FocusCell().row);
    EXPECT_TRUE(FileExists(folder.File(page)));
    ExpectOpenedWhole();
    CLineList lines;
    ASSERT_TRUE(lines.ReadLines(folder.File("App.hhp"), user));
    EXPECT_GE(lines.FindLine(page), 0);
    EXPECT_GE(lines.FindLine(helpId + " = " + page), 0);
    ExpectClearMessages();
    ExpectNothingLost(before);
    ExpectNothingElseRan();
}

/// The real runner with an editor that only touches "<file>.opened": the file must arrive as
/// one argument, and nothing else may run.
TEST_P(HostileNamesTest, TheRealRunnerStartsTheEditorAloneOnTheWholePath) {
    folder.Write(page, "<title>Hostile</title>");
    OpenAndRefresh();
    project.Verbs().SetRunner({});
    project.Verbs().SetPrograms({"", "/usr/bin/touch %1.opened"});
    ASSERT_TRUE(Focus(kColumnFileName, page));
    project.EditFocusedPage();

    // The editor runs on its own: wait for every program this test started to end.
    while (::wait(nullptr) > 0) {
    }
    EXPECT_TRUE(FileExists(folder.File(page + ".opened")));
    EXPECT_TRUE(user.messages.empty()) << user.messages.front();
    ExpectNothingElseRan();
}

INSTANTIATE_TEST_SUITE_P(Corpus, HostileNamesTest, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return CaseName(info.param.label); });

}  // namespace

namespace {

TEST_F(HostileProjectTest, AHelpIdWithASeparatorMakesNoPageOutsideTheFolder) {
    const std::string outside = SplitPath(folder.Path().substr(0, folder.Path().size() - 1)).name;
    const std::string helpId = "HIDD_../" + outside + "-escape";
    WriteHeader({"#define " + helpId + " 0x30001"});
    const FolderSnapshot before = TakeSnapshot(folder.Path());
    OpenAndRefresh();
    ASSERT_TRUE(Focus(kColumnDialogId, helpId));
    project.EditFocusedPage();
    EXPECT_FALSE(FileExists(folder.Path() + "../" + outside + "-escape.htm"));
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages.front(),
              folder.Path() + "../" + outside + "-escape.htm: Invalid argument");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(TakeSnapshot(folder.Path()), before);
}

}  // namespace
