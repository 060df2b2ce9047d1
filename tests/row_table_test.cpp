/*
 * Pins down how CRowTable stores cells, inserts, sorts and removes rows, moves the focus and
 * counts its changes. The fixture supplies a table with a fixed header row, and tests about
 * notices attach a RecordingView. That view turns each call into a short text, so the order of
 * notices can be compared as a plain list.
 */
#include "project/row_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

/// Records what a view is told, one word an event.
class RecordingView : public CRowTableView {
public:
    void TableAboutToBeReset() override { events.push_back("about-to-reset"); }
    void TableReset() override { events.push_back("reset"); }
    void RowsAboutToBeInserted(int first, int last) override {
        events.push_back("about-to-insert " + Range(first, last));
    }
    void RowsInserted() override { events.push_back("inserted"); }
    void RowsAboutToBeRemoved(int first, int last) override {
        events.push_back("about-to-remove " + Range(first, last));
    }
    void RowsRemoved() override { events.push_back("removed"); }
    void CellChanged(int row, int column) override {
        events.push_back("cell " + Range(row, column));
    }
    void FocusCellChanged() override { events.push_back("focus"); }
    // Drawing and scroll bars share one entry: switching drawing on with a scroll bar reset gives
    // "redraw on reset", without it "redraw on".
    void RedrawSwitched(Drawing drawing, ScrollBars scrollBars) override {
        events.push_back(std::string("redraw ") + (drawing == Drawing::kOn ? "on" : "off") +
                         (scrollBars == ScrollBars::kReset ? " reset" : ""));
    }
    // The columns go to a list of their own, so the entry in events stays one fixed word whatever
    // is sized.
    void AutoSizeColumnsRequested(const std::vector<int>& columns) override {
        events.push_back("autosize");
        autoSized.push_back(columns);
    }
    void ExpandColumnsToFitRequested(const std::vector<int>& columns) override {
        events.push_back("expand");
        expanded.push_back(columns);
    }

    std::vector<std::string> events;
    /// The columns of each auto-size and expand-to-fit request, in order.
    std::vector<std::vector<int>> autoSized;
    std::vector<std::vector<int>> expanded;

private:
    // Serves for a span of rows, first and last, and in CellChanged for a row and its column:
    // "cell 1,2" is row 1, column 2.
    static std::string Range(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }
};

/// A table set up as the dialog sets up its grid: 8 columns, one header row.
class RowTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        table.SetColumnCount(8);
        table.SetRowCount(1);
        // Marks row 0 as the header, which sorting and DeleteNonFixedRows then leave in place.
        table.SetFixedRowCount(1);
        table.SetCellText(0, 0, "Type");
    }
    // Leaves out the header, so entry 0 of the result is table row 1.
    std::vector<std::string> Column(int column) const {
        std::vector<std::string> texts;
        for (int row = 1; row < table.RowCount(); ++row) {
            texts.push_back(table.CellText(row, column));
        }
        return texts;
    }
    CRowTable table;
};

TEST_F(RowTableTest, CellsOutsideTheTableReadEmptyAndCannotBeSet) {
    // With one row and eight columns, {1, 0} and {0, 8} lie just past the edge, and the negative
    // indexes just before it.
    const std::vector<std::pair<int, int>> outside = {{-1, 0}, {0, -1}, {1, 0}, {0, 8}, {99, 99}};
    for (const auto& [row, column] : outside) {
        EXPECT_EQ(table.CellText(row, column), "") << row << "," << column;
        EXPECT_FALSE(table.SetCellText(row, column, "x")) << row << "," << column;
        EXPECT_FALSE(table.SetCellTextFormat(row, column, kTextFormatCentre));
        EXPECT_EQ(table.CellTextFormat(row, column), 0u);
    }
    // A refused write must not make the table grow to fit the cell.
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_TRUE(table.SetCellText(0, 7, "HHC?"));
    EXPECT_EQ(table.CellText(0, 7), "HHC?");
}

