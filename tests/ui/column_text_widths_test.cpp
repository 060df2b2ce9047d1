/*
 * Checks that CColumnTextWidths, which is told of changes one by one, gives the same widest width
 * as a plain scan of the texts. MeasuredTable holds the texts, passes each change on to the widths
 * it keeps, and counts how often a text is measured. A change is recorded when told and measured
 * at the next Widest call, so the tests zero the counter, change cells, call Widest, and then read
 * the counter. Calls must follow the change to the cells, because the measuring callback reads
 * them.
 */
#include "ui/column_text_widths.h"

#include <QtTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

/// A table of texts whose width is their length, with a count of the cells measured, beside
/// the widths it keeps; every change goes to both, as the table's notifications would.
class MeasuredTable {
public:
    // The callback holds `this`, so it measures the cells of this very object; the steps below
    // therefore take the table by reference. Reset is called in the body, when `cells` and
    // `measured` are already set up, so measuring at that point would find both ready.
    MeasuredTable(int rows, int columns)
        : cells(static_cast<std::size_t>(rows), std::vector<std::string>(columns)),
          widths([this](int row, int column) {
              ++measured;
              return static_cast<int>(Cell(row, column).size());
          }) {
        widths.Reset(rows, columns);
    }

    std::string& Cell(int row, int column) {
        return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    void Set(int row, int column, const std::string& text) {
        Cell(row, column) = text;
        widths.CellChanged(row, column);
    }
    void Insert(int first, int count) {
        // New rows copy the column count of the first row. A table without rows has none to copy,
        // so rows put into it come without cells; the step that removes every row is the last of
        // its list.
        const auto columns = cells.empty() ? std::size_t{0} : cells.front().size();
        cells.insert(cells.begin() + first, static_cast<std::size_t>(count),
                     std::vector<std::string>(columns));
        widths.RowsInserted(first, count);
    }
    void Remove(int first, int last) {
        // `last` is included while erase stops before its end, hence the + 1: Remove(3, 3) takes
        // out one row. Both rows must exist here, so the out-of-range test calls the widths
        // directly.
        cells.erase(cells.begin() + first, cells.begin() + last + 1);
        widths.RowsRemoved(first, last);
    }
    /// The widest text of the column, found by looking at every cell.
    int TrueWidest(int column) {
        int widest = 0;
        for (std::size_t row = 0; row < cells.size(); ++row) {
            widest = std::max(widest, static_cast<int>(Cell(static_cast<int>(row), column).size()));
        }
        return widest;
    }

    std::vector<std::vector<std::string>> cells;
    CColumnTextWidths widths;
    int measured = 0;
};

}  // namespace

class ColumnTextWidthsTest : public QObject {
    Q_OBJECT

private slots:
    void followsEveryKindOfChange();
    void measuresOnlyWhatChanged();
    void aResetMeasuresEverythingAgain();
    void cellsOutsideTheTableAreIgnored();
};

void ColumnTextWidthsTest::followsEveryKindOfChange() {
    MeasuredTable table(4, 2);
    table.Set(0, 0, "abc");
    table.Set(1, 0, "abcdef");
    table.Set(2, 0, "abcdef");
    table.Set(3, 1, "xy");
    QCOMPARE(table.widths.Widest(0), 6);
    QCOMPARE(table.widths.Widest(1), 2);

    struct Step {
        const char* what;
        std::function<void(MeasuredTable&)> change;
    };
    // The steps build on each other. The ten-letter text set in row 1 moves to row 3 when two rows
    // go in front, so Remove(3, 3) hits the widest row and column 0 falls from 10 to 3. Later the
    // sixteen-letter text in row 2 is still unmeasured when rows 0 and 1 go, so the pending change
    // has to move to row 0 with its cell.
    const std::vector<Step> steps = {
        {"one of two widest cells narrows", [](MeasuredTable& t) { t.Set(1, 0, "a"); }},
        {"the last widest cell narrows", [](MeasuredTable& t) { t.Set(2, 0, "ab"); }},
        {"a cell widens", [](MeasuredTable& t) { t.Set(1, 0, "abcdefghij"); }},
        {"rows are inserted in front", [](MeasuredTable& t) { t.Insert(0, 2); }},
        {"an inserted cell is filled", [](MeasuredTable& t) { t.Set(0, 1, "wxyz"); }},
        {"the widest row goes", [](MeasuredTable& t) { t.Remove(3, 3); }},
        {"rows are appended and filled",
         [](MeasuredTable& t) {
             t.Insert(static_cast<int>(t.cells.size()), 3);
             t.Set(static_cast<int>(t.cells.size()) - 1, 0, "abcdefg");
         }},
        {"a cell changes twice before the look",
         [](MeasuredTable& t) {
             t.Set(1, 1, "long long text");
             t.Set(1, 1, "");
         }},
        {"rows around a changed cell go",
         [](MeasuredTable& t) {
             t.Set(2, 0, "abcdefghijklmnop");
             t.Remove(0, 1);
         }},
        {"every row goes",
         [](MeasuredTable& t) { t.Remove(0, static_cast<int>(t.cells.size()) - 1); }},
    };
    for (const Step& step : steps) {
        step.change(table);
        for (int column = 0; column < 2; ++column) {
            QVERIFY2(table.widths.Widest(column) == table.TrueWidest(column),
                     qPrintable(QString("%1, column %2: %3 instead of %4")
                                    .arg(step.what)
                                    .arg(column)
                                    .arg(table.widths.Widest(column))
                                    .arg(table.TrueWidest(column))));
        }
        QCOMPARE(table.widths.RowCount(), static_cast<int>(table.cells.size()));
    }
}

