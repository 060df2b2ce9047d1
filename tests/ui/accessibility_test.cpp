// What a screen reader learns of the main dialog beyond its captions: the choosers' and the
// size grip's names, the labels' relations to their edits, the grid's rows and its focus, and
// the help window's text.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QSizeGrip>
#include <QTest>
#include <QTextBrowser>
#include <cstdio>
#include <string>
#include <vector>

#include "project/columns.h"
#include "resources/dialog_layouts.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/grid_ctrl.h"
#include "ui/help_window.h"

namespace {

// One hour, 3,600,000 milliseconds, so that no timed refresh falls between the steps of a test
// that deletes files or calls Refresh itself.
constexpr DialogTimings kNoTicks{.refreshMilliseconds = 3600 * 1000};

// An object without an accessible interface gives an empty name, which then shows up as a failed
// comparison.
QString NameOf(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

/// The objects that `object` stands in `relation` to, as a screen reader asks for them.
QList<QObject*> Related(QObject* object, QAccessible::Relation relation) {
    // Qt gives each relation as a pair of the other object's interface and the kind of relation;
    // only the object is kept. `object` itself must have an accessible interface.
    QList<QObject*> related;
    for (const auto& [other, kind] :
         QAccessible::queryAccessibleInterface(object)->relations(relation)) {
        related.append(other->object());
    }
    return related;
}

/// A project of no pages and no help IDs yet, as the help workshop and MFC's tools leave a new
/// one; the path of its project file.
std::string WriteBlankProject(const CTempFolder& folder) {
    // The header has to be there: opening a project without one gives a message, and the test that
    // opens this project expects none.
    folder.Write("HTMLDefines.h", "// Help IDs of Blank: none yet\r\n");
    return folder.Write("Blank.hhp",
                        "[OPTIONS]\r\n"
                        "Compatibility=1.1 or later\r\n"
                        "Compiled file=Blank.chm\r\n"
                        "Display compile progress=No\r\n"
                        "Language=0x409 English (United States)\r\n"
                        "Title=Blank Help\r\n"
                        "\r\n"
                        "[FILES]\r\n"
                        "\r\n");
}

/// The row of the grid's cell that a screen reader takes for the focused one; -1 for none.
int AccessibleFocusRow(CGridCtrl* grid) {
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(grid)->focusChild();
    // A focus child that is no table cell counts as none too. Rows count from 0 here, one less
    // than in the project's own rows.
    return focused != nullptr && focused->tableCellInterface() != nullptr
               ? focused->tableCellInterface()->rowIndex()
               : -1;
}

}  // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for its namesake. Each test builds its own CDialogFixture and so starts with a new dialog.
class CAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void TheChoosersSayWhatAClickOpensAndTheirTipsDescribeThem() {
        CDialogFixture fixture;
        const struct {
            ControlId id;
            QString name;
        } choosers[] = {
            {kIdBrowseProject, QStringLiteral("Choose the help project file\u2026")},
            {kIdBrowseStyleSheet, QStringLiteral("Choose the style sheet\u2026")},
        };
        for (const auto& chooser : choosers) {
            QWidget* button = fixture.dialog.Control(chooser.id);
            QCOMPARE(NameOf(button), chooser.name);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(accessible->text(QAccessible::Description), button->toolTip());
            // The comparison above would also hold for two empty texts, so the tip must have some
            // text.
            QVERIFY(!button->toolTip().isEmpty());
        }
    }

    void TheLabelsNameTheirEdits() {
        CDialogFixture fixture;
        const struct {
            // The labels are addressed by their position among the dialog's controls, not by an
            // ID, so a change of that order has to be carried over to 11 and 12.
            std::size_t label;
            ControlId edit;
        } pairs[] = {{11, kIdProjectPath}, {12, kIdStyleSheetPath}};
        for (const auto& pair : pairs) {
            QWidget* label = fixture.dialog.ControlAt(pair.label);
            QWidget* edit = fixture.dialog.Control(pair.edit);
            QCOMPARE(qobject_cast<QLabel*>(label)->buddy(), edit);
            // The relation names the part played by the objects given back: asked of the edit,
            // Label gives its label; asked of the label, Labelled gives its edit. Qt derives both
            // from the buddy checked above.
            QCOMPARE(Related(edit, QAccessible::Label), QList<QObject*>{label});
            QCOMPARE(Related(label, QAccessible::Labelled), QList<QObject*>{edit});
        }
    }

    void TheSizeGripAndTheHelpTextHaveNames() {
        CDialogFixture fixture;
        QVERIFY(fixture.ShowActive());
        auto* grip = fixture.dialog.findChild<QSizeGrip*>();
        QVERIFY(grip != nullptr);
        QCOMPARE(NameOf(grip), QStringLiteral("Size grip: drag to resize the window"));
        fixture.dialog.OnHelp();
        // The help window is looked up among the dialog's descendants once OnHelp has run. The
        // name checked is that of the text browser inside it, not the window's.
        auto* text = fixture.dialog.findChild<CHelpWindow*>()->findChild<QTextBrowser*>();
        QCOMPARE(NameOf(text), QStringLiteral("Quillory help page"));
    }