TEST_F(RowTableTest, InsertRowAppendsAtMinusOneAndReturnsTheIndex) {
    EXPECT_EQ(table.InsertRow("Dialog"), 1);
    EXPECT_EQ(table.InsertRow("Page", -1), 2);
    // Inserting at 1 moves "Dialog" to row 2 and "Page" to row 3. The given text fills column 0,
    // and the remaining cells start out empty.
    EXPECT_EQ(table.InsertRow("Middle", 1), 1);
    EXPECT_EQ(table.RowCount(), 4);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"Middle", "Dialog", "Page"}));
    for (int column = 1; column < 8; ++column) {
        EXPECT_EQ(table.CellText(3, column), "");
    }
}

TEST_F(RowTableTest, DeleteNonFixedRowsKeepsTheHeader) {
    for (int i = 0; i < 5; ++i) {
        table.InsertRow("Dialog");
    }
    table.SetFocusCell({3, 1});
    table.DeleteNonFixedRows();
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.CellText(0, 0), "Type");
    // The focused row 3 is gone, so the focus is reset to a default CellId, the value that stands
    // for no focus.
    EXPECT_EQ(table.FocusCell(), CellId{});
    // With nothing but the header left, a second call changes nothing.
    table.DeleteNonFixedRows();
    EXPECT_EQ(table.RowCount(), 1);
}

TEST_F(RowTableTest, TextFormatIsPerCellAndLeavesTheTextAlone) {
    const int row = table.InsertRow("Page");
    table.SetCellText(row, 6, "Y");
    EXPECT_TRUE(table.SetCellTextFormat(row, 6, kTextFormatCentre));
    EXPECT_EQ(table.CellTextFormat(row, 6), kTextFormatCentre);
    // Column 7 of the same row keeps format 0: the format belongs to one cell, not to the row.
    EXPECT_EQ(table.CellTextFormat(row, 7), 0u);
    EXPECT_EQ(table.CellText(row, 6), "Y");
}

TEST_F(RowTableTest, FocusCellFollowsInsertsAndClearsOutsideTheTable) {
    EXPECT_EQ(table.FocusCell(), CellId{});
    table.InsertRow("a");
    table.InsertRow("b");
    table.SetFocusCell({2, 3});
    EXPECT_EQ(table.FocusCell(), (CellId{2, 3}));
    // The new row goes in above the focused one, so the focus moves from row 2 to 3 and stays on
    // the same content.
    table.InsertRow("c", 1);
    EXPECT_EQ(table.FocusCell(), (CellId{3, 3}));
    // A cell outside the table clears the focus; it does not leave the old one standing.
    table.SetFocusCell({9, 0});
    EXPECT_EQ(table.FocusCell(), CellId{});
}

TEST_F(RowTableTest, TheViewHearsOfEveryFocusChangeAndHeaderCellsTakeNone) {
    RecordingView view;
    table.AttachView(&view);
    table.InsertRow("a");
    table.InsertRow("b");
    // A header cell is refused. The focus was empty before and stays so, which is why this call
    // adds nothing to the five events counted below.
    table.SetFocusCell({0, 1});
    EXPECT_EQ(table.FocusCell(), CellId{});
    table.SetFocusCell({2, 1});
    table.InsertRow("c", 1);
    EXPECT_EQ(table.FocusCell(), (CellId{3, 1}));
    table.SortOnHeaderClick(0);
    EXPECT_EQ(table.FocusCell(), CellId{});
    table.SetFocusCell({1, 0});
    table.DeleteNonFixedRows();
    EXPECT_EQ(table.FocusCell(), CellId{});
    std::vector<std::string> focusEvents;
    for (const std::string& event : view.events) {
        if (event == "focus") {
            focusEvents.push_back(event);
        }
    }
    EXPECT_EQ(focusEvents.size(), 5u) << "set, shifted, sorted away, set, deleted away";
    table.AttachView(nullptr);
    // A change with no view attached has to work as well.
    table.InsertRow("d");
}