void ColumnTextWidthsTest::measuresOnlyWhatChanged() {
    MeasuredTable table(1000, 3);
    // The first look at a column measures its cells, so all three are looked at before the counter
    // is zeroed; what is counted from here on comes from changes alone.
    table.widths.Widest(0);
    table.widths.Widest(1);
    table.widths.Widest(2);
    table.measured = 0;

    for (int look = 0; look < 5; ++look) {
        QCOMPARE(table.widths.Widest(1), 0);
    }
    QCOMPARE(table.measured, 0);

    table.Set(10, 1, "abc");
    table.Set(10, 1, "abcd");
    table.Set(20, 1, "ab");
    QCOMPARE(table.widths.Widest(1), 4);
    // Three changes touch two cells: row 10 changed twice before the look and is measured once,
    // with its last text.
    QCOMPARE(table.measured, 2);

    // Appended rows are measured once each; the rest stays measured.
    table.measured = 0;
    table.Insert(1000, 10);
    QCOMPARE(table.widths.Widest(1), 4);
    // Ten new rows have thirty cells, but only column 1 is looked at, so ten measurements are due
    // and the other two columns stay unmeasured.
    QCOMPARE(table.measured, 10);

    // A narrower widest cell, or a removal, looks at the kept widths, not at the texts.
    table.measured = 0;
    table.Set(10, 1, "a");
    QCOMPARE(table.widths.Widest(1), 2);
    table.Remove(20, 20);
    QCOMPARE(table.widths.Widest(1), 1);
    QCOMPARE(table.measured, 1);
}

void ColumnTextWidthsTest::aResetMeasuresEverythingAgain() {
    MeasuredTable table(50, 2);
    table.Set(5, 0, "abcde");
    QCOMPARE(table.widths.Widest(0), 5);

    // Writing through Cell tells the widths nothing; without Invalidate they would go on giving 5.
    // The 50 measurements below are column 0 alone.
    table.Cell(5, 0) = "ab";  // as a sort or a font change leaves every cell to measure again
    table.measured = 0;
    table.widths.Invalidate();
    QCOMPARE(table.widths.Widest(0), 2);
    QCOMPARE(table.measured, 50);

    table.cells.resize(3, std::vector<std::string>(2));
    table.Cell(1, 0) = "xy";
    table.widths.Reset(3, 2);
    QCOMPARE(table.widths.RowCount(), 3);
    QCOMPARE(table.widths.Widest(0), 2);
}

void ColumnTextWidthsTest::cellsOutsideTheTableAreIgnored() {
    MeasuredTable table(2, 2);
    // Row 2 and column 2 are one past the end of a 2 by 2 table, the nearest indexes that must be
    // ignored. Widest gives 0 for a column that does not exist, and a removal beyond the rows
    // leaves the count at 2.
    table.widths.CellChanged(-1, 0);
    table.widths.CellChanged(2, 0);
    table.widths.CellChanged(0, 2);
    table.widths.RowsRemoved(5, 9);
    QCOMPARE(table.widths.Widest(-1), 0);
    QCOMPARE(table.widths.Widest(2), 0);
    QCOMPARE(table.widths.Widest(0), 0);
    QCOMPARE(table.widths.RowCount(), 2);
}

// No application object is made: the class is tested with string lengths, without fonts or
// widgets.
QTEST_APPLESS_MAIN(ColumnTextWidthsTest)
#include "column_text_widths_test.moc"
