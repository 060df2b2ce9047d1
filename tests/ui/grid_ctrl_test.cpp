/*
 * Drives a CGridCtrl over a real CRowTable and checks that what the grid shows, selects, sizes and
 * reports agrees with the table. Each test builds its own Grid fixture, changes the table or sends
 * mouse and key events, then compares both sides. Table row 0 holds the column headers, so table
 * row r is model row r - 1; the fixture's helpers take table rows, while Qt's selection and model
 * calls give model rows. The fixture's painting delegate and model tester add checks of their own
 * behind the scenes. Tests that depend on painting or on laid-out cells first wait until the
 * window is exposed.
 */
#include "ui/grid_ctrl.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "project/columns.h"
#include "project/row_table.h"
#include "support/display_text.h"
#include "tests/ui/grid_fixture.h"

namespace {

// Expected texts are spelled as UTF-8 byte escapes, so they do not depend on the encoding the
// compiler assumes for this source.
QString FromBytes(const char* bytes) {
    return QString::fromUtf8(bytes);
}

/// A double click as the window system delivers one: press, release, double click, release.
void DoubleClick(QWidget* widget, QPoint at) {
    // The events go straight to the given widget, so callers pass the grid's viewport and a point
    // in the viewport's coordinates, as CellCentre returns it.
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

}  // namespace

// QCOMPARE finds this overload through its argument's type, which is why it stands outside the
// unnamed namespace. A mismatch then prints cells such as {4, 2} instead of no values. The
// returned buffer comes from QTest::toString, and Qt Test frees it.
char* toString(const CellId& cell) {
    return QTest::toString(QString("{%1, %2}").arg(cell.row).arg(cell.column));
}

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test itself: it fills the table of rows with which the slot of the same name is run,
// once per row. No state passes from one test to the next, since each makes a fresh grid and
// table.
class GridCtrlTest : public QObject {
    Q_OBJECT

private slots:
    void headerTextsComeFromRowZero();
    void rowsFollowTheTable_data();
    void rowsFollowTheTable();
    void drawingOffPaintsNothingAndAnnouncesChangesOnce();
    void cellTextsAreDecodedForDisplay_data();
    void cellTextsAreDecodedForDisplay();
    void flagCellsAreCentred();
    void cellsCannotBeEdited();
    void headerClickSortsByteWiseAndClearsSelection();
    void headerClickInListModeSelectsNothing();
    void clicksAndKeysSetTheFocusCell();
    void tableFocusChangesMoveTheView();
    void doubleClickReportsWithTheFocusOnThatRow();
    void autoSizeGivesEachColumnItsWidestText();
    void expandFillsTheViewport();
    void anExpansionAskedBeforeTheGridIsShownFillsItOnceShown();
    void aColumnTheUserResizesKeepsItsWidth();
    void aNewTextWidensItsColumnAtOnce();
    void enterIsReportedOnlyWithACurrentCell();
    void theGridShowsAFocusMarkWithoutACurrentCell();
    void screenReadersHearTheRowAndColumnHeaders();
};

void GridCtrlTest::headerTextsComeFromRowZero() {
    Grid g;
    QVERIFY(!g.grid->verticalHeader()->isVisible());
    // The fixture's table already has one row, the header, which the model leaves out of its rows.
    QCOMPARE(g.grid->model()->rowCount(), 0);
    for (int column = 0; column < kColumnCount; ++column) {
        const std::string_view header = ColumnHeader(column);
        QCOMPARE(g.grid->model()->headerData(column, Qt::Horizontal).toString(),
                 QString::fromUtf8(header.data(), static_cast<qsizetype>(header.size())));
    }
    // Rows carry no header text of their own, so the model gives an invalid value, not a row
    // number.
    QVERIFY(!g.grid->model()->headerData(0, Qt::Vertical).isValid());

    // A change to table row 0 has to arrive as a header change, since no model index stands for
    // that row.
    QSignalSpy headerChanges(g.grid->model(), &QAbstractItemModel::headerDataChanged);
    g.table.SetCellText(0, 3, "Title");
    QCOMPARE(headerChanges.count(), 1);
    // Argument 1 of headerDataChanged is the first changed section, here column 3; argument 0 is
    // the orientation.
    QCOMPARE(headerChanges.front().at(1).toInt(), 3);
    QCOMPARE(g.grid->model()->headerData(3, Qt::Horizontal).toString(), QString("Title"));
    QCOMPARE(g.grid->model()->rowCount(), 0);
}

// The same steps run in both drawing modes, because the model has to match the table even while
// nothing is painted.
void GridCtrlTest::rowsFollowTheTable_data() {
    QTest::addColumn<bool>("drawing");
    QTest::newRow("drawing on") << true;
    QTest::newRow("drawing off") << false;
}

// Applies a chain of table changes to one grid and compares model and table after each. The
// fixture's QAbstractItemModelTester watches the same changes and fails the test if the model's
// signals and its row counts disagree.
void GridCtrlTest::rowsFollowTheTable() {
    QFETCH(bool, drawing);
    Grid g;
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
    g.table.SetRedraw(drawing ? Drawing::kOn : Drawing::kOff);

    struct Step {
        const char* what;
        std::function<void(Grid&)> change;
    };
    // The steps depend on their order, as each starts from the table the last one left. The 30
    // rows plus the header make 31 table rows, and the two insertions 33, so row 7 exists when its
    // cell is changed. Inserting at 0 pushes the old header to table row 1, where ShowsTable
    // expects it as the first model row. Removing everything takes the header too, and the model
    // must then report 0 rows, not -1.
    const std::vector<Step> steps = {
        {"rows appended",
         [](Grid& g) {
             for (int i = 0; i < 30; ++i) {
                 g.Add({"Dialog", "HIDD_" + std::to_string(i), std::to_string(i) + ".htm"});
             }
         }},
        {"a row inserted in the middle", [](Grid& g) { g.table.InsertRow("Page", 5); }},
        {"a row inserted right below the header", [](Grid& g) { g.table.InsertRow("Page", 1); }},
        {"cells changed", [](Grid& g) { g.table.SetCellText(7, kColumnPageTitle, "Changed"); }},
        {"the rows deleted", [](Grid& g) { g.table.DeleteNonFixedRows(); }},
        {"rows appended again",
         [](Grid& g) {
             g.Add({"Page", "", "x.htm"});
         }},
        {"the row count set", [](Grid& g) { g.table.SetRowCount(12); }},
        {"sorted", [](Grid& g) { g.table.SortRows(kColumnType, SortOrder::kDescending); }},
        {"the row count cut", [](Grid& g) { g.table.SetRowCount(3); }},
        {"a row put before the header", [](Grid& g) { g.table.InsertRow("New header", 0); }},
        {"everything removed", [](Grid& g) { g.table.SetRowCount(0); }},
    };
    for (const Step& step : steps) {
        step.change(g);
        // Checked twice: right after the change, before any event runs, so the model may not put
        // off its update; and again after Settle, so layout and painting may not disturb it.
        QVERIFY2(g.ShowsTable(), step.what);
        g.Settle();
        QVERIFY2(g.ShowsTable(), step.what);
        // Settle paints even while drawing is off, and the delegate notes each cell painted beyond
        // the model or with a text the table no longer holds.
        QVERIFY2(g.delegate.faults.isEmpty(),
                 qPrintable(step.what + (": " + g.delegate.faults.join("; "))));
    }
    // Switching drawing back on over the emptied table, with the scroll bars reset, must not paint
    // cells of rows that are gone.
    g.table.SetRedraw(Drawing::kOn, ScrollBars::kReset);
    g.Settle();
    QVERIFY(g.delegate.faults.isEmpty());
}

void GridCtrlTest::drawingOffPaintsNothingAndAnnouncesChangesOnce() {
    Grid g;
    for (int i = 0; i < 10; ++i) {
        g.Add({"Dialog", "HIDD_" + std::to_string(i)});
    }
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
    // Lets the paints still due from showing the window happen now, so that they are not counted
    // below.
    g.Settle();
    QSignalSpy changes(g.grid->model(), &QAbstractItemModel::dataChanged);

    g.table.SetRedraw(Drawing::kOff);
    QVERIFY(!g.grid->updatesEnabled());
    // Reset only after drawing is off; from here on, any painted cell counts against the grid.
    g.delegate.painted = 0;
    g.table.SetCellText(3, kColumnPageTitle, "Third");
    g.table.SetCellText(8, kColumnDate, "Eighth");
    g.table.InsertRow("Page", 2);  // the changed cells move down a row
    // Row 11 is the last one: the header, ten added rows and the inserted one make table rows 0 to
    // 11.
    g.table.SetCellText(11, kColumnInContents, "Y");
    QCoreApplication::processEvents();
    QCOMPARE(g.delegate.painted, 0);
    QCOMPARE(changes.count(), 0);

    g.table.SetRedraw(Drawing::kOn);
    QVERIFY(g.grid->updatesEnabled());
    // The three held-back changes come out as one range that spans them all. Table rows 4, 9 and
    // 11 are model rows 3, 8 and 10, hence the bounds 3 and 10 below. A wider range would pass
    // too, as the bounds are inequalities.
    QCOMPARE(changes.count(), 1);
    const auto topLeft = changes.front().at(0).value<QModelIndex>();
    const auto bottomRight = changes.front().at(1).value<QModelIndex>();
    QVERIFY(topLeft.row() <= 3 && bottomRight.row() >= 10);  // table rows 4, 9 and 11
    QVERIFY(topLeft.column() <= kColumnPageTitle && bottomRight.column() >= kColumnInContents);
    QCoreApplication::processEvents();
    QVERIFY(g.delegate.painted > 0);
    // The text was set in table row 3 before the insertion at row 2, so it is now found in row 4.
    QCOMPARE(g.Shown(4, kColumnPageTitle), QString("Third"));

    // Changes whose rows are gone, or that a reset covers, are not announced at all.
    changes.clear();
    g.table.SetRedraw(Drawing::kOff);
    g.table.SetCellText(5, kColumnPageTitle, "Gone");
    g.table.DeleteNonFixedRows();
    g.table.SetRedraw(Drawing::kOn);
    // A second round with drawing off: here the changed row still exists, but the sort that
    // follows makes a separate announcement of its cell needless.
    g.table.SetRedraw(Drawing::kOff);
    g.Add({"Page"});
    g.table.SetCellText(1, kColumnTime, "12:00");
    g.table.SortRows(kColumnTime, SortOrder::kAscending);
    g.table.SetRedraw(Drawing::kOn);
    QCOMPARE(changes.count(), 0);

    // With drawing on, each change is announced as it happens.
    g.table.SetCellText(1, kColumnDate, "Today");
    QCOMPARE(changes.count(), 1);
}

// Each row gives the stored bytes, the project's code page and the text to show. Without a code
// page, bytes that are valid UTF-8 read as UTF-8 and others as Windows-1252; with one, the code
// page decides.
void GridCtrlTest::cellTextsAreDecodedForDisplay_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<unsigned>("codePage");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QByteArray("About.htm") << kNoCodePage << QString("About.htm");
    QTest::newRow("UTF-8") << QByteArray("Caf\xc3\xa9") << kNoCodePage << FromBytes("Caf\xc3\xa9");
    // A lone 0xE9 is not valid UTF-8, so it falls back to Windows-1252, where it is e-acute. The
    // expected text is the same letter in UTF-8, C3 A9.
    QTest::newRow("Windows-1252 letter")
        << QByteArray("Caf\xe9") << kNoCodePage << FromBytes("Caf\xc3\xa9");
    // Bytes 0x80, 0x93 and 0x94 are control characters in Latin-1 but a euro sign and curly quotes
    // in Windows-1252, so this row tells the two encodings apart.
    QTest::newRow("Windows-1252 euro and quotes")
        << QByteArray("\x80 \x93quoted\x94") << kNoCodePage
        << FromBytes("\xe2\x82\xac \xe2\x80\x9cquoted\xe2\x80\x9d");
    QTest::newRow("GBK of a Chinese project")
        << QByteArray("\xb8\xc5\xca\xf6") << 936u << FromBytes("\xe6\xa6\x82\xe8\xbf\xb0");
    // The bytes C3 A9 would be e-acute in UTF-8, but under code page 936 they are one Chinese
    // character. The project's code page must win over the UTF-8 check.
    QTest::newRow("GBK that is valid UTF-8 too")
        << QByteArray("\xc3\xa9") << 936u << FromBytes("\xe8\x8c\x85");
    QTest::newRow("Cyrillic of a Russian project")
        << QByteArray("\xcc\xe5\xed\xfe") << 1251u << FromBytes("\xd0\x9c\xd0\xb5\xd0\xbd\xd1\x8e");
}

