// The main dialog's ways of the desktop: mnemonics, the sort indicator, the row menu, the find
// bar, the caption, the size kept for the next start, and the function keys.

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <set>
#include <string>
#include <vector>

#include "project/columns.h"
#include "resources/dialog_layouts.h"
#include "support/profile.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/find_bar.h"
#include "ui/grid_ctrl.h"
#include "ui/help_window.h"

namespace {

/// A refresh period so long that no tick comes while a test runs.
constexpr DialogTimings kNoTicks{.refreshMilliseconds = 3600 * 1000};

/// A dialog shown and active with a copy of the sample project open.
struct COpenSample {
    // The empty text is the profile the dialog starts from. The dialog is shown before the sample
    // is opened, so the tests see a project arrive in a window already on the screen.
    COpenSample() : fixture("", kNoTicks) {
        active = fixture.ShowActive();
        fixture.OpenSample(folder);
    }
    CTempFolder folder;
    CDialogFixture fixture;
    // Whether the window became active. A QVERIFY in the constructor could not stop the test, so
    // the tests that rely on the keyboard focus check this themselves.
    bool active = false;
};

/// The help ID of the highlighted row; empty without one.
std::string HighlightedHelpId(const CHelpProject& project) {
    return project.Rows().CellText(project.Rows().FocusCell().row, kColumnDialogId);
}

/// What an open menu shows, item by item.
struct MenuItem {
    // As QAction gives it, with the & before the mnemonic letter.
    QString text;
    bool enabled;
    // Lets QCOMPARE compare whole menus, order included.
    bool operator==(const MenuItem&) const = default;
};

/// Right-clicks `at` in `widget`, records the menu that opens and chooses its item `choose`
/// (-1: closes it without a choice).
std::vector<MenuItem> RightClick(QWidget* widget, QPoint at, int choose) {
    std::vector<MenuItem> items;
    // An open menu runs its own event loop and holds up sendEvent below until it closes, so the
    // answer to it is queued beforehand and runs inside that loop. The lambda uses the locals by
    // reference; if no menu is open it returns before touching them, and the list stays empty.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        for (const QAction* action : menu->actions()) {
            items.push_back({action->text(), action->isEnabled()});
        }
        if (choose >= 0) {
            // The index counts from 0 over all actions, separators included, and must lie inside
            // the menu. Return then triggers the active item and closes the menu.
            menu->setActiveAction(menu->actions().at(choose));
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            // Without this the menu would wait for input and the test would hang.
            menu->close();
        }
    });
    // The event carries the position twice, in the widget's own coordinates and in those of the
    // screen.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    return items;
}

}  // namespace

// Each test builds its own fixture. Most go through the window as a user would, with keys, clicks
// and context menu events, and then read the outcome from the widgets, the project's rows or the
// fixture's records. Keys and shortcuts depend on the active window, so those tests check first
// that the dialog is active.
class CDesktopHabitsTest : public QObject {
    Q_OBJECT

private slots:
    void EveryWordButtonAndBothLabelsHaveTheirOwnMnemonic() {
        CDialogFixture fixture;
        std::set<QChar> letters;
        std::vector<QString> captions;
        for (QPushButton* button : fixture.dialog.findChildren<QPushButton*>()) {
            // The buttons that show just "::" have no word to take a letter from and are left out.
            if (button->text() != QStringLiteral("::")) {
                captions.push_back(button->text());
            }
        }
        // The two labels are fetched by their place among the controls, not by an ID; a change in
        // that order would make the cast fail.
        for (const std::size_t label : {11, 12}) {
            captions.push_back(qobject_cast<QLabel*>(fixture.dialog.ControlAt(label))->text());
        }
        // Six word buttons and the two labels. The count guards the loop below, which would pass
        // on an empty list.
        QCOMPARE(captions.size(), std::size_t(8));
        for (const QString& caption : captions) {
            QCOMPARE(caption.count(QLatin1Char('&')), 1);
            // The mnemonic is the character after the &: in "HTML E&dit" the & is at 6 and the
            // letter at 7, a d. Case is dropped because Alt with a letter does not tell D from d.
            const QChar letter = caption.at(caption.indexOf(QLatin1Char('&')) + 1).toLower();
            // insert gives false in second when the letter is already taken, and the report then
            // names the second caption that uses it.
            QVERIFY2(letters.insert(letter).second, qPrintable(caption));
        }
    }

