// The Windows window, created in the test process and driven by messages as a user drives it:
// keys are posted into the dialog's own message loop, so that they pass the dialog manager as
// typed keys do. The grid is read back through the list view's own messages.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "dialog/chosen_file.h"
#include "project/columns.h"
#include "resources/dialog_layouts.h"
#include "support/display_text.h"
#include "support/wide_text_win32.h"
#include "testkit/recording_user.h"
#include "testkit/temp_folder.h"
#include "tests/cli_process.h"
#include "tests/scoped_environment.h"
#include "tests/scoped_time_zone.h"
#include "win32ui/quillory_window.h"
#include "win32ui/tool_tips_win32.h"

namespace {

/// The text the list view shows in a cell, read with a buffer that grows until the text fits.
std::string ListCellText(HWND list, int item, int column) {
    std::wstring text(64, L'\0');
    for (;;) {
        LVITEMW cell{};
        cell.iSubItem = column;
        cell.pszText = text.data();
        cell.cchTextMax = static_cast<int>(text.size());
        const auto length = static_cast<std::size_t>(SendMessageW(
            list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&cell)));
        if (length + 1 < text.size()) {
            text.resize(length);
            return Utf8FromWide(text);
        }
        text.resize(text.size() * 2);
    }
}

std::string ListHeaderText(HWND list, int column) {
    std::wstring text(256, L'\0');
    LVCOLUMNW lvColumn{};
    lvColumn.mask = LVCF_TEXT;
    lvColumn.pszText = text.data();
    lvColumn.cchTextMax = static_cast<int>(text.size());
    if (SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
                     reinterpret_cast<LPARAM>(&lvColumn)) == 0) {
        return {};
    }
    return Utf8FromWide(text.c_str());
}

/// The grid as `quillory-cli rows` prints it: the header row, then each row, cells joined by
/// tabs.
std::string GridRows(HWND list) {
    std::string rows;
    const auto line = [&rows](auto cellText) {
        for (int column = 0; column < kColumnCount; ++column) {
            rows.append(column == 0 ? "" : "\t").append(cellText(column));
        }
        rows.push_back('\n');
    };
    line([list](int column) { return ListHeaderText(list, column); });
    const int items = ListView_GetItemCount(list);
    for (int item = 0; item < items; ++item) {
        line([list, item](int column) { return ListCellText(list, item, column); });
    }
    return rows;
}

/// The rows `quillory-cli rows` printed, each cell as the window shows the bytes of `codePage`.
std::string ShownRows(const std::string& printed, CodePage codePage) {
    std::string shown;
    std::size_t cellStart = 0;
    for (std::size_t i = 0; i < printed.size(); ++i) {
        if (printed[i] == '\t' || printed[i] == '\n') {
            shown.append(DisplayUtf8(printed.substr(cellStart, i - cellStart), codePage));
            shown.push_back(printed[i]);
            cellStart = i + 1;
        }
    }
    return shown;
}

/// A window of the tool in this process, with its profile in a folder of its own, in UTC so
/// that its dates read as the tool's run with the same environment.
class QuilloryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Wine makes no window without a display driver: such a run skips, and
        // tools/test-windows.sh runs the tests again on a virtual display, where they must run.
        if (!window.Create()) {
            if (std::getenv("QUILLORY_REQUIRE_WINDOW") != nullptr) {
                FAIL() << "no window could be made on this display";
            }
            GTEST_SKIP() << "no display: Wine makes no window";
        }
        ShowWindow(window.Window(), SW_SHOW);
        SetForegroundWindow(window.Window());
        window.ProcessPendingMessages();
    }

    HWND Control(int id) const { return window.Control(id); }

    /// Gives `id` the focus and types `text` into it, then presses Enter there.
    void TypeAndEnter(int id, const std::string& text) {
        SetFocus(Control(id));
        SetWindowTextW(Control(id), WideFromUtf8(text).c_str());
        PressKey(VK_RETURN);
    }

    /// A tick of the refresh timer, as the system sends it.
    void Tick() {
        SendMessageW(window.Window(), WM_TIMER, CQuilloryWindow::kRefreshTimerId, 0);
        window.ProcessPendingMessages();
    }

    /// Posts the key to the focused control, as the keyboard does, and has the dialog's loop
    /// take it.
    void PressKey(WPARAM key) {
        const HWND focus = GetFocus();
        PostMessageW(focus, WM_KEYDOWN, key, 1);
        PostMessageW(focus, WM_KEYUP, key, 1 | (3u << 30));
        window.ProcessPendingMessages();
    }

    CTempFolder profileFolder{"quillory-profile"};
    CScopedEnvironment appData{"APPDATA", profileFolder.Path()};
    CScopedTimeZone zone{"UTC"};
    CRecordingUser user;
    /// No tick comes by itself while a test runs: the test sends each.
    CQuilloryWindow window{user, 3600 * 1000};
};

