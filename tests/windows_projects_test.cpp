// Help folders made on Windows and checked out on Linux: names in other letter case, a contents
// file of another name, localised headers, and help IDs whose page an alias names.

#include <gtest/gtest.h>

#include <cstdio>

#include <set>
#include <string>
#include <vector>

#include "project/columns.h"
#include "project/style_sheet_copy.h"
#include "support/file_status.h"
#include "support/folder_search.h"
#include "testkit/file_access.h"
#include "tests/project_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using Names = std::set<std::string>;

/// The names in `folder`.
Names ListFolder(const std::string& folder) {
    // As a set, the listing compares without regard to the order in which the folder is searched,
    // and it keeps the disk's own spelling of each name, on which the letter case tests rest.
    const Strings names = SearchFolder(folder, "*");
    return Names(names.begin(), names.end());
}

/// What MFC's help workshop writes for a project that keeps its contents in the workshop's
/// default contents file and its pages in a sub-folder.
const char kWizardProject[] =
    "[OPTIONS]\r\n"
    "Compatibility=1.1 or later\r\n"
    "Compiled file=MyApp.chm\r\n"
    "Contents file=Table of Contents.hhc\r\n"
    "Default topic=html\\main.htm\r\n"
    "Display compile progress=No\r\n"
    "Language=0x409 English (United States)\r\n"
    "\r\n"
    "[ALIAS]\r\n"
    "HIDD_ABOUTBOX\t\t= HID_APP_ABOUT.htm\r\n"
    "HIDD_OPTIONS\t\t= html\\Options.htm ; the options dialog\r\n"
    "hidd_print\t\t= MyApp.chm::/html\\print.htm#top\r\n"
    "HIDD_GONE\t\t= html\\gone.htm\r\n"
    "\r\n"
    "[FILES]\r\n"
    "HID_APP_ABOUT.htm\r\n"
    "html\\main.htm\r\n"
    "\r\n"
    "[MAP]\r\n"
    "#include ..\\resource.hm\r\n";

// Its single entry points to html\main.htm, so a page such as Intro.htm starts out as not in the
// contents.
const char kContents[] =
    "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n"
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<meta name=\"GENERATOR\" content=\"Microsoft&reg; HTML Help Workshop 4.1\">\r\n"
    "<!-- Sitemap 1.0 -->\r\n"
    "</HEAD><BODY>\r\n"
    "<UL>\r\n"
    "\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
    "\t\t<param name=\"Name\" value=\"Main\">\r\n"
    "\t\t<param name=\"Local\" value=\"html\\main.htm\">\r\n"
    "\t\t</OBJECT>\r\n"
    "</UL>\r\n"
    "</BODY></HTML>\r\n";

// Tests find rows by their text, put the focus on one and run a command, since the project's
// commands act on the focused row. What the commands would have opened is gathered in `opened`.
class WindowsProjectsTest : public ProjectFixture {
protected:
    /// The row whose `column` holds `text`; -1 when none does.
    int RowOf(int column, const std::string& text) const {
        // Starts at 1, so row 0 is never a match. The comparison is exact: "performance.htm" and
        // "PERFORMANCE.htm" are different texts here, and of several equal ones the first row
        // wins.
        for (int row = 1; row < project.Rows().RowCount(); ++row) {
            if (project.Rows().CellText(row, column) == text) {
                return row;
            }
        }
        return -1;
    }
    void Focus(int column, const std::string& text) {
        const int row = RowOf(column, text);
        // A failed assertion leaves only this method; the calling test goes on with the focus
        // where it was.
        ASSERT_GE(row, 0) << text;
        project.Rows().SetFocusCell({row, 0});
    }
    // Call this before a command that opens a page: the runner put in here only notes the request,
    // as the verb, a blank and the path.
    void RecordVerbs() {
        project.Verbs().SetRunner([this](const std::string& file, const std::string& verb) {
            opened.push_back(verb + " " + file);
        });
    }

    Strings opened;
};