    void ARowWhosePageWasDeletedIsNamedByItsTitle() {
        CTempFolder folder;
        CDialogFixture fixture("", kNoTicks);
        fixture.OpenSample(folder);
        CHelpProject& project = fixture.Project();
        project.Refresh();  // the titles of the pages the opening found
        const int row = RowWith(project, kColumnFileName, "Glossary.html");
        QVERIFY(row > 0);
        // Asks the model on every call, so the same lambda gives the name before and after the
        // deletion. The project's rows count from 1 and the model's from 0: project row 3 is
        // header section 2.
        const auto rowName = [&] {
            return fixture.dialog.Grid()
                ->model()
                ->headerData(row - 1, Qt::Vertical, Qt::AccessibleTextRole)
                .toString();
        };
        QCOMPARE(rowName(), QStringLiteral("Glossary.html"));
        // Deleting the file tells the dialog nothing. The Refresh that follows finds the page
        // gone, and the title read by the earlier Refresh is what the row is then named by.
        std::remove(folder.File("Glossary.html").c_str());
        project.Refresh();
        // The row keeps its place and its title once its page is gone.
        QCOMPARE(project.Rows().CellText(row, kColumnFileName), std::string());
        QCOMPARE(rowName(), QStringLiteral("(page removed) Sample Help: Glossary of Terms"));
    }

    void AnEmptyGridTellsItsColumnsWithoutAWarning_data() {
        QTest::addColumn<bool>("blankProjectOpen");
        QTest::newRow("no project open") << false;
        QTest::newRow("a project without rows") << true;
    }

    void AnEmptyGridTellsItsColumnsWithoutAWarning() {
        QFETCH(bool, blankProjectOpen);
        CTempFolder folder;
        CDialogFixture fixture("", kNoTicks);
        QVERIFY(fixture.ShowActive());
        if (blankProjectOpen) {
            // OnBrowseProject takes its path from the queued answers, so the answer has to be
            // there before the call.
            fixture.files.answers.push_back(WriteBlankProject(folder));
            fixture.dialog.OnBrowseProject();
            // No message and the path in the edit show that the project was opened, so the zero
            // rows below are those of an open project and not of a failed opening.
            QCOMPARE(fixture.user.messages, std::vector<std::string>{});
            QCOMPARE(fixture.dialog.Control(kIdProjectPath)->property("text").toString(),
                     QString::fromStdString(folder.File("Blank.hhp")));
        }
        // From here on, a warning with at least one character of text fails the test. It is set
        // after the opening, so it covers just the questions asked of the grid.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        CGridCtrl* grid = fixture.dialog.Grid();
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(grid)->tableInterface();
        QCOMPARE(table->rowCount(), 0);
        const QStringList headers = {"Type", "Dialog ID", "Filename", "Page title",
                                     "Date", "Time",      "HHP?",     "HHC?"};
        QCOMPARE(table->columnCount(), headers.size());
        for (int column = 0; column < table->columnCount(); ++column) {
            QCOMPARE(grid->model()->headerData(column, Qt::Horizontal).toString(), headers[column]);
            // As AT-SPI's Table.GetColumnHeader asks for it.
            QAccessibleInterface* first = table->cellAt(0, column);
            // A table of 0 rows has no row 0, yet cellAt must give a cell for it, because the
            // column header is reached through that cell.
            QVERIFY(first != nullptr && first->tableCellInterface() != nullptr);
            const QList<QAccessibleInterface*> header =
                first->tableCellInterface()->columnHeaderCells();
            QCOMPARE(header.size(), 1);
            QCOMPARE(header.front()->text(QAccessible::Name), headers[column]);
        }
    }

    void HomeAndEndMoveTheAccessibleFocusWithTheRow() {
        CTempFolder folder;
        CDialogFixture fixture("", kNoTicks);
        QVERIFY(fixture.ShowActive());
        fixture.OpenSample(folder);
        CGridCtrl* grid = fixture.dialog.Grid();
        grid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Down);
        const int last = grid->model()->rowCount() - 1;
        // End comes twice so that it is also tried straight after Home, from the first row.
        const struct {
            Qt::Key key;
            int row;
        } keys[] = {{Qt::Key_End, last}, {Qt::Key_Home, 0}, {Qt::Key_End, last}};
        for (const auto& step : keys) {
            QTest::keyClick(grid, step.key);
            QCOMPARE(grid->currentIndex().row(), step.row);
            // The view, the project and the accessible interface must agree on the row. After Home
            // the view and the accessible focus are at 0 and the project's focus cell is at 1.
            QCOMPARE(fixture.Project().Rows().FocusCell().row, step.row + 1);
            QCOMPARE(AccessibleFocusRow(grid), step.row);
        }
    }
};

// The class with Q_OBJECT is declared in this source file, so moc's code for it has to be included
// after it.
QTEST_MAIN(CAccessibilityTest)
#include "accessibility_test.moc"