TEST_F(QuilloryWindowTest, TypedProjectShowsTheRowsOfTheCommandLineTool) {
    CTempFolder project;
    CopySample(project);

    TypeAndEnter(kIdProjectPath, project.File("Sample.hhp"));

    // rows refreshes once after opening, as one tick of the window does.
    Tick();

    EXPECT_FALSE(window.HasEnded()) << "Enter in the project edit ended the tool";
    EXPECT_EQ(user.messages, std::vector<std::string>{});
    const CliRun cli = RunCli({"rows", project.File("Sample.hhp")});
    ASSERT_EQ(cli.exitStatus, 0) << cli.err;
    EXPECT_EQ(GridRows(Control(kIdGrid)),
              ShownRows(cli.out, window.Project().Rows().TextCodePage()));
}

TEST_F(QuilloryWindowTest, GridShowsOnlyTheHeaderBeforeAnyProject) {
    EXPECT_EQ(ListView_GetItemCount(Control(kIdGrid)), 0);
    std::string headers;
    for (const ColumnFacts& column : kColumns) {
        headers.append(headers.empty() ? "" : "\t").append(column.header);
    }
    EXPECT_EQ(GridRows(Control(kIdGrid)), headers + "\n");
}

TEST_F(QuilloryWindowTest, ProjectChooserOpensTheProjectAndStartsNextInItsFolder) {
    CTempFolder project;
    CopySample(project);
    std::vector<std::string> startFolders;
    std::vector<std::string> filters;
    window.SetFileChooser([&](const std::string& startFolder, const std::string& filter) {
        startFolders.push_back(startFolder);
        filters.push_back(filter);
        return std::optional(project.File("Sample.hhp"));
    });

    SendMessageW(Control(kIdBrowseProject), BM_CLICK, 0, 0);
    window.ProcessPendingMessages();
    SendMessageW(Control(kIdBrowseProject), BM_CLICK, 0, 0);
    window.ProcessPendingMessages();

    EXPECT_EQ(user.messages, std::vector<std::string>{});
    EXPECT_EQ(window.Project().Rows().CellText(1, kColumnDialogId), "HIDD_ABOUTBOX");
    EXPECT_EQ(ListView_GetItemCount(Control(kIdGrid)), window.Project().Rows().RowCount() - 1);
    ASSERT_EQ(startFolders.size(), 2u);
    EXPECT_EQ(startFolders[0], "");
    EXPECT_EQ(startFolders[1], ChosenFileOf(project.File("Sample.hhp")).folder);
    EXPECT_EQ(filters, (std::vector<std::string>(2, "HTML Help Projects (*.hhp)")));
}

TEST_F(QuilloryWindowTest, EnterInAnEditOrTheGridNeverEndsTheTool) {
    for (const int id : {kIdProjectPath, kIdStyleSheetPath, kIdGrid}) {
        SCOPED_TRACE(id);
        SetFocus(Control(id));
        PressKey(VK_RETURN);
        EXPECT_FALSE(window.HasEnded());
        EXPECT_EQ(GetFocus(), Control(id));
    }
}

TEST_F(QuilloryWindowTest, EnterOnQuitIsAClickThatEndsTheToolAsQuit) {
    SetFocus(Control(kIdOk));
    PressKey(VK_RETURN);
    EXPECT_TRUE(window.HasEnded());
    EXPECT_EQ(window.End(), DialogEnd::kQuit);
}

TEST_F(QuilloryWindowTest, CloseEndsTheToolAsCancel) {
    PostMessageW(window.Window(), WM_CLOSE, 0, 0);
    window.ProcessPendingMessages();
    EXPECT_TRUE(window.HasEnded());
    EXPECT_EQ(window.End(), DialogEnd::kCancel);
}