void GridCtrlTest::cellTextsAreDecodedForDisplay() {
    QFETCH(QByteArray, bytes);
    QFETCH(unsigned, codePage);
    QFETCH(QString, shown);
    Grid g;
    // The texts go in before the code page is set, so the grid has to decode by the current code
    // page and not by the one in force when the text arrived.
    const int row = g.Add({"Page", "", "Page.htm", bytes.toStdString()});
    g.table.SetCellText(0, kColumnPageTitle, bytes.toStdString());
    g.table.SetTextCodePage(codePage);
    QCOMPARE(g.Shown(row, kColumnPageTitle), shown);
    QCOMPARE(g.grid->model()->headerData(kColumnPageTitle, Qt::Horizontal).toString(), shown);
    // Decoding is for display only: the table must keep the original bytes.
    QCOMPARE(g.table.CellText(row, kColumnPageTitle), bytes.toStdString());

    // A file name the file system gave in UTF-8 reads as it is, whatever the project's code
    // page; one of other bytes as the project's texts do.
    g.table.SetCellText(row, kColumnFileName, "\xc3\xa9.htm");
    QCOMPARE(g.Shown(row, kColumnFileName), FromBytes("\xc3\xa9.htm"));
    g.table.SetCellText(row, kColumnFileName, bytes.toStdString());
    // Bytes that are valid UTF-8 are left out here, because a file name shows them as UTF-8 even
    // under a code page. For C3 A9 with 936 that gives e-acute, while "shown" holds the Chinese
    // character of the title column.
    if (!IsValidUtf8(bytes.toStdString())) {
        QCOMPARE(g.Shown(row, kColumnFileName), shown);
    }
}

