// The grid as a screen reader's table: its headers with and without rows, the cells it keeps
// as rows come, go and are sorted, the view's events, selection, and what lies under a point.

#include "ui/grid_accessible.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QtTest>
#include <functional>
#include <string>
#include <vector>

#include "project/columns.h"
#include "tests/ui/grid_fixture.h"

namespace {

// The toolkit keeps one interface per object and owns it, so repeated calls give the same pointer
// and nothing here deletes it.
QAccessibleInterface* AccessibleOf(Grid& g) {
    return QAccessible::queryAccessibleInterface(g.grid.get());
}

QAccessibleTableInterface* TableOf(Grid& g) {
    return AccessibleOf(g)->tableInterface();
}

/// Fails the test at the first warning logged from here on, the toolkit's included.
void FailOnAnyWarning() {
    // A single character is enough to match. The tests call this once their grid is built, so
    // warnings from setting it up do not count.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
}

/// The events sent to screen readers while it lives, as the bridge would hear them.
class EventLog {
public:
    // The toolkit takes a plain function pointer with no context, so the static log_ leads Heard
    // back to this object and only one log may live at a time. It is set before the handler goes
    // in, because an event could otherwise arrive while it is null.
    EventLog() {
        log_ = this;
        previous_ = QAccessible::installUpdateHandler(&EventLog::Heard);
    }
    // The reverse order of the constructor: the old handler is back before log_ becomes null.
    ~EventLog() {
        QAccessible::installUpdateHandler(previous_);
        log_ = nullptr;
    }
    // A copy's destructor would put the old handler back and clear log_ while the first log is
    // still in use.
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    /// The cells named by the events of `type`, as (row, column), in the order sent.
    std::vector<std::pair<int, int>> cells(QAccessible::Event type) const {
        std::vector<std::pair<int, int>> cells;
        for (const auto& [heard, cell] : heard_) {
            if (heard == type) {
                cells.push_back(cell);
            }
        }
        return cells;
    }

private:
    // Resolves the event to a cell at once, since rows may move before the log is read. An event
    // about something other than a cell, or with no interface at all, is kept as (-1, -1), so it
    // still counts among the events of its type. Nothing is passed on to previous_.
    static void Heard(QAccessibleEvent* event) {
        QAccessibleInterface* target = event->accessibleInterface();
        const QAccessibleTableCellInterface* cell =
            target != nullptr ? target->tableCellInterface() : nullptr;
        log_->heard_.emplace_back(
            event->type(),
            cell != nullptr ? std::pair{cell->rowIndex(), cell->columnIndex()} : std::pair{-1, -1});
    }

    static inline EventLog* log_ = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
    std::vector<std::pair<QAccessible::Event, std::pair<int, int>>> heard_;
};

}  // namespace

// Every test builds a grid of its own, so no selection, cell or sort order carries over. Functions
// ending in _data supply the rows for the test of the same name, which runs once for each.
class GridAccessibleTest : public QObject {
    Q_OBJECT

private slots:
    void anEmptyGridTellsItsColumnHeaders_data();
    void anEmptyGridTellsItsColumnHeaders();
    void aCellThatIsNotThereIsAStandInInNoRow();
    void cellsFollowTheirRows_data();
    void cellsFollowTheirRows();
    void theViewsEventsNameTheCellsItMeans();
    void selectionGoesAsTheViewSelects();
    void aPointFindsTheHeaderOrTheCellUnderIt();
};

void GridAccessibleTest::anEmptyGridTellsItsColumnHeaders_data() {
    // With 0 the grid never had a cell to hand out; with 3 it had rows and gave out a cell before
    // they were removed. Both must end in the same answers.
    QTest::addColumn<int>("rowsAddedAndRemoved");
    QTest::newRow("never any rows") << 0;
    QTest::newRow("rows all removed") << 3;
}

