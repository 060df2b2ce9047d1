/*
 * Checks what adding the focused page to the contents file writes to MyApp.hhc and MyApp.hhp and
 * tells the user. The fixture opens a project in a temporary folder and focuses a row whose page
 * exists; a test then lays out files of its own, calls AddFocusedPageToContents and compares
 * lines, raw bytes and messages. The command works on the focused row, so a test that wants
 * another page focuses a new row first. Several tests index into the lines of a freshly made
 * contents file, whose layout the first test pins down.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

#include "project/columns.h"
#include "project/line_list.h"
#include "support/file_status.h"
#include "testkit/file_access.h"
#include "testkit/system_texts.h"
#include "tests/project_fixture.h"

namespace {

using Strings = std::vector<std::string>;

/// Project "MyApp" with one "Dialog" row for HIDD_ABOUTBOX, whose page exists, focused.
class ContentsUpkeepTest : public ProjectFixture {
protected:
    void SetUp() override {
        OpenWithoutHeader("MyApp");
        // The title differs from the file name, so the expected texts show which of the two each
        // place takes.
        folder.Write("ABOUTBOX.htm", "<title>About Box</title>");
        FocusNewRow("HIDD_ABOUTBOX", "ABOUTBOX.htm");
    }
    // An empty help ID gives a "Page" row, which has only its file name to go by. The new row
    // takes the focus, so the next command acts on it and no longer on the row from SetUp.
    void FocusNewRow(const std::string& helpId, const std::string& fileName) {
        CRowTable& rows = project.Rows();
        const int row = rows.InsertRow(helpId.empty() ? "Page" : "Dialog");
        rows.SetCellText(row, kColumnDialogId, helpId);
        rows.SetCellText(row, kColumnFileName, fileName);
        rows.SetFocusCell({row, 0});
    }
    // Reads with a user of its own, so that trouble in reading does not land in user.messages,
    // which the tests compare whole.
    Strings ContentsLines() const {
        CLineList lines;
        CRecordingUser quiet;
        lines.ReadLines(folder.File("MyApp.hhc"), quiet);
        return lines.Lines();
    }
    std::string ContentsPath() const { return folder.Path() + "MyApp.hhc"; }
};

// The seven lines of one entry: the page's title as Name, the file name with its extension as
// Local, and the link text without the extension because the row has a help ID.
const Strings kEntryOfAboutBox = {
    "\t<UL>",
    "\t\t<LI><OBJECT type=\"text/sitemap\">",
    "\t\t\t<param name=\"Name\" value=\"About Box\">",
    "\t\t\t<param name=\"Local\" value=\"ABOUTBOX.htm\">",
    "\t\t\t</OBJECT>",
    "\t\t\t<A HREF=\"ABOUTBOX\">ABOUTBOX</A><BR>",
    "\t</UL>",
};

TEST_F(ContentsUpkeepTest, ANewContentsFileHasTheFolderAndThePage) {
    folder.Write("MyApp.hhp", "[OPTIONS]\r\nTitle=My App\r\n[FILES]\r\nABOUTBOX.htm\r\n");
    project.AddFocusedPageToContents();

    Strings expected = {
        "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">",
        "<HTML>",
        "<HEAD>",
        "<meta name=\"GENERATOR\" content=\"Microsoft&reg; HTML Help Workshop 4.1\">",
        "<!-- Sitemap 1.0 -->",
        "</HEAD><BODY>",
        "<OBJECT type=\"text/site properties\">",
        "\t<param name=\"ImageType\" value=\"Folder\">",
        "</OBJECT>",
        "<UL>",
        "\t<LI> <OBJECT type=\"text/sitemap\">",
        "\t\t<param name=\"Name\" value=\"Quillory pages\">",
        "\t\t<param name=\"ImageNumber\" value=\"2\">",
        "\t\t</OBJECT>",
        "",
    };
    // The entry takes indexes 15 to 21, after the 15 lines above and before the seven below, with
    // a blank line on either side.
    expected.insert(expected.end(), kEntryOfAboutBox.begin(), kEntryOfAboutBox.end());
    expected.insert(expected.end(), {
                                        "",
                                        "\t<LI> <OBJECT type=\"text/sitemap\">",
                                        "\t\t<param name=\"Name\" value=\"MFC Brambleton pages\">",
                                        "\t\t<param name=\"ImageNumber\" value=\"2\">",
                                        "\t\t</OBJECT>",
                                        "</UL>",
                                        "</BODY></HTML>",
                                    });
    // Tests further down rely on this layout: index 17 is the entry's Name, 18 its Local and 20
    // its link.
    ASSERT_EQ(expected.size(), 29u);
    EXPECT_EQ(ContentsLines(), expected);
    // The lines compared above carry no line ends, so CR LF is checked in the raw text.
    EXPECT_NE(folder.Read("MyApp.hhc").find("\t\t</OBJECT>\r\n\r\n\t<UL>\r\n"), std::string::npos);
    // The option goes directly below the [OPTIONS] header, ahead of the options already there.
    EXPECT_EQ(
        folder.Read("MyApp.hhp"),
        "[OPTIONS]\r\nContents file=MyApp.hhc\r\nTitle=My App\r\n[FILES]\r\nABOUTBOX.htm\r\n");
    EXPECT_EQ(user.messages,
              Strings{"\"About Box\" was added to \"Quillory\" section of contents file."});
}

TEST_F(ContentsUpkeepTest, TheOptionLineOfANewContentsFile) {
    struct Case {
        const char* label;
        std::string before;  // empty: no project file
        std::string after;
    };
    const std::vector<Case> cases = {
        {"an option naming another file is replaced in place",
         "[FILES]\r\nA.htm\r\n[OPTIONS]\r\nContents file=Other.hhc\r\n",
         "[FILES]\r\nA.htm\r\n[OPTIONS]\r\nContents file=MyApp.hhc\r\n"},
        {"a header with a blank after it does not count", "[OPTIONS] \r\nTitle=x\r\n",
         "[OPTIONS]\r\nContents file=MyApp.hhc\r\n[OPTIONS] \r\nTitle=x\r\n"},
        {"no project file yet", "", "[OPTIONS]\r\nContents file=MyApp.hhc\r\n"},
    };
    for (const Case& c : cases) {
        // Both files go before each case: the option line is written only along with a new
        // contents file, and the one from the case before would prevent that.
        std::remove(folder.File("MyApp.hhc").c_str());
        std::remove(folder.File("MyApp.hhp").c_str());
        if (!c.before.empty()) {
            folder.Write("MyApp.hhp", c.before);
        }
        project.AddFocusedPageToContents();
        EXPECT_EQ(folder.Read("MyApp.hhp"), c.after) << c.label;
        EXPECT_EQ(ContentsLines().size(), 29u) << c.label;
    }
}

TEST_F(ContentsUpkeepTest, AnExistingContentsFileLeavesTheProjectFileAlone) {
    // The option names another file and has no [OPTIONS] header, yet stays, since MyApp.hhc
    // already exists. Only the "Quillory pages" folder is added to that file, not the second
    // folder a new one gets.
    folder.Write("MyApp.hhp", "Contents file=Other.hhc\n");
    folder.Write("MyApp.hhc", "<UL>\r\n</UL>\r\n");
    project.AddFocusedPageToContents();
    EXPECT_EQ(folder.Read("MyApp.hhp"), "Contents file=Other.hhc\n");
    Strings expected = {"<UL>",
                        "\t<LI> <OBJECT type=\"text/sitemap\">",
                        "\t\t<param name=\"Name\" value=\"Quillory pages\">",
                        "\t\t<param name=\"ImageNumber\" value=\"2\">",
                        "\t\t</OBJECT>",
                        ""};
    expected.insert(expected.end(), kEntryOfAboutBox.begin(), kEntryOfAboutBox.end());
    expected.insert(expected.end(), {"", "</UL>"});
    EXPECT_EQ(ContentsLines(), expected);
}

TEST_F(ContentsUpkeepTest, ASecondPageGoesAboveTheFirstAndARepeatIsRefused) {
    project.AddFocusedPageToContents();
    folder.Write("MAIN.htm", "<title>Main</title>");
    FocusNewRow("HIDD_MAIN", "MAIN.htm");
    project.AddFocusedPageToContents();
    const Strings lines = ContentsLines();
    ASSERT_GE(lines.size(), 17u);
    // The new entry starts right below the folder's </OBJECT> at index 13, so its Name is at 16.
    // The older Name moves from 17 to 25: seven lines of entry and one blank.
    EXPECT_EQ(lines[16], "\t\t\t<param name=\"Name\" value=\"Main\">");
    EXPECT_EQ(lines[25], "\t\t\t<param name=\"Name\" value=\"About Box\">");

    const std::string before = folder.Read("MyApp.hhc");
    user.messages.clear();
    project.AddFocusedPageToContents();
    EXPECT_EQ(user.messages,
              Strings{"\t- 'MAIN' is already in Contents file '" + ContentsPath() + "'"});
    EXPECT_EQ(folder.Read("MyApp.hhc"), before);
}

TEST_F(ContentsUpkeepTest, APageRowsEntryNamesItsFile) {
    folder.Write("Glossary.html", "<title>Glossary</title>");
    FocusNewRow("", "Glossary.html");
    project.AddFocusedPageToContents();
    const Strings lines = ContentsLines();
    // Without a help ID the link and the refusal message use the whole file name, extension
    // included.
    EXPECT_EQ(lines[18], "\t\t\t<param name=\"Local\" value=\"Glossary.html\">");
    EXPECT_EQ(lines[20], "\t\t\t<A HREF=\"Glossary.html\">Glossary.html</A><BR>");
    user.messages.clear();
    project.AddFocusedPageToContents();
    EXPECT_EQ(user.messages,
              Strings{"\t- 'Glossary.html' is already in Contents file '" + ContentsPath() + "'"});
}

TEST_F(ContentsUpkeepTest, ContentsThatCannotTakeTheEntryAreLeftUnchanged) {
    struct Case {
        std::string contents;
        std::string message;
    };
    // Tags match by case, so <ul> is not found. The </OBJECT> must come after the line naming the
    // folder: the second case has none, and in the third it stands before that line.
    const std::vector<Case> cases = {
        {"<ul>\r\n</ul>\r\n", "Couldn't maintain Contents file - missing <UL> tags."},
        {"<UL>\r\n<LI> Quillory pages\r\n</UL>\r\n",
         "\t-Missing '</OBJECT>' tag in contents file!"},
        {"</OBJECT>\r\nQuillory pages (old)\r\n", "\t-Missing '</OBJECT>' tag in contents file!"},
    };
    for (const Case& c : cases) {
        folder.Write("MyApp.hhc", c.contents);
        user.messages.clear();
        project.AddFocusedPageToContents();
        EXPECT_EQ(user.messages, Strings{c.message}) << c.contents;
        EXPECT_EQ(folder.Read("MyApp.hhc"), c.contents);
    }
}

TEST_F(ContentsUpkeepTest, TheFirstLineNamingTheFolderIsTheFolderLine) {
    folder.Write("MyApp.hhc",
                 "<UL>\r\n<!-- Quillory pages below -->\r\n<x></OBJECT>\r\n"
                 "<LI> Quillory pages\r\n</OBJECT>\r\n");
    project.AddFocusedPageToContents();
    // The comment at index 1 counts as the folder line, and the </OBJECT> at index 2 ends the
    // folder though other text precedes it. Had the <LI> line been taken, the entry would start at
    // index 5.
    EXPECT_EQ(ContentsLines()[3], "\t<UL>");
}

TEST_F(ContentsUpkeepTest, AContentsFileThatCannotBeReadIsNotReplaced) {
    // A folder of that name makes the read fail. The single message shows that the command stops
    // there instead of treating the file as absent and making a new one.
    MakeFolder(folder.File("MyApp.hhc"));
    project.AddFocusedPageToContents();
    EXPECT_EQ(user.messages, Strings{ContentsPath() + ": " + FolderAsFileText()});
}

TEST_F(ContentsUpkeepTest, WithoutAFocusCellNothingHappens) {
    // A default cell stands for no focus; the row from SetUp is still in the table.
    project.Rows().SetFocusCell({});
    project.AddFocusedPageToContents();
    EXPECT_TRUE(user.messages.empty());
    EXPECT_FALSE(FileExists(folder.File("MyApp.hhc")));
    EXPECT_FALSE(FileExists(folder.File("MyApp.hhp")));
}

TEST_F(ContentsUpkeepTest, PercentSignsInATitleStayAsTheyAre) {
    // The title would come out changed if it were ever used as a printf format, in the file or in
    // the message.
    folder.Write("ABOUTBOX.htm", "<title>100% %s done</title>");
    project.AddFocusedPageToContents();
    EXPECT_EQ(ContentsLines()[17], "\t\t\t<param name=\"Name\" value=\"100% %s done\">");
    EXPECT_EQ(user.messages,
              Strings{"\"100% %s done\" was added to \"Quillory\" section of contents file."});
}

}  // namespace