void GridCtrlTest::flagCellsAreCentred() {
    Grid g;
    const int row = g.Add({"Page", "", "a.htm", "A", "", "", "Y", "Y"});
    g.table.SetCellTextFormat(row, kColumnInProject, kTextFormatCentre);
    g.table.SetCellTextFormat(row, kColumnInContents, kTextFormatCentre);
    for (int column = 0; column < kColumnCount; ++column) {
        // The role packs both directions into one number, so the horizontal and vertical parts are
        // masked out and compared separately. Only the two cells given the centre format may
        // differ from left.
        const auto alignment =
            Qt::Alignment(g.Index(row, column).data(Qt::TextAlignmentRole).toInt());
        const bool centred = column == kColumnInProject || column == kColumnInContents;
        QCOMPARE(alignment & Qt::AlignHorizontal_Mask, centred ? Qt::AlignHCenter : Qt::AlignLeft);
        QCOMPARE(alignment & Qt::AlignVertical_Mask, Qt::AlignVCenter);
    }
}

void GridCtrlTest::cellsCannotBeEdited() {
    Grid g;
    const int row = g.Add({"Page", "", "a.htm"});
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
    const QModelIndex cell = g.Index(row, kColumnFileName);
    QVERIFY(!(cell.flags() & Qt::ItemIsEditable));

    // Qt prints this warning when a view refuses to edit. Qt Test also fails the test if the
    // expected message does not come, so the line proves the refusal as well as hiding it.
    QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
    g.grid->edit(cell);
    // Tries the usual ways into an editor: double click, F2, then typing. An opened editor would
    // be a QLineEdit somewhere below the grid, which the search for children would find.
    DoubleClick(g.grid->viewport(), g.CellCentre(row, kColumnFileName));
    QTest::keyClick(g.grid.get(), Qt::Key_F2);
    QTest::keyClicks(g.grid.get(), "zz");
    QTest::keyClick(g.grid.get(), Qt::Key_Return);
    QVERIFY(g.grid->findChildren<QLineEdit*>().isEmpty());
    // Goes past the view: the model itself must refuse the write, whatever the view's edit
    // settings are.
    QVERIFY(!g.grid->model()->setData(cell, "b.htm"));
    QCOMPARE(g.table.CellText(row, kColumnFileName), std::string("a.htm"));
}