TEST_F(RowTableTest, HeaderClickSortsBytewiseThenReversesAndClearsTheFocus) {
    // Byte order puts capitals (A is 0x41, B is 0x42) before small letters (a is 0x61), and 0xE9
    // last. That holds only if bytes compare as unsigned; as signed values 0xE9 would be negative
    // and come first.
    for (const char* name : {"b.htm", "B.htm", "a.htm", "\xE9.htm", "A.htm"}) {
        table.SetCellText(table.InsertRow("Page"), 2, name);
    }
    table.SetFocusCell({2, 2});
    table.SortOnHeaderClick(2);
    EXPECT_EQ(Column(2),
              (std::vector<std::string>{"A.htm", "B.htm", "a.htm", "b.htm", "\xE9.htm"}));
    // Sorting moves the rows, so the focus is cleared and does not end up on another row's
    // content.
    EXPECT_EQ(table.FocusCell(), CellId{});
    EXPECT_EQ(table.CellText(0, 0), "Type");

    table.SortOnHeaderClick(2);
    EXPECT_EQ(Column(2),
              (std::vector<std::string>{"\xE9.htm", "b.htm", "a.htm", "B.htm", "A.htm"}));
    table.SortOnHeaderClick(0);  // another column starts ascending again
    table.SortOnHeaderClick(2);
    EXPECT_EQ(Column(2).front(), "A.htm");
}

TEST_F(RowTableTest, EqualKeysKeepTheirOrder) {
    for (const char* id : {"HIDD_B", "HIDD_A", "HIDD_C"}) {
        table.SetCellText(table.InsertRow("Dialog"), 1, id);
    }
    // All three rows hold "Dialog" in column 0, so every comparison is a tie and the sort has to
    // be stable to keep B, A, C.
    table.SortOnHeaderClick(0);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"HIDD_B", "HIDD_A", "HIDD_C"}));
}

TEST_F(RowTableTest, ViewIsToldBeforeAndAfterEachChange) {
    RecordingView view;
    table.AttachView(&view);
    // With drawing off, a new cell text does not trigger sizing by itself, so the list below holds
    // just the one "autosize" and "expand" asked for explicitly.
    table.SetRedraw(Drawing::kOff);
    const int row = table.InsertRow("Dialog");
    table.SetCellText(row, 1, "HIDD_A");
    table.SetCellText(row, 1, "HIDD_A");  // unchanged: nothing to repaint
    table.AutoSizeColumns();
    table.ExpandColumnsToFit();
    table.SetRedraw(Drawing::kOn, ScrollBars::kReset);
    table.DeleteNonFixedRows();
    EXPECT_EQ(view.events,
              (std::vector<std::string>{"redraw off", "about-to-insert 1,1", "inserted", "cell 1,1",
                                        "autosize", "expand", "redraw on reset",
                                        "about-to-remove 1,1", "removed"}));
    EXPECT_TRUE(table.IsRedrawAllowed());
}

TEST_F(RowTableTest, ColumnsTheUserSizedAreLeftOutOfTheSizingUntilForgotten) {
    RecordingView view;
    table.AttachView(&view);
    const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7};
    table.SetColumnSizedByHand(3);
    table.SetColumnSizedByHand(6);
    // The columns run from 0 to 7, so -1 and 8 are the nearest indexes outside; marking them is
    // ignored.
    for (const int outside : {-1, 8}) {
        table.SetColumnSizedByHand(outside);
        EXPECT_FALSE(table.IsColumnSizedByHand(outside));
    }
    EXPECT_TRUE(table.IsColumnSizedByHand(3));
    EXPECT_FALSE(table.IsColumnSizedByHand(2));
    table.AutoSizeColumns();
    table.ExpandColumnsToFit();

    table.ForgetHandSizedColumns();
    EXPECT_FALSE(table.IsColumnSizedByHand(3));
    table.AutoSizeColumns();
    table.ExpandColumnsToFit();

    // All eight columns less 3 and 6. Each list is expected once with the marks set and once, as
    // all columns, after they are forgotten.
    const std::vector<int> automatic = {0, 1, 2, 4, 5, 7};
    EXPECT_EQ(view.autoSized, (std::vector<std::vector<int>>{automatic, all}));
    EXPECT_EQ(view.expanded, (std::vector<std::vector<int>>{automatic, all}));

    // A column that goes and comes back is the table's to size again.
    table.SetColumnSizedByHand(7);
    table.SetColumnCount(7);
    table.SetColumnCount(8);
    EXPECT_FALSE(table.IsColumnSizedByHand(7));
    table.AttachView(nullptr);
}