    void AltAndALetterReachesItsControl() {
        COpenSample sample;
        QVERIFY(sample.active);
        CQuilloryDlg& dialog = sample.fixture.dialog;
        // A label's letter goes to its edit.
        QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), dialog.Control(kIdProjectPath));
        QTest::keyClick(&dialog, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), dialog.Control(kIdStyleSheetPath));
        // A button's letter clicks it, as the desktops show a click: pressed for a moment.
        QTest::keyClick(&dialog, Qt::Key_E, Qt::AltModifier);
        // The click takes effect when the button comes up again a moment later, so the check is
        // repeated until it holds or times out.
        QTRY_COMPARE(sample.fixture.started,
                     (std::vector<std::vector<std::string>>{{"xdg-open", sample.folder.Path()}}));
        QTest::keyClick(&dialog, Qt::Key_H, Qt::AltModifier);
        QTRY_COMPARE(dialog.findChildren<CHelpWindow*>().size(), 1);
    }

    void F1IsHelpAndCtrlQIsQuit() {
        CDialogFixture fixture;
        QVERIFY(fixture.ShowActive());
        QTest::keyClick(&fixture.dialog, Qt::Key_F1);
        QCOMPARE(fixture.dialog.findChildren<CHelpWindow*>().size(), 1);
        // The help window may have taken the activation, and the dialog's shortcuts work while its
        // own window is active. The first call asks the window system; the second sets Qt's own
        // idea of the active window at once.
        fixture.dialog.activateWindow();
        QApplication::setActiveWindow(&fixture.dialog);
        QTest::keyClick(&fixture.dialog, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!fixture.dialog.isVisible());
        QCOMPARE(fixture.dialog.result(), int(QDialog::Accepted));
    }

    void TheHeaderShowsTheSortOfItsColumn() {
        COpenSample sample;
        QHeaderView* header = sample.fixture.dialog.Grid()->horizontalHeader();
        QVERIFY(!header->isSortIndicatorShown());
        // Five pixels inside the section and half way down the header. Both clicks use the same
        // point, so the second one reverses the sort of the first.
        const QPoint dialogId(header->sectionViewportPosition(kColumnDialogId) + 5,
                              header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, dialogId);
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorSection(), int(kColumnDialogId));
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, dialogId);
        QCOMPARE(header->sortIndicatorSection(), int(kColumnDialogId));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    void ARightClickOnARowHighlightsItAndOffersItsCommands() {
        COpenSample sample;
        CHelpProject& project = sample.fixture.Project();
        CGridCtrl* grid = sample.fixture.dialog.Grid();
        const int row = RowWith(project, kColumnDialogId, "HIDD_SAMPLE_DIALOG");
        const QPoint at =
            grid->visualRect(grid->model()->index(row - 1, kColumnPageTitle)).center();
        // Copy Help ID, the last item.
        const std::vector<MenuItem> items = RightClick(grid->viewport(), at, 4);
        // HTML Edit can create a page that is missing, so it is enabled here, while the items that
        // work on an existing page are not. Copy Help ID needs just the row.
        const std::vector<MenuItem> expected = {
            {QStringLiteral("HTML E&dit"), true},    {QStringLiteral("&Add To Contents"), false},
            {QStringLiteral("&Open Page"), false},   {QStringLiteral("Copy &File Name"), false},
            {QStringLiteral("Copy Help &ID"), true},
        };
        QCOMPARE(items, expected);
        // No row was highlighted before, so the right click itself moved the highlight.
        QCOMPARE(project.Rows().FocusCell().row, row);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("HIDD_SAMPLE_DIALOG"));

        // Open Page opens with the desktop's opener, whatever the profile says for "open".
        const int options = RowWith(project, kColumnFileName, "OPTIONS.htm");
        // Item 2 is Open Page. The click falls on another column than before; the menu belongs to
        // the row, not to the cell.
        RightClick(grid->viewport(),
                   grid->visualRect(grid->model()->index(options - 1, kColumnType)).center(), 2);
        // The page is an argument of its own and so has no quotes.
        QCOMPARE(sample.fixture.started, (std::vector<std::vector<std::string>>{
                                             {"xdg-open", sample.folder.File("OPTIONS.htm")}}));
        QVERIFY(sample.fixture.verbs.empty());
    }

    void BesideTheRowsTheMenuIsTheDialogsOwn() {
        CDialogFixture fixture("", kNoTicks);
        QVERIFY(fixture.ShowActive());
        CGridCtrl* grid = fixture.dialog.Grid();
        // No project is open, so the point near the lower left corner lies on no row. The -1
        // closes the menu without choosing its item.
        const std::vector<MenuItem> items =
            RightClick(grid->viewport(), QPoint(5, grid->viewport()->height() - 5), -1);
        QCOMPARE(items, (std::vector<MenuItem>{{QStringLiteral("&About Quillory..."), true}}));
    }

    void CtrlFFindsRowsAndEscapeHidesTheBarBeforeItEndsTheTool() {
        COpenSample sample;
        QVERIFY(sample.active);
        CQuilloryDlg& dialog = sample.fixture.dialog;
        CFindBar* bar = dialog.FindBar();
        QVERIFY(!bar->isVisible());
        // Kept from before the bar opens, to show that the grid gives up the bar's height and gets
        // it back.
        const QRect grid = dialog.Grid()->geometry();
        QTest::keyClick(&dialog, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(bar->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar->Edit()));
        // Below the grid, which makes room for it.
        QCOMPARE(dialog.Grid()->geometry().bottom() + 1, bar->geometry().top());
        QCOMPARE(bar->geometry().bottom(), grid.bottom());

        // The text is typed key by key and the row is found without Enter. Lower case finds
        // HIDD_OPTIONS.
        QTest::keyClicks(bar->Edit(), QStringLiteral("options"));
        QCOMPARE(HighlightedHelpId(sample.fixture.Project()), std::string("HIDD_OPTIONS"));
        // The grid's current cell and the project's focus row must name the same row, one counting
        // from 0 and the other from 1.
        QCOMPARE(dialog.Grid()->currentIndex().row() + 1,
                 sample.fixture.Project().Rows().FocusCell().row);
        bar->Edit()->clear();
        // This text fits several rows, so Enter has another match to go to.
        QTest::keyClicks(bar->Edit(), QStringLiteral("HIDD_"));
        const std::string first = HighlightedHelpId(sample.fixture.Project());
        QTest::keyClick(bar->Edit(), Qt::Key_Return);
        const std::string next = HighlightedHelpId(sample.fixture.Project());
        // rfind with position 0 looks at the start alone, so it is a test for the prefix. The row
        // must be another match, not just another row.
        QVERIFY(next.rfind("HIDD_", 0) == 0 && next != first);
        QVERIFY(dialog.isVisible());

        QTest::keyClick(bar->Edit(), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.Grid()->geometry(), grid);
        // The bar is hidden, so the key goes to whatever widget has the focus now; this second
        // Escape ends the dialog.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void TheCaptionNamesTheOpenProject() {
        CDialogFixture fixture("", kNoTicks);
        QCOMPARE(fixture.dialog.windowTitle(), QStringLiteral("Quillory"));
        CTempFolder folder;
        fixture.OpenSample(folder);
        QCOMPARE(fixture.dialog.windowTitle(), QStringLiteral("Sample.hhp \u2014 Quillory"));
    }

    void TheSizeAtTheEndIsTheSizeOfTheNextStart() {
        std::string profile;
        QSize outer;
        for (const bool byQuit : {true, false}) {
            CDialogFixture fixture("", kNoTicks);
            QVERIFY(fixture.ShowActive());
            // Grows the dialog by 120 x 80 in the first round and by 130 x 80 in the second, so
            // the two rounds write different widths.
            fixture.dialog.resize(fixture.dialog.size() + QSize(120 + (byQuit ? 0 : 10), 80));
            QApplication::processEvents();
            // The frame counts too: the profile holds the outer size, not that of the client area.
            outer = fixture.dialog.frameGeometry().size();
            if (byQuit) {
                fixture.dialog.accept();
            } else {
                fixture.dialog.close();
            }
            const CProfile written(fixture.config.File("Quillory.ini"));
            // The default of -1 cannot be a width, so a missing entry fails the comparison.
            QCOMPARE(written.GetInt("Dialog", "DSize-cx", -1), outer.width());
            QCOMPARE(written.GetInt("Dialog", "DSize-cy", -1), outer.height());
            // The second round overwrites this and outer together, so the next start is checked
            // against the size left by close().
            profile = fixture.ProfileText();
        }
        CDialogFixture next(profile, kNoTicks);
        QVERIFY(next.ShowActive());
        // The window system may apply the size a little after the window is shown, so the check is
        // repeated for a while.
        QTRY_COMPARE(next.dialog.frameGeometry().size(), outer);
    }
};

QTEST_MAIN(CDesktopHabitsTest)
#include "desktop_habits_test.moc"