void GridCtrlTest::headerClickSortsByteWiseAndClearsSelection() {
    Grid g;
    // Byte order: capitals, then '_', then small letters, then the Windows-1252 e-acute.
    for (const char* id : {"b", "\xe9", "B", "a", "_", "A"}) {
        g.Add({"Dialog", id});
    }
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
    const QStringList ascending = {"A", "B", "_", "a", "b", FromBytes("\xc3\xa9")};
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());

    // Three clicks on the same header must give ascending, descending and ascending again.
    for (const QStringList& expected : {ascending, descending, ascending}) {
        // Selects a row and sets the focus cell first, so that each pass has something for the
        // sort to clear.
        QTest::mouseClick(g.grid->viewport(), Qt::LeftButton, {}, g.CellCentre(2, kColumnType));
        QVERIFY(g.grid->selectionModel()->hasSelection());
        QCOMPARE(g.table.FocusCell(), (CellId{2, kColumnType}));

        g.ClickHeader(kColumnDialogId);
        QCOMPARE(g.ShownColumn(kColumnDialogId), expected);
        QVERIFY(!g.grid->selectionModel()->hasSelection());
        QVERIFY(!g.grid->currentIndex().isValid());
        QCOMPARE(g.table.FocusCell(), CellId{});
        QVERIFY(g.grid->selectionModel()->selectedColumns().isEmpty());
    }
    // Qt's own sorting stays off, so the new order comes from the table's rows and not from the
    // view sorting by itself.
    QVERIFY(!g.grid->isSortingEnabled());

    // Another column starts ascending again.
    g.ClickHeader(kColumnType);
    // The id column was last sorted ascending, so one more click on it alone would turn it
    // descending. The click on the type column in between makes it start over.
    g.ClickHeader(kColumnDialogId);
    QCOMPARE(g.ShownColumn(kColumnDialogId), ascending);
}

void GridCtrlTest::headerClickInListModeSelectsNothing() {
    Grid g;
    // With header sorting off, the rows must stay in the order b, a after the click.
    g.grid->SetHeaderSort(false);
    for (const char* id : {"b", "a"}) {
        g.Add({"Dialog", id});
    }
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
    g.ClickHeader(kColumnDialogId);
    QVERIFY(!g.grid->selectionModel()->hasSelection());
    QCOMPARE(g.ShownColumn(kColumnDialogId), (QStringList{"b", "a"}));

    // Outside list mode a header click selects its column, as the grid kit does by default.
    g.grid->SetListMode(false);
    g.ClickHeader(kColumnDialogId);
    QCOMPARE(g.grid->selectionModel()->selectedColumns().size(), 1);
}

