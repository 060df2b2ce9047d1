// How the main dialog's grid shares its width among the columns: at once after a message box
// and after a header double-click, and with the flag columns in view whatever a page is named.

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <cstdio>
#include <string>
#include <vector>

#include "project/columns.h"
#include "resources/dialog_layouts.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/grid_ctrl.h"

namespace {

/// A refresh period so long that no tick comes while a test runs: only what the test does
/// sizes the columns.
constexpr DialogTimings kNoTicks{.refreshMilliseconds = 3600 * 1000};

std::vector<int> ColumnWidths(const CGridCtrl& grid) {
    std::vector<int> widths;
    for (int column = 0; column < kColumnCount; ++column) {
        widths.push_back(grid.columnWidth(column));
    }
    return widths;
}

int TotalWidth(const CGridCtrl& grid) {
    int total = 0;
    for (const int width : ColumnWidths(grid)) {
        total += width;
    }
    return total;
}

/// Has every message of `fixture` show in a message box of the window's own, closed at once.
void ShowMessagesInBoxes(CDialogFixture& fixture) {
    fixture.user.echo = [&](const std::string& text) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quillory"),
                        QString::fromStdString(text), QMessageBox::Ok, &fixture.dialog);
        QTimer::singleShot(0, &box, &QMessageBox::accept);
        box.exec();
    };
}

}  // namespace

class CGridColumnsTest : public QObject {
    Q_OBJECT

private slots:
    void TheWidthsStayAcrossAMessageBox() {
        CDialogFixture fixture("", kNoTicks);
        CTempFolder folder;
        ShowMessagesInBoxes(fixture);
        QVERIFY(fixture.ShowActive());
        fixture.OpenSample(folder);
        CGridCtrl* grid = fixture.dialog.Grid();
        QApplication::processEvents();
        const std::vector<int> before = ColumnWidths(*grid);
        QCOMPARE(TotalWidth(*grid), grid->viewport()->width());
        fixture.Project().Rows().SetFocusCell(
            {RowWith(fixture.Project(), kColumnFileName, "OPTIONS.htm"), kColumnDialogId});
        QTest::mouseClick(fixture.dialog.Control(kIdAddToContents), Qt::LeftButton);
        QCOMPARE(fixture.user.messages.size(), std::size_t(1));
        QApplication::processEvents();
        QCOMPARE(ColumnWidths(*grid), before);
    }

    void AMessageBoxDuringTheOpeningLeavesTheColumnsFillingTheGrid() {
        CDialogFixture fixture("", kNoTicks);
        CTempFolder folder;
        ShowMessagesInBoxes(fixture);
        QVERIFY(fixture.ShowActive());
        fixture.OpenSample(folder);
        std::remove(folder.File("HTMLDefines.h").c_str());
        fixture.files.answers.push_back(folder.File("Sample.hhp"));
        fixture.dialog.OnBrowseProject();
        QCOMPARE(fixture.user.messages.size(), std::size_t(1));
        CGridCtrl* grid = fixture.dialog.Grid();
        QCOMPARE(TotalWidth(*grid), grid->viewport()->width());
    }

    void AHeaderDoubleClickLeavesNoGap() {
        CDialogFixture fixture("", kNoTicks);
        CTempFolder folder;
        QVERIFY(fixture.ShowActive());
        fixture.OpenSample(folder);
        CGridCtrl* grid = fixture.dialog.Grid();
        QApplication::processEvents();
        const std::vector<int> before = ColumnWidths(*grid);
        QHeaderView* header = grid->horizontalHeader();
        const int edge = header->sectionViewportPosition(kColumnPageTitle) +
                         header->sectionSize(kColumnPageTitle) - 1;
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {},
                           QPoint(edge, header->height() / 2));
        // The column takes its texts' width, and the others close the gap at once.
        QVERIFY(grid->columnWidth(kColumnPageTitle) < before[kColumnPageTitle]);
        QCOMPARE(TotalWidth(*grid), grid->viewport()->width());
        QVERIFY(fixture.Project().Rows().IsColumnSizedByHand(kColumnPageTitle));
        // The next refresh keeps what the double-click gave.
        const std::vector<int> after = ColumnWidths(*grid);
        fixture.Project().Refresh();
        QCOMPARE(ColumnWidths(*grid), after);
    }

    void ALongPageNameGivesWayAndTheFlagColumnsStayInView() {
        CTempFolder folder;
        CDialogFixture::CopySample(folder);
        // The longest name the file systems allow, at the template's start size.
        const std::string page = std::string(251, 'L') + ".htm";
        folder.Write(page, "<title>A page named at length</title>\r\n");
        CDialogFixture fixture("", kNoTicks);
        QVERIFY(fixture.ShowActive());
        fixture.files.answers.push_back(folder.File("Sample.hhp"));
        fixture.dialog.OnBrowseProject();
        const int row = RowWith(fixture.Project(), kColumnFileName, page);
        QVERIFY(row > 0);
        CGridCtrl* grid = fixture.dialog.Grid();
        QApplication::processEvents();
        const int viewport = grid->viewport()->width();
        for (const int column : {kColumnDate, kColumnTime, kColumnInProject, kColumnInContents}) {
            QHeaderView* header = grid->horizontalHeader();
            QVERIFY2(
                header->sectionViewportPosition(column) + header->sectionSize(column) <= viewport,
                qPrintable(QString::number(column)));
            QVERIFY(grid->columnWidth(column) >= header->sectionSizeHint(column));
        }
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
        const QString name = QString::fromStdString(page);
        QVERIFY(grid->columnWidth(kColumnFileName) < grid->fontMetrics().horizontalAdvance(name));

        // The name cut short shows whole in the cell's tooltip.
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, kColumnFileName));
        QVERIFY(cell.isValid());
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        grid->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid->viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), name);
        QToolTip::hideText();
    }
};

QTEST_MAIN(CGridColumnsTest)
#include "grid_columns_test.moc"
