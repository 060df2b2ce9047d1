/*
 * Runs a project's refresh against real files and compares the resulting table rows and user
 * messages. A test writes a header, pages and the App.hhp and App.hhc files, calls Open, which
 * already does one refresh, and then Tick for each further one. The number of ticks matters: a
 * page without a dialog row gets its row in one refresh and its title, date and time in the next.
 * The later tests make files unreadable, refresh from within a message and take threads away from
 * the process.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "project/columns.h"
#include "testkit/file_access.h"
#include "tests/project_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class RefreshTest : public ProjectFixture {
protected:
    // The date and time columns show local time, so the zone is pinned to make the expected texts
    // hold on any machine; tzset makes the C library take up the changed variable.
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void Tick() { project.Refresh(); }
    // Starts at row 1 to pass over the header. A result of -1 is no row index, so check it before
    // handing it to Row.
    int RowOf(const std::string& fileName) const {
        for (int row = 1; row < project.Rows().RowCount(); ++row) {
            if (project.Rows().CellText(row, kColumnFileName) == fileName) {
                return row;
            }
        }
        return -1;
    }
};

TEST_F(RefreshTest, RowsShowTitleDateTimeAndFlags) {
    WriteHeader({"#define HIDD_ABOUTBOX 1", "#define HIDD_MISSING 2"});
    // 1797935795 seconds are 20809 whole days, which ends at 22 December 2026, plus 38195 seconds,
    // which is 10:36:35.
    SetFileTimes(folder.Write("ABOUTBOX.htm", "<title>About</title>"), 1797935795);
    SetFileTimes(folder.Write("Intro.html", "<TITLE>Intro</TITLE>"), 0);
    // Intro.html is named under [ALIAS] and not under [FILES], yet its row is expected to show
    // "Y": the section of the project file plays no part.
    folder.Write("App.hhp", "[FILES]\r\nABOUTBOX.htm\r\n[ALIAS]\r\nHIDD_X = Intro.html\r\n");
    folder.Write("App.hhc", "<param name=\"Local\" value=\"ABOUTBOX.htm\">\r\n");
    Open();
    Tick();
    EXPECT_EQ(Row(1), (Strings{"Dialog", "HIDD_ABOUTBOX", "ABOUTBOX.htm", "About", "12/22/26",
                               "10:36:35", "Y", "Y"}));
    EXPECT_EQ(Row(2), (Strings{"Dialog", "HIDD_MISSING", "", "", "", "", "", ""}));
    EXPECT_EQ(Row(3),
              (Strings{"Page", "", "Intro.html", "Intro", "01/01/70", "00:00:00", "Y", ""}));
    // Row 2 has no page and empty flags, and still its two flag cells are centred: the format does
    // not depend on the text.
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(project.Rows().CellTextFormat(row, kColumnInProject), kTextFormatCentre);
        EXPECT_EQ(project.Rows().CellTextFormat(row, kColumnInContents), kTextFormatCentre);
        EXPECT_EQ(project.Rows().CellTextFormat(row, kColumnPageTitle), 0u);
    }
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(RefreshTest, TheTableTakesTheCodePageOfTheProjectFilesLanguageAsItChanges) {
    folder.Write("A.htm", "<title>A</title>");
    const auto language = [this](const std::string& option) {
        folder.Write("App.hhp", "[OPTIONS]\r\nCompiled file=App.chm\r\n" + option +
                                    "\r\n\r\n[FILES]\r\nA.htm\r\n");
        project.RowRefresh().SetWatching(false);
        Tick();
        return project.Rows().TextCodePage();
    };
    Open();
    EXPECT_EQ(language("Language=0x804 Chinese (PRC)"), 936u);
    // Taken once the code page is 936. The next project file has another text but the same
    // language, so the table must be left untouched, not set to the same value again.
    const std::uint64_t changes = project.Rows().ChangeCount();
    EXPECT_EQ(language("Language=0x804 Chinese (PRC)\r\nTitle=App"), 936u);
    EXPECT_EQ(project.Rows().ChangeCount(), changes) << "the same code page changes no row";
    EXPECT_EQ(language("Language=0x419 Russian"), 1251u);
    // With the Language line gone the table goes back to having no code page instead of keeping
    // 1251 from the step before.
    EXPECT_EQ(language("Title=App"), kNoCodePage);
}

TEST_F(RefreshTest, FlagsArePlainSubstringTestsOverEveryLine) {
    folder.Write("a.htm", "");
    folder.Write("b.htm", "");
    folder.Write("c.htm", "");
    // "data.htm" contains "a.htm", so a.htm is flagged although it is not listed. "B.htm" does not
    // flag b.htm because letter case counts, and "c.ht" and "m" do not flag c.htm because each
    // line is tested by itself.
    folder.Write("App.hhp",
                 "[OPTIONS]\r\nDefault topic=data.htm\r\n[FILES]\r\nB.htm\r\nc.ht\r\nm\r\n");
    Open();
    EXPECT_EQ(Column(kColumnFileName), (Strings{"a.htm", "b.htm", "c.htm"}));
    EXPECT_EQ(Column(kColumnInProject), (Strings{"Y", "", ""}));
}

TEST_F(RefreshTest, ANewPageShowsNameAndFlagsAtOnceAndTheRestAfterTheNextTick) {
    Open();
    folder.Write("New.htm", "<title>New</title>");
    folder.Write("App.hhc", "New.htm\r\n");
    Tick();
    const int row = RowOf("New.htm");
    // Stops the test when the row is missing, since the lines below use the index.
    ASSERT_GT(row, 0);
    EXPECT_EQ(Row(row), (Strings{"Page", "", "New.htm", "", "", "", "", "Y"}));
    // The flag's text comes with the new row, but its centring waits for the next tick, together
    // with the title and date.
    EXPECT_EQ(project.Rows().CellTextFormat(row, kColumnInContents), 0u);
    Tick();
    EXPECT_EQ(project.Rows().CellText(row, kColumnPageTitle), "New");
    EXPECT_FALSE(project.Rows().CellText(row, kColumnDate).empty());
    EXPECT_EQ(project.Rows().CellTextFormat(row, kColumnInContents), kTextFormatCentre);
}

TEST_F(RefreshTest, ADeletedPageKeepsTitleAndFlagsAndComesBackAsAPageRow) {
    WriteHeader({"#define HIDD_A 1"});
    folder.Write("A.htm", "<title>A page</title>");
    folder.Write("App.hhp", "A.htm\r\n");
    Open();
    std::remove(folder.File("A.htm").c_str());
    Tick();
    // File name, date and time are emptied, while the title and the flag from the project file
    // stay, so the row can still be recognised.
    EXPECT_EQ(Row(1), (Strings{"Dialog", "HIDD_A", "", "A page", "", "", "Y", ""}));

    folder.Write("A.htm", "<title>Back</title>");
    Tick();
    // Row 1 lost its file name when the page went, and the scan does not pair it with HIDD_A
    // again; the returning file is taken as new and appended as row 2.
    EXPECT_EQ(Row(1)[kColumnFileName], "");
    EXPECT_EQ(Column(kColumnType), (Strings{"Dialog", "Page"}));
    EXPECT_EQ(project.Rows().CellText(2, kColumnFileName), "A.htm");
}

TEST_F(RefreshTest, PageScanComparesNamesExactly) {
    WriteHeader({"#define HIDD_ABOUTBOX 1"});
    folder.Write("ABOUTBOX.htm", "");
    folder.Write("AboutBox.htm", "");
    Open();
    // ABOUTBOX.htm belongs to the dialog row. AboutBox.htm differs from it in case alone and must
    // still count as a page without a row.
    EXPECT_EQ(Column(kColumnFileName), (Strings{"ABOUTBOX.htm", "AboutBox.htm"}));
}

TEST_F(RefreshTest, APageMadeLaterForADialogRowGetsAPageRowOfItsOwn) {
    WriteHeader({"#define HIDD_LATER 1"});
    Open();
    folder.Write("LATER.htm", "<title>Later</title>");
    // The first tick adds the page's row, the second reads its title.
    Tick();
    Tick();
    EXPECT_EQ(Row(1), (Strings{"Dialog", "HIDD_LATER", "", "", "", "", "", ""}));
    EXPECT_EQ(Row(2)[kColumnPageTitle], "Later");
}

TEST_F(RefreshTest, EveryMatchGetsARowSubFoldersIncluded) {
    WriteHeader({});
    for (const char* name : {"a.htm", "b.html", "c.HTM", "d.txt", "e.hta"}) {
        folder.Write(name, "");
    }
    ::mkdir(folder.File("f.htm").c_str(), 0755);
    Open();
    Tick();
    // The scan takes .htm in either case, .html and .hta, and leaves out d.txt. The folder f.htm
    // passes too, as the match goes by name.
    EXPECT_EQ(Column(kColumnFileName), (Strings{"a.htm", "b.html", "c.HTM", "e.hta", "f.htm"}));
    // A folder has no title to read, so its own name stands in, and no message is shown for it.
    EXPECT_EQ(Row(RowOf("f.htm"))[kColumnPageTitle], "f.htm");
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(RefreshTest, ALinkThatLeadsNowhereGetsARowOnceItsTargetIsThere) {
    WriteHeader({});
    folder.Write("a.htm", "<title>A</title>");
    ::mkdir(folder.File("sub").c_str(), 0755);
    // The link's target is relative to the folder that holds the link. Creating it later changes
    // the listing of "sub" but not that of the project folder, so a refresh that relied on the
    // listing alone would miss it.
    ASSERT_EQ(::symlink("sub/target.htm", folder.File("b.htm").c_str()), 0);
    Open();
    // Steady ticks: the folder's listing stays the same while the link's target comes.
    Tick();
    Tick();
    EXPECT_EQ(RowOf("b.htm"), -1);
    folder.Write("sub/target.htm", "<title>B</title>");
    Tick();
    EXPECT_GE(RowOf("b.htm"), 1);
    Tick();
    EXPECT_EQ(Row(RowOf("b.htm"))[kColumnPageTitle], "B");
}

TEST_F(RefreshTest, NothingHappensWhileAnotherApplicationIsActive) {
    folder.Write("a.htm", "<title>One</title>");
    Open();
    Tick();
    user.hasFocus = false;
    // The new text also differs in length, so the change shows in the file's size even if both
    // writes get the same time.
    folder.Write("a.htm", "<title>Two, longer</title>");
    folder.Write("b.htm", "");
    ::mkdir(folder.File("c.htm").c_str(), 0755);
    Tick();
    EXPECT_EQ(Column(kColumnFileName), (Strings{"a.htm"}));
    EXPECT_EQ(Row(1)[kColumnPageTitle], "One");
    user.hasFocus = true;
    // One tick after the focus returns catches up on everything: the changed page is read again
    // and both new names get rows.
    Tick();
    EXPECT_EQ(Column(kColumnFileName), (Strings{"a.htm", "b.htm", "c.htm"}));
    EXPECT_EQ(Row(1)[kColumnPageTitle], "Two, longer");
}

TEST_F(RefreshTest, WithoutAProjectThereIsNoPageScan) {
    Tick();
    // The one row is the header, which the table has before any project is opened.
    EXPECT_EQ(project.Rows().RowCount(), 1);
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(RefreshTest, AnUnreadableProjectFileIsReportedOnEveryRefresh) {
    WriteHeader({});
    folder.Write("a.htm", "");
    ::mkdir(folder.File("App.hhp").c_str(), 0755);
    folder.Write("App.hhc", "a.htm");
    Open();
    Tick();
    // One message comes from the refresh within Open and one from the tick. A folder in the file's
    // place cannot be read as a file even by root, so this test needs no skip.
    EXPECT_EQ(user.messages, (Strings{folder.File("App.hhp") + ": Is a directory",
                                      folder.File("App.hhp") + ": Is a directory"}));
    EXPECT_EQ(Row(1)[kColumnInProject], "");
    // A failure to read App.hhp must not keep the flags of App.hhc from being worked out.
    EXPECT_EQ(Row(1)[kColumnInContents], "Y");
}

/// A user that lets the timer tick while it shows a message, as a message box's own event
/// loop does.
class TickingUser : public CRecordingUser {
public:
    // Calls Refresh from inside the refresh that is showing the message. If such a nested call
    // were carried out, it would meet the same unreadable file, show its message and come back
    // here without end.
    void ShowMessage(const std::string& text) override {
        CRecordingUser::ShowMessage(text);
        if (project) {
            project->Refresh();
            project->Refresh();
        }
    }
    // Set after construction, because the project itself needs the user to be constructed. While
    // it is null, messages are just recorded.
    CHelpProject* project = nullptr;
};

TEST_F(RefreshTest, TicksDuringAMessageOfARefreshAreSkipped) {
    TickingUser ticking;
    CHelpProject other(ticking);
    ticking.project = &other;
    WriteHeader({});
    ::mkdir(folder.File("App.hhc").c_str(), 0755);
    other.Open(folder.File("App.hhp"));
    EXPECT_EQ(ticking.messages.size(), 1u);
    other.Refresh();
    // The second message proves that the skipping ends with the refresh that caused it; a mark
    // left set would silence all later refreshes.
    EXPECT_EQ(ticking.messages.size(), 2u);
}

TEST_F(RefreshTest, AChangedPageIsReadAgainAlsoWhenItsStatusWasReused) {
    folder.Write("a.htm", "<title>First</title>");
    Open();
    project.RowRefresh().SetClock(
        [] { return std::int64_t{4102444800}; });  // long after every change
    Tick();
    // By now the page has been unchanged for a whole tick, so its earlier status could be reused;
    // the write below must still be noticed.
    Tick();
    EXPECT_EQ(Row(1)[kColumnPageTitle], "First");
    // "First" and "Other" have five letters each, so the size cannot give the change away.
    folder.Write("a.htm", "<title>Other</title>");  // same size
    Tick();
    EXPECT_EQ(Row(1)[kColumnPageTitle], "Other");
}

TEST_F(RefreshTest, AnUnreadablePageIsReportedOnEveryRefresh) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads any file";
    }
    ::chmod(folder.Write("a.htm", "<title>x</title>").c_str(), 0);
    WriteHeader({});  // so that the page's are the only messages
    Open();
    project.RowRefresh().SetClock([] { return std::int64_t{4102444800}; });
    Tick();
    Tick();
    // Open merely adds the page's row, so the two ticks account for the two messages.
    EXPECT_EQ(user.messages.size(), 2u);
    // The file name stands in for a title that cannot be read.
    EXPECT_EQ(Row(1)[kColumnPageTitle], "a.htm");
}

/// Whether a thread can be started now.
bool ThreadStarts() {
    try {
        // The constructor throws when the system refuses the thread. Joining is required, as
        // destroying a joinable std::thread ends the program, and it also leaves no extra thread
        // running.
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

TEST_F(RefreshTest, ThreadsTheSystemRefusesLeaveTheirWorkToTheRefreshsOwn) {
    std::vector<std::string> defines;
    for (int page = 0; page < 12; ++page) {
        const std::string number = std::to_string(page);
        defines.push_back("#define HIDD_PAGE" + number + " " + number);
        folder.Write("PAGE" + number + ".htm", "<title>Page " + number + "</title>");
    }
    WriteHeader(defines);
    folder.Write("App.hhp", "[FILES]\r\nPAGE0.htm\r\n");
    // Readable by the user the child below becomes.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    // Run once here without a limit and once in the child with one, so both tables come from the
    // same steps. Header row 0 is included in the result.
    const auto tableOfThreeThreads = [this] {
        project.RowRefresh().SetStatusThreads(3);
        project.RowRefresh().SetWatching(false);
        project.RowRefresh().SetClock([] { return std::int64_t{4102444800}; });
        Open();  // titles read on the threads
        Tick();
        Tick();  // statuses asked for on the threads
        std::vector<std::vector<std::string>> rows;
        for (int row = 0; row < project.Rows().RowCount(); ++row) {
            rows.push_back(Row(row));
        }
        return rows;
    };
    const auto expected = tableOfThreeThreads();
    // Twelve pages and the header: each PAGE file shares the row of its HIDD_PAGE define. This
    // also rules out comparing two empty tables later.
    ASSERT_EQ(expected.size(), 13u);

    // The child starts with a copy of the project and of the expected rows, so it can compare by
    // itself. It reports back through its exit status: 0 same table, 1 different, 2 no limit
    // possible, 3 an exception got out.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Each path in this block ends in _exit, so the child never returns into the test runner or
    // runs the fixture's clean-up on the folder it shares with the parent.
    if (child == 0) {
        // A limit on a user's processes binds every user but root.
        const rlimit none{0, 0};
        // The group has to be given up before the user, because a process that is no longer root
        // may not change its group. The trial thread comes last and confirms that the limit really
        // holds.
        const bool limited = (::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0)) &&
                             ::setrlimit(RLIMIT_NPROC, &none) == 0 && !ThreadStarts();
        if (!limited) {
            ::_exit(2);
        }
        // What escapes the refresh would end the program; here it must end only the child.
        try {
            ::_exit(tableOfThreeThreads() == expected ? 0 : 1);
        } catch (...) {
            ::_exit(3);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exit status can be read only from a child that exited by itself, so a death by signal is
    // ruled out first.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 2) {
        GTEST_SKIP() << "no limit on threads could be set";
    }
    EXPECT_NE(WEXITSTATUS(status), 3) << "the refresh let the refusal escape";
    EXPECT_NE(WEXITSTATUS(status), 1) << "the table differs under the limit";
}

}  // namespace