void GridCtrlTest::clicksAndKeysSetTheFocusCell() {
    Grid g;
    for (int i = 0; i < 5; ++i) {
        g.Add({"Dialog", "HIDD_" + std::to_string(i)});
    }
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
    // Gaining the keyboard focus makes no cell current: the commands act on the focus cell, and
    // nothing is highlighted yet. The first arrow key picks the first cell.
    g.grid->clearFocus();
    g.grid->setFocus(Qt::TabFocusReason);
    QCOMPARE(g.table.FocusCell(), CellId{});
    QVERIFY(!g.grid->currentIndex().isValid());
    QTest::keyClick(g.grid.get(), Qt::Key_Down);
    QCOMPARE(g.table.FocusCell(), (CellId{1, kColumnType}));

    QTest::mouseClick(g.grid->viewport(), Qt::LeftButton, {}, g.CellCentre(3, kColumnPageTitle));
    QCOMPARE(g.table.FocusCell(), (CellId{3, kColumnPageTitle}));
    QCOMPARE(g.grid->selectionModel()->selectedRows().size(), 1);
    // Clicking one cell selects its whole row; table row 3 is model row 2.
    QCOMPARE(g.grid->selectionModel()->selectedRows().front().row(), 2);

    // The steps continue from the cell clicked above, {3, kColumnPageTitle}, and each starts where
    // the one before ended.
    const struct {
        Qt::Key key;
        CellId focus;
    } keys[] = {
        {Qt::Key_Down, {4, kColumnPageTitle}},
        {Qt::Key_Down, {5, kColumnPageTitle}},
        {Qt::Key_Down, {5, kColumnPageTitle}},  // the last row stays
        {Qt::Key_Right, {5, kColumnDate}},
        {Qt::Key_Up, {4, kColumnDate}},
        // Whole rows are highlighted: Home and End move the row, as Ctrl+Home and Ctrl+End do.
        {Qt::Key_Home, {1, kColumnType}},
        {Qt::Key_End, {5, kColumnInContents}},
        {Qt::Key_Home, {1, kColumnType}},
    };
    for (const auto& step : keys) {
        QTest::keyClick(g.grid.get(), step.key);
        QCOMPARE(g.table.FocusCell(), step.focus);
        QCOMPARE(g.grid->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(g.grid->selectionModel()->selectedRows().front().row(), step.focus.row - 1);
    }
}

void GridCtrlTest::tableFocusChangesMoveTheView() {
    Grid g;
    for (int i = 0; i < 5; ++i) {
        g.Add({"Dialog", "HIDD_" + std::to_string(i)});
    }
    // The first added row, HIDD_0, is table row 1, so this is the cell of HIDD_1. After the
    // insertion at row 1 the same text must be found, with the focus, in row 3.
    g.table.SetFocusCell({2, kColumnDialogId});
    QCOMPARE(g.grid->currentIndex(), g.Index(2, kColumnDialogId));

    // Rows put in front move the focus cell with its row, in the table and in the view alike.
    g.table.InsertRow("Page", 1);
    QCOMPARE(g.table.FocusCell(), (CellId{3, kColumnDialogId}));
    QCOMPARE(g.grid->currentIndex(), g.Index(3, kColumnDialogId));
    QCOMPARE(g.Shown(3, kColumnDialogId), QString("HIDD_1"));

    // A reset that keeps the focus cell (more rows) keeps it shown.
    g.table.SetRowCount(g.table.RowCount() + 2);
    QCOMPARE(g.table.FocusCell(), (CellId{3, kColumnDialogId}));
    QCOMPARE(g.grid->currentIndex(), g.Index(3, kColumnDialogId));

    // A default CellId means no cell, and the view must drop both its current index and its
    // selection.
    g.table.SetFocusCell({});
    QVERIFY(!g.grid->currentIndex().isValid());
    QVERIFY(!g.grid->selectionModel()->hasSelection());

    // Deleting the rows, or sorting them, clears the focus cell without telling; the view
    // follows the table all the same.
    for (const auto& clear : std::vector<std::function<void()>>{
             [&] { g.table.SortRows(kColumnDialogId, SortOrder::kDescending); },
             [&] { g.table.DeleteNonFixedRows(); }}) {
        // Set anew for each pass. Sorting keeps the number of rows, so row 4 still exists when the
        // deletion has its turn; the deletion therefore comes last.
        g.table.SetFocusCell({4, kColumnType});
        QVERIFY(g.grid->selectionModel()->hasSelection());
        clear();
        QCOMPARE(g.table.FocusCell(), CellId{});
        QVERIFY(!g.grid->currentIndex().isValid());
        QVERIFY(!g.grid->selectionModel()->hasSelection());
    }
}

void GridCtrlTest::doubleClickReportsWithTheFocusOnThatRow() {
    Grid g;
    for (int i = 0; i < 5; ++i) {
        g.Add({"Dialog", "HIDD_" + std::to_string(i)});
    }
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
    // The focus cell is noted at the moment of the signal, so the test fails if the grid reports
    // first and moves the focus afterwards. A handler may then act on the focus cell.
    std::vector<CellId> focusWhenReported;
    QObject::connect(g.grid.get(), &CGridCtrl::GridDoubleClicked,
                     [&] { focusWhenReported.push_back(g.table.FocusCell()); });

    DoubleClick(g.grid->viewport(), g.CellCentre(4, kColumnFileName));
    // Exactly one entry: the single press and release that open a double click must not be
    // reported as well.
    QCOMPARE(focusWhenReported, (std::vector<CellId>{{4, kColumnFileName}}));

    // Below the last row there is no cell to report.
    DoubleClick(g.grid->viewport(), QPoint(10, g.grid->viewport()->height() - 5));
    QCOMPARE(focusWhenReported.size(), std::size_t{1});
}

void GridCtrlTest::autoSizeGivesEachColumnItsWidestText() {
    Grid g;
    const std::string longTitle = "A page title that is a good deal longer than the others";
    g.Add({"Dialog", "HIDD_ABOUTBOX", "ABOUTBOX.htm", "About"});
    g.Add({"Page", "", "Topic.htm", longTitle, "01/02/2024", "12:34:56", "Y", "Y"});
    g.grid->setColumnWidth(kColumnTime, 0);  // a column hidden by the user stays hidden
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));

    const QFontMetrics metrics = g.grid->fontMetrics();
    // A column fits if it is at least as wide as its widest shown text, its header's size hint and
    // the view's own hint for the column. The cast is needed because QTableView makes
    // sizeHintForColumn protected, while the base class has it public.
    const auto fits = [&](int column) {
        int widest = 0;
        for (int row = 1; row < g.table.RowCount(); ++row) {
            widest = std::max(widest, metrics.horizontalAdvance(g.Shown(row, column)));
        }
        const int width = g.grid->columnWidth(column);
        return width >= widest && width >= g.grid->horizontalHeader()->sectionSizeHint(column) &&
               width >=
                   static_cast<const QAbstractItemView*>(g.grid.get())->sizeHintForColumn(column);
    };

    g.table.AutoSizeColumns();
    for (int column = 0; column < kColumnCount; ++column) {
        if (column != kColumnTime) {
            QVERIFY2(fits(column), qPrintable(QString("column %1").arg(column)));
        }
    }
    QCOMPARE(g.grid->columnWidth(kColumnTime), 0);
    const int titleWidth = g.grid->columnWidth(kColumnPageTitle);
    // The upper bound: fits alone would also accept a column that is far too wide.
    QVERIFY(titleWidth < metrics.horizontalAdvance(QString::fromStdString(longTitle)) + 20);

    // The widths follow changed, inserted and removed texts, also while drawing is off.
    g.table.SetRedraw(Drawing::kOff);
    // Row 2 held the long title, so the column must now shrink; the new row's file name must widen
    // its own column at the same time.
    g.table.SetCellText(2, kColumnPageTitle, "Short");
    const int row = g.Add({"Page", "", "A much longer file name than before.htm"});
    g.table.AutoSizeColumns();
    g.table.SetRedraw(Drawing::kOn);
    QVERIFY(g.grid->columnWidth(kColumnPageTitle) < titleWidth);
    QVERIFY(fits(kColumnPageTitle));
    QVERIFY(fits(kColumnFileName));

    const int fileNameWidth = g.grid->columnWidth(kColumnFileName);
    // Emptying the widest file name leaves ABOUTBOX.htm as the widest, so a remembered maximum
    // would show up here as a column that stays wide.
    g.table.SetCellText(row, kColumnFileName, "");
    g.table.AutoSizeColumns();
    QVERIFY(g.grid->columnWidth(kColumnFileName) < fileNameWidth);
    QVERIFY(fits(kColumnFileName));

    g.table.DeleteNonFixedRows();
    g.table.AutoSizeColumns();
    for (int column = 0; column < kColumnCount; ++column) {
        if (column != kColumnTime) {
            // Without rows only the header texts are left to set the widths.
            QCOMPARE(g.grid->columnWidth(column),
                     g.grid->horizontalHeader()->sectionSizeHint(column));
        }
    }
}