void GridAccessibleTest::anEmptyGridTellsItsColumnHeaders() {
    QFETCH(int, rowsAddedAndRemoved);
    Grid g;
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
    FailOnAnyWarning();
    QAccessibleTableInterface* table = TableOf(g);
    QVERIFY(table != nullptr);
    for (int row = 0; row < rowsAddedAndRemoved; ++row) {
        g.Add({"Dialog", "HIDD_" + std::to_string(row)});
    }
    // Asked for while rows are there, the cells are kept; they must not outlive their rows.
    QCOMPARE(table->rowCount(), rowsAddedAndRemoved);
    if (rowsAddedAndRemoved > 0) {
        QVERIFY(table->cellAt(0, kColumnDialogId) != nullptr);
    }
    g.table.DeleteNonFixedRows();

    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->columnCount(), kColumnCount);
    QAccessibleInterface* grid = AccessibleOf(g);
    // The header row alone is left: the corner is child 0 and the header of column c is child 1 +
    // c.
    QCOMPARE(grid->childCount(), kColumnCount + 1);
    QCOMPARE(grid->child(0)->role(), QAccessible::Pane);
    for (int column = 0; column < kColumnCount; ++column) {
        const QString header = QString::fromUtf8(ColumnHeader(column).data());
        QCOMPARE(table->columnDescription(column), header);
        // What AT-SPI's Table.GetColumnHeader asks: the header of the column's cell in row 0.
        QAccessibleInterface* first = table->cellAt(0, column);
        QVERIFY(first != nullptr);
        QVERIFY(first->tableCellInterface() != nullptr);
        const QList<QAccessibleInterface*> headers =
            first->tableCellInterface()->columnHeaderCells();
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers.front()->role(), QAccessible::ColumnHeader);
        QCOMPARE(headers.front()->text(QAccessible::Name), header);
        // Compares pointers: the header reached through the cell must be the very object that the
        // grid lists as its child, not a second one with the same text.
        QCOMPARE(headers.front(), grid->child(1 + column));
        QCOMPARE(grid->indexOfChild(headers.front()), 1 + column);
        // Table.GetRowHeader goes through the same cell and must find no row there.
        QVERIFY(first->tableCellInterface()->rowHeaderCells().isEmpty());
    }
}

void GridAccessibleTest::aCellThatIsNotThereIsAStandInInNoRow() {
    Grid g;
    g.Add({"Dialog", "HIDD_ONLY"});
    FailOnAnyWarning();
    QAccessibleInterface* grid = AccessibleOf(g);
    QAccessibleTableInterface* table = grid->tableInterface();
    // With one row, only row 0 exists. The list steps just past the end, far past it and below
    // zero, and pairs the good row 0 with bad columns on both sides; those too must answer -1 for
    // row and column alike.
    const struct {
        int row;
        int column;
    } outside[] = {{1, 0}, {-1, 0}, {0, -1}, {0, kColumnCount}, {5, kColumnDialogId}};
    for (const auto& place : outside) {
        const QString where = QString("%1, %2").arg(place.row).arg(place.column);
        // The bridge reads the answer's table cell without looking, so there must be one.
        QAccessibleInterface* cell = table->cellAt(place.row, place.column);
        QVERIFY2(cell != nullptr && cell->tableCellInterface() != nullptr, qPrintable(where));
        const QAccessibleTableCellInterface* standIn = cell->tableCellInterface();
        QCOMPARE(standIn->rowIndex(), -1);
        QCOMPARE(standIn->columnIndex(), -1);
        QVERIFY(!standIn->isSelected());
        QVERIFY(standIn->rowHeaderCells().isEmpty());
        QVERIFY(standIn->columnHeaderCells().isEmpty());
        QCOMPARE(standIn->table(), grid);
        QVERIFY(!cell->isValid());
        QCOMPARE(grid->indexOfChild(cell), -1);
    }
    // Unlike cellAt, child answers null outside its range, here tried one step beyond each end.
    QVERIFY(grid->child(-1) == nullptr);
    QVERIFY(grid->child(grid->childCount()) == nullptr);
    QCOMPARE(table->cellAt(0, kColumnDialogId)->text(QAccessible::Name), QString("HIDD_ONLY"));
}

void GridAccessibleTest::cellsFollowTheirRows_data() {
    QTest::addColumn<std::function<void(Grid&)>>("change");
    QTest::addColumn<bool>("rowsStay");
    QTest::addColumn<bool>("withEvents");
    // Table row 1 is model row 0, because table row 0 holds the headers. The new row therefore
    // pushes every other one down by one.
    const std::function<void(Grid&)> insertAtTop = [](Grid& g) {
        const int row = g.table.InsertRow("Page", 1);
        g.table.SetCellText(row, kColumnDialogId, "HIDD_NEW");
    };
    // RowCount includes the header row: with four data rows it is 5, and setting 4 leaves three of
    // them.
    const std::function<void(Grid&)> cutShort = [](Grid& g) {
        g.table.SetRowCount(g.table.RowCount() - 1);
    };
    const std::function<void(Grid&)> sortByHelpId = [](Grid& g) { g.ClickHeader(kColumnDialogId); };
    // No old row survives this. The first new row has an empty dialog id, so its row name is empty
    // too.
    const std::function<void(Grid&)> rebuild = [](Grid& g) {
        g.table.DeleteNonFixedRows();
        g.Add({"Page", "", "Zebra.htm"});
        g.Add({"Dialog", "HIDD_AFTER"});
    };
    // Without a screen reader the view sends no word of rows moving; with one it does.
    for (const bool withEvents : {false, true}) {
        const char* events = withEvents ? "with events" : "without events";
        // Each change runs with and without an event log, eight cases in all. Only the insertion
        // has rowsStay set, so the others are checked for texts and positions but not for keeping
        // the same cell object.
        QTest::addRow("a row inserted above, %s", events) << insertAtTop << true << withEvents;
        QTest::addRow("cut short, %s", events) << cutShort << false << withEvents;
        QTest::addRow("sorted, %s", events) << sortByHelpId << false << withEvents;
        QTest::addRow("rebuilt, %s", events) << rebuild << false << withEvents;
    }
}