TEST_F(WindowsProjectsTest, AProjectFileInCapitalsIsTheOneThatIsReadAndWritten) {
    WriteHeader({"#define HIDD_ABOUTBOX                           0x20064"});
    folder.Write("App.HHP", "[OPTIONS]\r\nTitle=App\r\n\r\n[FILES]\r\n");
    folder.Write("App.hhc", kContents);
    RecordVerbs();
    Open();  // App.hhp, as the project name and the extension give it
    Focus(kColumnDialogId, "HIDD_ABOUTBOX");
    project.EditFocusedPage();
    project.Refresh();

    // The listing, as the name's case may not matter to the file system.
    EXPECT_EQ(ListFolder(folder.Path()).count("App.hhp"), 0u) << "a second project file was made";
    // The new page's name is the help ID without "HIDD_", so HIDD_ABOUTBOX gives ABOUTBOX.htm. It
    // goes under [FILES], and as the project has no [ALIAS] section, one is added at the end
    // together with the mapping.
    EXPECT_EQ(folder.Read("App.HHP"),
              "[OPTIONS]\r\nTitle=App\r\n\r\n[FILES]\r\nABOUTBOX.htm\r\n[ALIAS]\r\n"
              "HIDD_ABOUTBOX = ABOUTBOX.htm\r\n");
    EXPECT_EQ(project.Rows().CellText(RowOf(kColumnDialogId, "HIDD_ABOUTBOX"), kColumnInProject),
              "Y");
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(WindowsProjectsTest, APageInOtherLetterCaseIsTheHelpIdsPageAndIsNeverMadeTwice) {
    WriteHeader({"#define HIDD_PERFORMANCE                        0x20065"});
    folder.Write("App.hhp", "[FILES]\r\n");
    folder.Write("performance.htm", "<title>Performance</title>\r\n");
    RecordVerbs();
    user.answer = true;  // register the page
    Open();
    project.Refresh();

    const int dialogRow = RowOf(kColumnDialogId, "HIDD_PERFORMANCE");
    // The row shows the name formed from the help ID, in capitals, while the title and date can
    // only come from performance.htm on disk.
    EXPECT_EQ(Row(dialogRow)[kColumnFileName], "PERFORMANCE.htm");
    EXPECT_EQ(Row(dialogRow)[kColumnPageTitle], "Performance");
    EXPECT_FALSE(Row(dialogRow)[kColumnDate].empty());
    EXPECT_GE(RowOf(kColumnFileName, "performance.htm"), 0) << "the page scan lists the file too";

    Focus(kColumnDialogId, "HIDD_PERFORMANCE");
    project.EditFocusedPage();
    EXPECT_EQ(ListFolder(folder.Path()), (Names{"App.hhp", "HTMLDefines.h", "performance.htm"}));
    // The page was there when the project was opened, so only the [FILES] line is added, in the
    // disk's spelling, and no alias. The next test, whose page turns up after Open(), expects an
    // alias as well.
    EXPECT_EQ(folder.Read("App.hhp"), "[FILES]\r\nperformance.htm\r\n");
    EXPECT_EQ(opened, Strings{"edit " + folder.Path() + "performance.htm"});
}

TEST_F(WindowsProjectsTest, ANewPageOfAHelpIdWhoseCaseTwinAppearedIsNotMade) {
    WriteHeader({"#define HIDD_PERFORMANCE                        0x20065"});
    folder.Write("App.hhp", "[FILES]\r\n[ALIAS]\r\n");
    RecordVerbs();
    Open();
    // Written after Open(), so the rows still treat the help ID as having no page. The command
    // must therefore look at the disk again before it makes PERFORMANCE.htm, or it would write
    // over this file where letter case does not count.
    folder.Write("Performance.htm", "<title>Mine</title>\r\n");
    Focus(kColumnDialogId, "HIDD_PERFORMANCE");
    project.EditFocusedPage();
    EXPECT_EQ(folder.Read("Performance.htm"), "<title>Mine</title>\r\n");
    // Checked in the listing, since opening "PERFORMANCE.htm" would succeed on a file system that
    // ignores case even though no such file was made.
    EXPECT_EQ(ListFolder(folder.Path()).count("PERFORMANCE.htm"), 0u);
    EXPECT_EQ(folder.Read("App.hhp"),
              "[FILES]\r\nPerformance.htm\r\n[ALIAS]\r\nHIDD_PERFORMANCE = Performance.htm\r\n");
}

TEST_F(WindowsProjectsTest, TheContentsFileIsTheOneTheProjectNames) {
    struct Case {
        const char* label;
        std::string option;
        std::string contentsOnDisk;
    };
    // In the third case the option says TOC.HHC and the disk has toc.hhc. The entry must go into
    // toc.hhc, with no TOC.HHC made beside it.
    const std::vector<Case> cases = {
        {"the workshop's default name", "Table of Contents.hhc", "Table of Contents.hhc"},
        {"the project's name in other letters", "myapp.hhc", "myapp.hhc"},
        {"an option in other letters than the disk", "TOC.HHC", "toc.hhc"},
    };
    for (const Case& c : cases) {
        // This folder hides the fixture's `project`, and each case has its own user and help
        // project too, so no messages or rows carry over from the case before.
        CTempFolder project;
        const std::string projectText =
            "[OPTIONS]\r\nCompiled file=MyApp.chm\r\nContents file=" + c.option + "\r\n\r\n" +
            "[FILES]\r\nIntro.htm\r\n";
        project.Write("MyApp.hhp", projectText);
        project.Write(c.contentsOnDisk, kContents);
        // The dialog section is there but holds no #define, so no help ID takes a row and
        // Intro.htm is in row 1.
        project.Write("HTMLDefines.h", "// Dialogs (IDD_*)\r\n");
        project.Write("Intro.htm", "<title>Intro</title>\r\n");
        CRecordingUser user;
        CHelpProject help(user);
        help.Open(project.File("MyApp.hhp"));
        help.Refresh();
        const int row = 1;
        ASSERT_EQ(help.Rows().CellText(row, kColumnFileName), "Intro.htm") << c.label;
        EXPECT_EQ(help.Rows().CellText(row, kColumnInContents), "") << c.label;

        help.Rows().SetFocusCell({row, 0});
        help.AddFocusedPageToContents();
        // The column is checked after a refresh, and the file's text is searched as well, so the
        // "Y" is backed by an entry really written to disk.
        help.Refresh();
        EXPECT_EQ(help.Rows().CellText(row, kColumnInContents), "Y") << c.label;
        EXPECT_NE(project.Read(c.contentsOnDisk).find("value=\"Intro.htm\""), std::string::npos)
            << c.label;
        EXPECT_EQ(project.Read("MyApp.hhp"), projectText) << c.label << ": the option stays";
        EXPECT_EQ(ListFolder(project.Path()),
                  (Names{"HTMLDefines.h", "Intro.htm", c.contentsOnDisk, "MyApp.hhp"}))
            << c.label << ": no second contents file";
        EXPECT_EQ(user.messages,
                  Strings{"\"Intro\" was added to \"Quillory\" section of contents file."})
            << c.label;
    }
}

TEST_F(WindowsProjectsTest, AnOptionNamingNoFileLeavesTheProjectsOwnContentsFile) {
    folder.Write("App.hhp", "[OPTIONS]\r\nContents file=Gone.hhc\r\n[FILES]\r\nIntro.htm\r\n");
    folder.Write("Intro.htm", "<title>Intro</title>\r\n");
    WriteHeader({});
    Open();
    Focus(kColumnFileName, "Intro.htm");
    project.AddFocusedPageToContents();
    EXPECT_TRUE(FileExists(folder.File("App.hhc")));
    // Gone.hhc does not exist, so the entry goes into a contents file named after the project, and
    // the option is changed to match. Without that change the project would go on naming a file
    // that is not there. Where the named file exists, as in the test above, the option stays.
    EXPECT_EQ(folder.Read("App.hhp"),
              "[OPTIONS]\r\nContents file=App.hhc\r\n[FILES]\r\nIntro.htm\r\n");
}

TEST_F(WindowsProjectsTest, ALocalisedHeaderHasItsDialogSection) {
    struct Case {
        const char* label;
        std::string marker;
    };
    // The words before "(IDD_*)" differ in each case, and one marker has blanks and a tab after
    // it, so the section can be recognised neither by its wording nor by the line ending right
    // after the bracket.
    const std::vector<Case> cases = {
        {"Chinese", "// \xE5\xAF\xB9\xE8\xAF\x9D\xE6\xA1\x86(IDD_*)"},
        {"German in Windows-1252, blanks after it", "// Dialogfelder (IDD_*)  \t"},
        {"English", "// Dialogs (IDD_*)"},
    };
    for (const Case& c : cases) {
        folder.Write("HTMLDefines.h",
                     "// Generated Help Map file.  Used by MyApp.HHP.\r\n\r\n"
                     "// Befehle (ID_* und IDM_*)\r\n#define HID_FILE_NEW 0x10000\r\n\r\n" +
                         c.marker +
                         "\r\n#define HIDD_ABOUTBOX                           0x20064\r\n"
                         "#define HIDD_OPTIONS                            0x20082\r\n");
        Open();
        // HID_FILE_NEW stands in the section before the marker and must not be listed: only the
        // defines after the dialog marker count.
        EXPECT_EQ(Column(kColumnDialogId), (Strings{"HIDD_ABOUTBOX", "HIDD_OPTIONS"})) << c.label;
    }
}

TEST_F(WindowsProjectsTest, AHelpIdWithoutItsOwnPageHasThePageItsAliasNames) {
    // Each help ID takes another path through kWizardProject's aliases. ABOUTBOX has a plain name.
    // OPTIONS has a comment after the name, which is cut off. PRINT's key is in small letters, and
    // "MyApp.chm::/html\print.htm#top" comes down to html\print.htm. GONE names a page that is not
    // on disk, which gives an empty name. MAIN has no alias and finds its own MAIN.htm.
    WriteHeader({"#define HIDD_ABOUTBOX                           0x20064",
                 "#define HIDD_OPTIONS                            0x20082",
                 "#define HIDD_PRINT                              0x20083",
                 "#define HIDD_GONE                               0x20084",
                 "#define HIDD_MAIN                               0x20085"});
    folder.Write("App.hhp", kWizardProject);
    folder.Write("HID_APP_ABOUT.htm", "<title>About MyApp</title>\r\n");
    MakeFolder(folder.File("HTML"));
    folder.Write("HTML/options.htm", "<title>Options</title>\r\n");
    folder.Write("HTML/print.htm", "<title>Print</title>\r\n");
    folder.Write("MAIN.htm", "<title>Main</title>\r\n");
    Open();
    project.Refresh();

    EXPECT_EQ(Column(kColumnFileName), (Strings{"HID_APP_ABOUT.htm", "html\\Options.htm",
                                                "html\\print.htm", "", "MAIN.htm"}))
        << "a help ID's own page wins, an alias page must be there";
    const int options = RowOf(kColumnDialogId, "HIDD_OPTIONS");
    EXPECT_EQ(Row(options)[kColumnPageTitle], "Options");
    EXPECT_FALSE(Row(options)[kColumnDate].empty());
    // [FILES] does not name html\Options.htm; its alias line is the project's only mention of it,
    // and that is enough for the "Y".
    EXPECT_EQ(Row(options)[kColumnInProject], "Y");
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(WindowsProjectsTest, HtmlEditOfAnAliasPageOpensItAndAddsNoSecondAlias) {
    WriteHeader({"#define HIDD_ABOUTBOX                           0x20064"});
    folder.Write("App.hhp", kWizardProject);
    folder.Write("HID_APP_ABOUT.htm", "<title>About MyApp</title>\r\n");
    RecordVerbs();
    Open();
    Focus(kColumnDialogId, "HIDD_ABOUTBOX");
    project.EditFocusedPage();
    EXPECT_EQ(opened, Strings{"edit " + folder.Path() + "HID_APP_ABOUT.htm"});
    // The whole text is compared: the page is already under [FILES] and already mapped, so the
    // edit has nothing to add and must not reformat the tabs or comments either.
    EXPECT_EQ(folder.Read("App.hhp"), kWizardProject);
    EXPECT_FALSE(FileExists(folder.File("ABOUTBOX.htm")));
}

TEST_F(WindowsProjectsTest, ANewPageForAMappedHelpIdAsksBeforeTheAliasChanges) {
    const std::string before =
        "[FILES]\r\nmain.htm\r\n\r\n[ALIAS]\r\nHIDD_MAIN\t= main.htm\r\nhidd_gone\t= "
        "old\\gone.htm\r\n";
    for (const bool yes : {true, false}) {
        WriteHeader({"#define HIDD_GONE                               0x20084"});
        folder.Write("App.hhp", before);
        // The pass before may have left GONE.htm behind. With the page on disk the edit would not
        // be making a new one, and the question this test waits for would not be due.
        std::remove(folder.File("GONE.htm").c_str());
        RecordVerbs();
        user.questions.clear();
        user.answer = yes;
        Open();
        Focus(kColumnDialogId, "HIDD_GONE");
        project.EditFocusedPage();

        ASSERT_EQ(user.questions.size(), 1u);
        // The question names the help ID as the header spells it, although the alias line has it
        // in small letters, and gives the old target as written.
        EXPECT_EQ(user.questions[0].text,
                  "HIDD_GONE is mapped to old\\gone.htm.\r\n\r\nMap it to GONE.htm instead?");
        EXPECT_EQ(user.questions[0].icon, QuestionIcon::kShown);
        // Either answer puts GONE.htm under [FILES]; the answer decides the alias only. Yes
        // replaces the old line in its place, with the header's spelling of the ID, so no second
        // mapping is left. No keeps the line byte for byte, tab included.
        EXPECT_EQ(
            folder.Read("App.hhp"),
            yes ? "[FILES]\r\nGONE.htm\r\nmain.htm\r\n\r\n[ALIAS]\r\nHIDD_MAIN\t= main.htm\r\n"
                  "HIDD_GONE = GONE.htm\r\n"
                : "[FILES]\r\nGONE.htm\r\nmain.htm\r\n\r\n[ALIAS]\r\nHIDD_MAIN\t= main.htm\r\n"
                  "hidd_gone\t= old\\gone.htm\r\n");
    }
}

TEST_F(WindowsProjectsTest, AnAliasInAnIncludedFileIsNotEdited) {
    WriteHeader({"#define HIDD_GONE                               0x20084"});
    // The mapping can be found only by following the #include. Adding a line here would map
    // HIDD_GONE twice, so the user is told where the existing one stands, and both alias texts
    // stay as they are while the page is still listed under [FILES].
    folder.Write("App.hhp", "[FILES]\r\n[ALIAS]\r\n#include aliases.h\r\n");
    folder.Write("aliases.h", "HIDD_GONE = gone.htm\r\n");
    RecordVerbs();
    Open();
    Focus(kColumnDialogId, "HIDD_GONE");
    project.EditFocusedPage();
    EXPECT_EQ(user.messages,
              Strings{"HIDD_GONE is mapped to gone.htm in aliases.h; no alias line was added."});
    EXPECT_EQ(folder.Read("App.hhp"), "[FILES]\r\nGONE.htm\r\n[ALIAS]\r\n#include aliases.h\r\n");
    EXPECT_EQ(folder.Read("aliases.h"), "HIDD_GONE = gone.htm\r\n");
}

TEST_F(WindowsProjectsTest, WithNoProjectOpenTheWritingCommandsWriteNothing) {
    WriteHeader({"#define HIDD_ABOUTBOX                           0x20064"});
    folder.Write("About.htm", "<title>About</title>\r\n");
    // The empty project edit makes the working folder the project folder.
    ASSERT_EQ(::chdir(folder.Path().c_str()), 0);
    project.TakeTypedProjectPath("");
    // Shows that the folder was really scanned; without rows the commands would have nothing to
    // act on and the test would prove little.
    ASSERT_GE(RowOf(kColumnFileName, "About.htm"), 0);
    RecordVerbs();
    const Names before = ListFolder(folder.Path());
    // Both commands are tried on a page's row and on a help ID's row, four runs in all. The
    // messages are emptied before each run, so each must give the refusal exactly once.
    for (const bool edit : {true, false}) {
        user.messages.clear();
        Focus(kColumnFileName, "About.htm");
        edit ? project.EditFocusedPage() : project.AddFocusedPageToContents();
        EXPECT_EQ(user.messages, Strings{"No help project is open."});
        Focus(kColumnDialogId, "HIDD_ABOUTBOX");
        user.messages.clear();
        edit ? project.EditFocusedPage() : project.AddFocusedPageToContents();
        EXPECT_EQ(user.messages, Strings{"No help project is open."});
    }
    EXPECT_EQ(ListFolder(folder.Path()), before);
    EXPECT_TRUE(opened.empty());
    // Leaves the test folder before the fixture ends, as the working folder belongs to the whole
    // process and later tests would otherwise start in it.
    EXPECT_EQ(::chdir("/"), 0);
}

TEST_F(WindowsProjectsTest, AStyleSheetCopyIsNotOfferedBesideItsCaseTwin) {
    CTempFolder web;
    const std::string styleSheet = web.Write("Main.css", "body { color: black }\r\n");
    folder.Write("MAIN.CSS", "kept\r\n");
    // A yes is ready, so if the question were asked after all, the copy would go ahead and show in
    // the listing as well as in the recorded questions.
    user.answer = true;
    OfferStyleSheetCopy(styleSheet, folder.File("Main.css"), LineEnds::kCrLf, user);
    EXPECT_TRUE(user.questions.empty());
    EXPECT_EQ(ListFolder(folder.Path()), Names{"MAIN.CSS"});
}

}  // namespace