void GridCtrlTest::expandFillsTheViewport() {
    Grid g;
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
    g.Add({"Dialog", "HIDD_ABOUTBOX", "ABOUTBOX.htm", "About"});
    g.table.AutoSizeColumns();
    g.table.ExpandColumnsToFit();
    QCOMPARE(g.TotalWidth(), g.grid->viewport()->width());

    // Enough rows for a vertical scroll bar, added as a refresh adds them: the columns fill
    // what is left beside the bar, with no horizontal bar.
    g.table.SetRedraw(Drawing::kOff);
    for (int i = 0; i < 100; ++i) {
        g.Add({"Page", "", "Topic" + std::to_string(i) + ".htm"});
    }
    // Both calls come while drawing is off and the rows are new, when the space beside the scroll
    // bar may not be settled yet. The fill has to be right once drawing is on and the view has
    // laid itself out.
    g.table.AutoSizeColumns();
    g.table.ExpandColumnsToFit();
    g.table.SetRedraw(Drawing::kOn);
    g.Settle();
    QVERIFY(g.grid->verticalScrollBar()->isVisible());
    // The viewport's width leaves out the vertical bar, so the columns must have given up the
    // space the bar took.
    QCOMPARE(g.TotalWidth(), g.grid->viewport()->width());
    QVERIFY(!g.grid->horizontalScrollBar()->isVisible());

    // Texts wider than the view: the columns keep their auto size and scroll.
    g.table.SetCellText(2, kColumnPageTitle, std::string(200, 'W'));
    g.table.AutoSizeColumns();
    // Kept for comparison: when the columns are already wider than the view, expanding must change
    // none of them.
    std::vector<int> autoSized;
    for (int column = 0; column < kColumnCount; ++column) {
        autoSized.push_back(g.grid->columnWidth(column));
    }
    g.table.ExpandColumnsToFit();
    for (int column = 0; column < kColumnCount; ++column) {
        QCOMPARE(g.grid->columnWidth(column), autoSized[static_cast<std::size_t>(column)]);
    }
    QVERIFY(g.TotalWidth() > g.grid->viewport()->width());
}