void GridAccessibleTest::cellsFollowTheirRows() {
    QFETCH(std::function<void(Grid&)>, change);
    QFETCH(bool, rowsStay);
    QFETCH(bool, withEvents);
    Grid g;
    // Row headers take their text from this function, which is why the check below compares them
    // with the dialog id column.
    g.grid->SetRowName(
        [](const CRowTable& table, int row) { return table.CellText(row, kColumnDialogId); });
    // The ids go in unsorted, so sorting by them really moves rows: HIDD_C leaves the top
    // whichever way the sort runs.
    for (const char* id : {"HIDD_C", "HIDD_A", "HIDD_D", "HIDD_B"}) {
        g.Add({"Dialog", id});
    }
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
    std::unique_ptr<EventLog> events = withEvents ? std::make_unique<EventLog>() : nullptr;
    FailOnAnyWarning();
    QAccessibleInterface* grid = AccessibleOf(g);
    QAccessibleTableInterface* table = grid->tableInterface();
    // Walks the whole grid and compares each cell with the model, then checks that its index and
    // position lead back to the same object. It runs before the change as well, so that cells have
    // been handed out for every row by the time rows move.
    const auto tellsTheModel = [&] {
        QCOMPARE(table->rowCount(), g.grid->model()->rowCount());
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < kColumnCount; ++column) {
                QAccessibleInterface* cell = table->cellAt(row, column);
                QVERIFY(cell != nullptr);
                QCOMPARE(cell->text(QAccessible::Name),
                         g.grid->model()->index(row, column).data().toString());
                QCOMPARE(cell->tableCellInterface()->rowIndex(), row);
                QCOMPARE(cell->tableCellInterface()->columnIndex(), column);
                // Children are numbered row by row with the headers included: the header row comes
                // first, and each row starts with its own header. With N columns, row 0, column 0
                // gives (0 + 1) * (N + 1) + 0 + 1 = N + 2, after 0 to N for the header row and N +
                // 1 for the row's header.
                QCOMPARE(grid->indexOfChild(cell), (row + 1) * (kColumnCount + 1) + column + 1);
                QCOMPARE(grid->child(grid->indexOfChild(cell)), cell);
            }
            const QList<QAccessibleInterface*> rowHeaders =
                table->cellAt(row, kColumnType)->tableCellInterface()->rowHeaderCells();
            QCOMPARE(rowHeaders.size(), 1);
            QCOMPARE(rowHeaders.front()->text(QAccessible::Name),
                     g.grid->model()->index(row, kColumnDialogId).data().toString());
        }
    };
    tellsTheModel();
    // A failed check inside the lambda returns from the lambda only, so the test has to stop
    // itself here before it uses cells that may be missing.
    if (QTest::currentTestFailed()) {
        return;
    }
    QAccessibleInterface* kept = table->cellAt(0, kColumnDialogId);
    // The name is copied before the change, because the cell may be gone afterwards; kept itself
    // is used again only where rowsStay is set.
    const QString keptName = kept->text(QAccessible::Name);
    change(g);
    tellsTheModel();
    if (rowsStay) {
        // A cell whose row is still there is the same object wherever its row went.
        int row = 0;
        // Looks for the row by its dialog id. After the insertion, row 0 reads HIDD_NEW and the
        // loop stops at row 1 with HIDD_C.
        while (row < table->rowCount() &&
               table->cellAt(row, kColumnDialogId)->text(QAccessible::Name) != keptName) {
            ++row;
        }
        QVERIFY(row < table->rowCount());
        QCOMPARE(table->cellAt(row, kColumnDialogId), kept);
    }
}