TEST_F(QuilloryWindowTest, DisabledButtonsTellWhyInTheirToolTipsUntilTheyCanAct) {
    struct Case {
        int id;
        const char* before;  ///< before any project is open
        const char* after;   ///< once the sample is open, no row highlighted
    };
    const Case cases[] = {
        {kIdExploreProject,
         "Explore Project folder in the file manager (open a help project first)",
         "Explore Project folder in the file manager"},
        {kIdHtmlEdit,
         "Edit or create the web page at the highlight position in the grid (open a help "
         "project first)",
         "Edit or create the web page at the highlight position in the grid (highlight a row of "
         "the grid first)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_FALSE(IsWindowEnabled(Control(c.id)));
        EXPECT_EQ(window.ToolTips().Text(c.id), c.before);
    }
    CTempFolder project;
    CopySample(project);
    TypeAndEnter(kIdProjectPath, project.File("Sample.hhp"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(window.ToolTips().Text(c.id), c.after);
    }
    EXPECT_TRUE(IsWindowEnabled(Control(kIdExploreProject)));
    EXPECT_EQ(window.ToolTips().Text(kIdBrowseProject),
              "Click to select HTML Help Project using the file chooser");
}

/// The control's rectangle on the dialog.
RECT PlaceOf(HWND dialog, HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

SIZE OuterSizeOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

TEST_F(QuilloryWindowTest, GridAndButtonsFollowTheWindowButNotBelowItsFirstSize) {
    const HWND dialog = window.Window();
    const SIZE first = OuterSizeOf(dialog);
    struct Moved {
        int id;
        int dLeft, dTop, dRight, dBottom;  ///< of a growth by 100 by 60 pixels
    };
    const Moved moved[] = {
        {kIdGrid, 0, 0, 100, 60},
        {kIdOk, 0, 60, 0, 60},
        {kIdHelp, 0, 60, 0, 60},
        {kIdExploreProject, 100, 60, 100, 60},
        {kIdAddToContents, 100, 60, 100, 60},
        {kIdProjectPath, 0, 0, 0, 0},
    };
    std::vector<RECT> before;
    for (const Moved& m : moved) {
        before.push_back(PlaceOf(dialog, Control(m.id)));
    }

    SetWindowPos(dialog, nullptr, 0, 0, first.cx + 100, first.cy + 60, SWP_NOMOVE | SWP_NOZORDER);
    window.ProcessPendingMessages();

    for (std::size_t i = 0; i < std::size(moved); ++i) {
        SCOPED_TRACE(moved[i].id);
        const RECT after = PlaceOf(dialog, Control(moved[i].id));
        EXPECT_EQ(after.left - before[i].left, moved[i].dLeft);
        EXPECT_EQ(after.top - before[i].top, moved[i].dTop);
        EXPECT_EQ(after.right - before[i].right, moved[i].dRight);
        EXPECT_EQ(after.bottom - before[i].bottom, moved[i].dBottom);
    }
    SetWindowPos(dialog, nullptr, 0, 0, first.cx / 2, first.cy / 2, SWP_NOMOVE | SWP_NOZORDER);
    window.ProcessPendingMessages();
    EXPECT_EQ(OuterSizeOf(dialog).cx, first.cx);
    EXPECT_EQ(OuterSizeOf(dialog).cy, first.cy);
}

TEST_F(QuilloryWindowTest, SizeAtQuitIsTheSizeOfTheNextStart) {
    const SIZE first = OuterSizeOf(window.Window());
    SetWindowPos(window.Window(), nullptr, 0, 0, first.cx + 80, first.cy + 40,
                 SWP_NOMOVE | SWP_NOZORDER);
    window.ProcessPendingMessages();
    SendMessageW(Control(kIdOk), BM_CLICK, 0, 0);
    ASSERT_TRUE(window.HasEnded());

    CQuilloryWindow next(user, 3600 * 1000);
    ASSERT_TRUE(next.Create());

    EXPECT_EQ(OuterSizeOf(next.Window()).cx, first.cx + 80);
    EXPECT_EQ(OuterSizeOf(next.Window()).cy, first.cy + 40);
}

TEST_F(QuilloryWindowTest, F1ShowsHelpAndCtrlQQuitsFromAnyControl) {
    int helpShown = 0;
    window.SetHelpShower([&helpShown] { ++helpShown; });
    SetFocus(Control(kIdStyleSheetPath));
    PressKey(VK_F1);
    EXPECT_EQ(helpShown, 1);
    EXPECT_FALSE(window.HasEnded());

    // The key state that GetKeyState reads, as a held Ctrl leaves it.
    BYTE keys[256] = {};
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    PressKey('Q');
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);

    EXPECT_TRUE(window.HasEnded());
    EXPECT_EQ(window.End(), DialogEnd::kQuit);
}

/// Tells the dialog of a click on the header of `column`, as the list view does.
void ClickHeader(HWND dialog, HWND list, int column) {
    NMLISTVIEW click{};
    click.hdr.hwndFrom = list;
    click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
    click.hdr.code = LVN_COLUMNCLICK;
    click.iItem = -1;
    click.iSubItem = column;
    SendMessageW(dialog, WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
}

/// The sort arrow the header shows on `column`: 1 up, -1 down, 0 none.
int SortArrow(HWND list, int column) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(ListView_GetHeader(list), HDM_GETITEMW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&item));
    return (item.fmt & HDF_SORTUP) != 0 ? 1 : (item.fmt & HDF_SORTDOWN) != 0 ? -1 : 0;
}

TEST_F(QuilloryWindowTest, HeaderClickSortsAndTheSameColumnAgainReverses) {
    CTempFolder project;
    CopySample(project);
    TypeAndEnter(kIdProjectPath, project.File("Sample.hhp"));
    const HWND list = Control(kIdGrid);
    const int last = ListView_GetItemCount(list) - 1;
    ASSERT_GT(last, 0);

    ClickHeader(window.Window(), list, kColumnFileName);
    window.ProcessPendingMessages();
    const std::string firstAscending = ListCellText(list, 0, kColumnFileName);
    const std::string lastAscending = ListCellText(list, last, kColumnFileName);
    EXPECT_EQ(SortArrow(list, kColumnFileName), 1);
    EXPECT_EQ(SortArrow(list, kColumnType), 0);

    ClickHeader(window.Window(), list, kColumnFileName);
    window.ProcessPendingMessages();

    EXPECT_LT(firstAscending, lastAscending);
    EXPECT_EQ(ListCellText(list, 0, kColumnFileName), lastAscending);
    EXPECT_EQ(ListCellText(list, last, kColumnFileName), firstAscending);
    EXPECT_EQ(SortArrow(list, kColumnFileName), -1);
}

TEST_F(QuilloryWindowTest, TwentyThousandRowsAreShownWithoutAnItemOfTheirOwn) {
    CRowTable& rows = window.Project().Rows();
    rows.SetRedraw(Drawing::kOff);
    for (int i = 0; i < 20000; ++i) {
        const int row = rows.InsertRow("Dialog");
        rows.SetCellText(row, kColumnDialogId, "HIDD_DIALOG_" + std::to_string(i));
    }
    rows.SetRedraw(Drawing::kOn);
    window.ProcessPendingMessages();
    const HWND list = Control(kIdGrid);

    // Owner data: the list keeps a count, and asks the table for each text it shows.
    EXPECT_NE(GetWindowLongW(list, GWL_STYLE) & LVS_OWNERDATA, 0);
    EXPECT_EQ(ListView_GetItemCount(list), 20000);
    EXPECT_EQ(ListCellText(list, 19999, kColumnDialogId), "HIDD_DIALOG_19999");
    ASSERT_TRUE(rows.SetCellText(rows.RowCount() - 1, kColumnDialogId, "HIDD_RENAMED"));
    EXPECT_EQ(ListCellText(list, 19999, kColumnDialogId), "HIDD_RENAMED");
}

TEST_F(QuilloryWindowTest, TabGoesThroughTheControlsThatCanActInTemplateOrder) {
    // Before any project the four commands cannot act, and Tab passes them by.
    const int expected[] = {kIdBrowseProject,  kIdProjectPath,  kIdBrowseStyleSheet,
                            kIdStyleSheetPath, kIdGrid,         kIdOk,
                            kIdHelp,           kIdBrowseProject};
    SetFocus(Control(kIdBrowseProject));
    std::vector<int> visited = {GetDlgCtrlID(GetFocus())};
    for (std::size_t i = 1; i < std::size(expected); ++i) {
        PressKey(VK_TAB);
        visited.push_back(GetDlgCtrlID(GetFocus()));
    }
    EXPECT_EQ(visited, std::vector<int>(std::begin(expected), std::end(expected)));
    EXPECT_FALSE(window.HasEnded());
}

TEST_F(QuilloryWindowTest, EachEditComesJustAfterItsLabelInTheWindowOrder) {
    const struct {
        int id;
        std::string label;
    } cases[] = {
        {kIdProjectPath, "Help &Project (*.hhp):"},
        {kIdStyleSheetPath, "Help &Style Sheet:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const HWND before = GetWindow(Control(c.id), GW_HWNDPREV);
        ASSERT_NE(before, nullptr);
        std::wstring text(64, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(before, text.data(), static_cast<int>(text.size()))));
        EXPECT_EQ(Utf8FromWide(text), c.label);
    }
}

TEST_F(QuilloryWindowTest, AltWithALabelsLetterGoesToTheEditItNames) {
    const struct {
        wchar_t letter;
        int id;
    } cases[] = {{L'p', kIdProjectPath}, {L's', kIdStyleSheetPath}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.letter));
        SetFocus(Control(kIdGrid));
        // What TranslateMessage makes of Alt and the letter, the context bit telling of Alt.
        PostMessageW(GetFocus(), WM_SYSCHAR, c.letter, 1 | (1 << 29));
        window.ProcessPendingMessages();
        EXPECT_EQ(GetFocus(), Control(c.id));
    }
}

}  // namespace