void GridCtrlTest::anExpansionAskedBeforeTheGridIsShownFillsItOnceShown() {
    // The fixture spreads the columns before the grid is shown, as the dialog's set-up does.
    Grid g;
    // The fixture asks for the expansion before it resizes and shows the grid, so the final
    // viewport width is not known at that point. The request has to be remembered or repeated when
    // the grid gets its size.
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
    QCOMPARE(g.TotalWidth(), g.grid->viewport()->width());
    for (int column = 0; column < kColumnCount; ++column) {
        QVERIFY(g.grid->columnWidth(column) >= g.grid->horizontalHeader()->sectionSizeHint(column));
    }
    QVERIFY(!g.grid->horizontalScrollBar()->isVisible());
}

void GridCtrlTest::aColumnTheUserResizesKeepsItsWidth() {
    Grid g;
    const int row = g.Add({"Page", "", "Topic.htm", "A title of some length", "01/02/2024"});
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
    g.table.AutoSizeColumns();
    g.table.ExpandColumnsToFit();
    for (int column = 0; column < kColumnCount; ++column) {
        QVERIFY(!g.table.IsColumnSizedByHand(column));  // the grid's own sizing is not the user's
    }

    // The user drags the right edge of "Page title" to the left.
    QHeaderView* header = g.grid->horizontalHeader();
    const int before = g.grid->columnWidth(kColumnPageTitle);
    // The last pixel inside the section, where the header offers its resize handle. A column at
    // position 200 that is 150 wide gives 349.
    const int edge = header->sectionViewportPosition(kColumnPageTitle) + before - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(header->viewport(), QPoint(edge - 40, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge - 40, y));
    // The width is read back, not computed as before - 40, since only its staying the same matters
    // below.
    const int narrowed = g.grid->columnWidth(kColumnPageTitle);
    QVERIFY(narrowed < before);
    QVERIFY(g.table.IsColumnSizedByHand(kColumnPageTitle));
    // The drag marks only the dragged column; its neighbour stays free to be sized by the table.
    QVERIFY(!g.table.IsColumnSizedByHand(kColumnDate));

    // Refreshes, and a longer title, leave it alone; the other columns fill the rest.
    g.table.SetCellText(row, kColumnPageTitle,
                        "A title a great deal longer than the column is now");
    // Repeated so that a small change of width in each refresh would add up and be seen.
    for (int refresh = 0; refresh < 3; ++refresh) {
        g.table.SetRedraw(Drawing::kOff);
        g.table.AutoSizeColumns();
        g.table.ExpandColumnsToFit();
        g.table.SetRedraw(Drawing::kOn);
        g.Settle();
        QCOMPARE(g.grid->columnWidth(kColumnPageTitle), narrowed);
        QCOMPARE(g.TotalWidth(), g.grid->viewport()->width());
    }

    // Once the table sizes the column again, it fits its texts.
    g.table.ForgetHandSizedColumns();
    // Forgetting the mark alone is followed by an auto size, which may now widen the column to the
    // long title set above.
    g.table.AutoSizeColumns();
    QVERIFY(g.grid->columnWidth(kColumnPageTitle) >
            g.grid->fontMetrics().horizontalAdvance(g.Shown(row, kColumnPageTitle)));
}

void GridCtrlTest::aNewTextWidensItsColumnAtOnce() {
    Grid g;
    const int row = g.Add({"Dialog", "HIDD_A"});
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
    // What page creation does: the row gets the name of its new page, with drawing on.
    const QString name = QStringLiteral("A_PAGE_WITH_A_NAME_LONGER_THAN_ITS_COLUMN_WAS.htm");
    // Makes sure the name really is too wide for the column as it stands; otherwise the last check
    // could pass without any widening.
    QVERIFY(g.grid->fontMetrics().horizontalAdvance(name) > g.grid->columnWidth(kColumnFileName));
    g.table.SetCellText(row, kColumnFileName, name.toStdString());
    // No AutoSizeColumns call and no event loop in between: setting the text has to widen the
    // column by itself.
    QVERIFY(g.grid->columnWidth(kColumnFileName) > g.grid->fontMetrics().horizontalAdvance(name));
}