void GridAccessibleTest::theViewsEventsNameTheCellsItMeans() {
    Grid g;
    for (const char* id : {"HIDD_A", "HIDD_B", "HIDD_C"}) {
        g.Add({"Dialog", id});
    }
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
    // The result is not needed; asking makes the toolkit create the grid's interface before the
    // log starts.
    AccessibleOf(g);
    EventLog events;
    // The desktop's accessibility bus, where there is one, is found once the event loop runs;
    // CTest runs these cases on one as well (tools/run-on-atspi-bus.sh).
    if (QGuiApplication::platformName() == QLatin1StringView("offscreen") ||
        !QTest::qWaitFor([] { return QAccessible::isActive(); }, 2000)) {
        // Reached at once on the offscreen platform, and elsewhere only after two seconds without
        // accessibility becoming active.
        QSKIP("the platform sends no accessibility events");
    }
    g.grid->setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_End, Qt::Key_Home}) {
        QTest::keyClick(g.grid.get(), key);
        // The expected cell is read from the view after each key, so the test does not depend on
        // where a key leads, only on the event naming that place.
        const QModelIndex current = g.grid->currentIndex();
        QVERIFY(current.isValid());
        QVERIFY(!events.cells(QAccessible::Focus).empty());
        // The log is not cleared between keys, so only its last focus event belongs to this one.
        QCOMPARE(events.cells(QAccessible::Focus).back(),
                 std::pair(current.row(), current.column()));
    }
}

void GridAccessibleTest::selectionGoesAsTheViewSelects() {
    Grid g;
    for (const char* id : {"HIDD_A", "HIDD_B", "HIDD_C"}) {
        g.Add({"Dialog", id});
    }
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
    QAccessibleTableInterface* table = TableOf(g);
    // List mode: whole rows, one at a time.
    QVERIFY(table->selectRow(1));
    QCOMPARE(table->selectedRows(), QList<int>{1});
    // One selected row counts as all of its cells, hence one per column.
    QCOMPARE(table->selectedCellCount(), kColumnCount);
    QVERIFY(table->cellAt(1, kColumnTime)->state().selected);
    QVERIFY(!table->cellAt(0, kColumnTime)->state().selected);
    QVERIFY(!table->selectColumn(kColumnType));
    QVERIFY(!table->unselectRow(1));  // one row stays selected, as a click leaves it
    // The rows are 0 to 2, so 3 is the first that does not exist.
    QVERIFY(!table->selectRow(3));

    // A cell's toggle selects its row in place of the one selected before.
    QAccessibleInterface* cell = table->cellAt(2, kColumnFileName);
    QCOMPARE(cell->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::toggleAction()});
    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(table->selectedRows(), QList<int>{2});
    QVERIFY(table->isRowSelected(2));
    QVERIFY(!table->isRowSelected(1));

    // Focus follows the view's current cell, which is set here without going through the
    // accessible interface. Another cell in the same column must not claim it.
    g.grid->setCurrentIndex(g.grid->model()->index(0, kColumnDate));
    QVERIFY(table->cellAt(0, kColumnDate)->state().focused);
    QVERIFY(!table->cellAt(2, kColumnDate)->state().focused);
    QCOMPARE(AccessibleOf(g)->focusChild(), table->cellAt(0, kColumnDate));
}

void GridAccessibleTest::aPointFindsTheHeaderOrTheCellUnderIt() {
    Grid g;
    g.Add({"Dialog", "HIDD_A"});
    g.Add({"Dialog", "HIDD_B"});
    QVERIFY(QTest::qWaitForWindowExposed(g.grid.get()));
    QAccessibleInterface* grid = AccessibleOf(g);
    QAccessibleTableInterface* table = grid->tableInterface();
    // The rectangle and childAt both use screen coordinates, so the centre of one can be handed to
    // the other as it is. The window has to be on screen first for the rectangle to mean anything.
    const QRect cell = table->cellAt(1, kColumnDialogId)->rect();
    QVERIFY(cell.isValid());
    QCOMPARE(grid->childAt(cell.center().x(), cell.center().y()),
             table->cellAt(1, kColumnDialogId));
    QAccessibleInterface* header = grid->child(1 + kColumnFileName);
    const QRect headerRect = header->rect();
    QVERIFY(headerRect.isValid());
    QCOMPARE(grid->childAt(headerRect.center().x(), headerRect.center().y()), header);
    const QRect whole = grid->rect();
    QVERIFY(grid->childAt(whole.right() + 10, whole.bottom() + 10) == nullptr);
}

// Provides main with the application object the widgets need. The moc file included after it holds
// the meta-object code for the test class, which must be compiled here because the class is
// declared in this source file.
QTEST_MAIN(GridAccessibleTest)
#include "grid_accessible_test.moc"