TEST_F(RowTableTest, ANewTextHasTheColumnsSizedAtOnceWhileDrawingIsOn) {
    RecordingView view;
    table.AttachView(&view);
    const int row = table.InsertRow("Dialog");
    // Drops the notices of the insert, so the list starts with the first cell change.
    view.events.clear();
    table.SetColumnSizedByHand(3);
    table.SetCellText(row, 2, "ABOUTBOX.htm");
    table.SetCellText(row, 2, "ABOUTBOX.htm");  // unchanged: the widths stay as they are
    // A format is reported as a cell change but does not affect the widths, so no sizing follows.
    table.SetCellTextFormat(row, 6, kTextFormatCentre);
    // While drawing is off, whoever switched it off sizes the columns at the end.
    table.SetRedraw(Drawing::kOff);
    table.SetCellText(row, 3, "About");
    EXPECT_EQ(view.events, (std::vector<std::string>{"cell 1,2", "autosize", "expand", "cell 1,6",
                                                     "redraw off", "cell 1,3"}));
    // A single request, from the one new text set while drawing was on. Column 3 is missing
    // because it was marked as sized by hand.
    EXPECT_EQ(view.autoSized, (std::vector<std::vector<int>>{{0, 1, 2, 4, 5, 6, 7}}));
    table.AttachView(nullptr);
}

TEST_F(RowTableTest, TheChangeCountMovesWithEveryChangeAndOnlyThen) {
    table.InsertRow("Dialog");
    table.InsertRow("Page");
    // Gives row 1 a known text and format, so that "the same text" and "the same format" have
    // something to equal.
    table.SetCellText(1, 2, "a.htm");
    table.SetCellTextFormat(1, 6, kTextFormatCentre);
    struct Case {
        const char* what;
        std::function<void(CRowTable&)> act;
        bool changes;
    };
    // The cases run in this order on one table and build on each other: "no rows left to remove"
    // needs the removal before it, and that one finds rows because the count was set to 5. Setting
    // the column count to the 8 it already has, or sorting by a column outside the table, still
    // counts as a change, so a moved count does not prove that a cell differs.
    const std::vector<Case> cases = {
        {"the same text", [](CRowTable& t) { t.SetCellText(1, 2, "a.htm"); }, false},
        {"another text", [](CRowTable& t) { t.SetCellText(1, 2, "b.htm"); }, true},
        {"a cell outside", [](CRowTable& t) { t.SetCellText(9, 2, "x"); }, false},
        {"the same format", [](CRowTable& t) { t.SetCellTextFormat(1, 6, kTextFormatCentre); },
         false},
        {"another format", [](CRowTable& t) { t.SetCellTextFormat(1, 6, 0); }, true},
        {"a row inserted", [](CRowTable& t) { t.InsertRow("Page", 1); }, true},
        {"a sort", [](CRowTable& t) { t.SortRows(0, SortOrder::kAscending); }, true},
        {"a sort by a column outside", [](CRowTable& t) { t.SortRows(99, SortOrder::kAscending); },
         true},
        {"the focus moved",
         [](CRowTable& t) {
             t.SetFocusCell({1, 1});
         },
         false},
        {"drawing switched", [](CRowTable& t) { t.SetRedraw(Drawing::kOff); }, false},
        {"the row count", [](CRowTable& t) { t.SetRowCount(5); }, true},
        {"the column count", [](CRowTable& t) { t.SetColumnCount(8); }, true},
        {"the rows removed", [](CRowTable& t) { t.DeleteNonFixedRows(); }, true},
        {"no rows left to remove", [](CRowTable& t) { t.DeleteNonFixedRows(); }, false},
    };
    for (const Case& c : cases) {
        // Just the difference is tested, not its size: one call may move the count by more than
        // one.
        const std::uint64_t before = table.ChangeCount();
        c.act(table);
        EXPECT_EQ(table.ChangeCount() != before, c.changes) << c.what;
    }
}

}  // namespace