void GridCtrlTest::enterIsReportedOnlyWithACurrentCell() {
    Grid g;
    for (int i = 0; i < 3; ++i) {
        g.Add({"Dialog", "HIDD_" + std::to_string(i)});
    }
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
    QSignalSpy entered(g.grid.get(), &CGridCtrl::GridEnterPressed);
    g.grid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(g.grid.get(), Qt::Key_Return);
    // The grid has the keyboard focus but no current cell, so Return has nothing to act on.
    QCOMPARE(entered.count(), 0);
    QTest::keyClick(g.grid.get(), Qt::Key_Down);
    QTest::keyClick(g.grid.get(), Qt::Key_Return);
    QTest::keyClick(g.grid.get(), Qt::Key_Enter, Qt::KeypadModifier);
    // Return and the keypad's Enter are different Qt keys, and both must be reported: one signal
    // each.
    QCOMPARE(entered.count(), 2);
    QTest::keyClick(g.grid.get(), Qt::Key_Return, Qt::ShiftModifier);
    // Shift+Return adds no report, so the count stays at 2.
    QCOMPARE(entered.count(), 2);
    QCOMPARE(g.table.FocusCell(), (CellId{1, kColumnType}));
}

void GridCtrlTest::theGridShowsAFocusMarkWithoutACurrentCell() {
    Grid g;
    g.Add({"Dialog", "HIDD_A"});
    g.grid->activateWindow();
    // A widget has the keyboard focus only while its window is active, so hasFocus below would
    // fail without this wait.
    QVERIFY(QTest::qWaitForWindowActive(g.grid.get()));
    g.grid->clearFocus();
    // The picture without focus is the baseline for both later checks: the mark must appear with
    // the focus, and the viewport must return to exactly this picture when it goes.
    const QImage unfocused = g.grid->viewport()->grab().toImage();
    g.grid->setFocus(Qt::TabFocusReason);
    QVERIFY(g.grid->hasFocus());
    QVERIFY(!g.grid->currentIndex().isValid());
    const QImage marked = g.grid->viewport()->grab().toImage();
    QVERIFY(marked != unfocused);
    // The mark frames the grid; what the cells show stays as it was.
    const QPoint middle(g.grid->viewport()->width() / 2, g.grid->viewport()->height() / 2);
    QCOMPARE(marked.pixel(middle), unfocused.pixel(middle));
    g.grid->clearFocus();
    QCOMPARE(g.grid->viewport()->grab().toImage(), unfocused);
}

void GridCtrlTest::screenReadersHearTheRowAndColumnHeaders() {
    Grid g;
    // Names a row by its dialog id or, if that is empty, by its file name. The function gets table
    // rows, so the second row added below is read out as its .htm name.
    g.grid->SetRowName([](const CRowTable& table, int row) {
        return table.CellText(row, kColumnDialogId).empty() ? table.CellText(row, kColumnFileName)
                                                            : table.CellText(row, kColumnDialogId);
    });
    g.Add({"Dialog", "HIDD_ABOUTBOX", "ABOUTBOX.htm"});
    g.Add({"Page", "", FromBytes("Caf\xc3\xa9.htm").toStdString()});
    g.Add({"Dialog", "HIDD_MAIN"});
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(g.grid.get());
    QVERIFY(grid != nullptr);
    QAccessibleTableInterface* table = grid->tableInterface();
    QVERIFY(table != nullptr);
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->columnCount(), kColumnCount);
    const QStringList rowHeaders = {"HIDD_ABOUTBOX", FromBytes("Caf\xc3\xa9.htm"), "HIDD_MAIN"};
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < kColumnCount; ++column) {
            // The accessible table counts like the model, without the header row: its row 0 is
            // table row 1.
            QAccessibleTableCellInterface* cell = table->cellAt(row, column)->tableCellInterface();
            QVERIFY(cell != nullptr);
            const QList<QAccessibleInterface*> columnHeaders = cell->columnHeaderCells();
            QCOMPARE(columnHeaders.size(), 1);
            QCOMPARE(columnHeaders.front()->text(QAccessible::Name),
                     g.grid->model()->headerData(column, Qt::Horizontal).toString());
            const QList<QAccessibleInterface*> headers = cell->rowHeaderCells();
            QCOMPARE(headers.size(), 1);
            QCOMPARE(headers.front()->text(QAccessible::Name), rowHeaders[row]);
            // The grid keeps its header cells: each is one object for every cell that asks,
            // so a screen reader's reference to it stays good.
            QCOMPARE(columnHeaders.front(), grid->child(1 + column));
            QCOMPARE(headers.front(), grid->child((row + 1) * (kColumnCount + 1)));
        }
    }
    // The header row is not shown beside the rows, which stay unnumbered.
    QVERIFY(!g.grid->verticalHeader()->isVisible());
    QVERIFY(!g.grid->model()->headerData(0, Qt::Vertical).isValid());
}

// Supplies main with the application object the widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(GridCtrlTest)
#include "grid_ctrl_test.moc"
