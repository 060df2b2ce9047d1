// The main dialog as the user first meets it: its controls, sizes, tab order, tooltips, the
// refresh timer and its focus gate, and the About box.

#include <QAbstractEventDispatcher>
#include <QAbstractItemModel>
#include <QAccessible>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <string>

#include "project/columns.h"
#include "resources/dialog_layouts.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/dialog_units.h"
#include "ui/grid_ctrl.h"
#include "ui/tool_tips.h"

namespace {

// The numbers that template 102 gives its controls; the window's tests use the names.
static_assert(kIdOk == 1 && kIdBrowseProject == 1000 && kIdProjectPath == 1001 &&
              kIdLaunchProject == 1002 && kIdHtmlEdit == 1003 && kIdGrid == 1004 &&
              kIdAddToContents == 1005 && kIdBrowseStyleSheet == 1006 &&
              kIdStyleSheetPath == 1007 && kIdExploreProject == 1008 && kIdHelp == 57670 &&
              kIdNone == -1);

/// Template 102 as the dialog must show it, control by control in template order.
struct TemplateControl {
    // kIdNone marks a control without a number of its own, which can be reached by its position in
    // the template only.
    ControlId id;
    // Null means that the caption is not compared; an empty string means that the control must
    // show no text.
    const char* caption;
    // In dialog units, which depend on the font; CDialogUnits turns them into pixels.
    int x, y, width, height;
};

// The order matters: the index of an entry is the one passed to ControlAt. Tests rely on entries
// 11 and 12 being the two text labels and 13 the icon, so a new entry in between means changing
// those numbers too.
constexpr std::array<TemplateControl, 14> kMainDialog = {{
    {kIdBrowseProject, "::", 75, 7, 12, 14},
    {kIdProjectPath, "", 90, 7, 379, 14},
    {kIdBrowseStyleSheet, "::", 75, 26, 12, 14},
    {kIdStyleSheetPath, "", 90, 26, 379, 14},
    {kIdGrid, nullptr, 7, 47, 509, 200},
    {kIdOk, "&Quit", 7, 257, 50, 16},
    {kIdHelp, "&Help", 57, 257, 50, 16},
    {kIdExploreProject, "&Explore Project", 280, 257, 58, 16},
    {kIdLaunchProject, "&Launch .hhp", 338, 257, 58, 16},
    {kIdHtmlEdit, "HTML E&dit", 396, 257, 58, 16},
    {kIdAddToContents, "&Add To Contents", 455, 257, 58, 16},
    {kIdNone, "Help &Project (*.hhp):", 8, 10, 64, 8},
    {kIdNone, "Help &Style Sheet:", 7, 29, 56, 8},
    {kIdNone, nullptr, 483, 14, 20, 20},
}};

struct ExpectedTip {
    ControlId id;
    const char* text;
};

// Serves as the expected text for tooltips and for screen reader descriptions alike. The two
// blanks inside the grid's tip are deliberate input: the wrapping tests check that none gets lost.
// Quit and Help have no entry because they show no tip.
constexpr std::array<ExpectedTip, 9> kToolTips = {{
    {kIdBrowseProject, "Click to select HTML Help Project using the file chooser"},
    {kIdProjectPath,
     "HTML Help Project file (Tip: Use the adjacent button to select using the file chooser)"},
    {kIdBrowseStyleSheet,
     "Click to select an optional cascading style sheet file using the file chooser"},
    {kIdStyleSheetPath,
     "Optional cascading style sheet file (Tip: Use the adjacent button to select using the "
     "file chooser)"},
    {kIdGrid,
     "Grid containing all dialog IDs from HTMLDefines.h and all html pages in help project "
     "folder.  (Tip: double click on a row to create/edit the html page and add to Project "
     "(*.hhp) file.)"},
    {kIdExploreProject, "Explore Project folder in the file manager"},
    {kIdLaunchProject, "Launch the program the profile sets for help projects with this project"},
    {kIdHtmlEdit, "Edit or create the web page at the highlight position in the grid"},
    {kIdAddToContents,
     "Add highlighted file in grid to default position in HTML Help Contents file (*.hhc)"},
}};

// Gives the text as it was set, with the `&` that marks the shortcut letter. Other kinds of widget
// give an empty string, so the grid and the icon have null captions in the table and are not
// compared.
QString CaptionOf(QWidget* control) {
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        return button->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return edit->text();
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    return {};
}

/// Sends the toolkit's tooltip request to `control`, as resting the mouse on it does.
void AskForToolTip(QWidget* control) {
    // The event needs the same point twice, in the control's coordinates and on the screen. The
    // centre is inside the control whatever its size.
    const QPoint inside(control->width() / 2, control->height() / 2);
    QHelpEvent event(QEvent::ToolTip, inside, control->mapToGlobal(inside));
    QApplication::sendEvent(control, &event);
}

/// Ticks and tips short enough that a test waits several of them out in a moment.
constexpr DialogTimings kQuickTimings{.refreshMilliseconds = 50, .toolTipShowMilliseconds = 200};

/// The periods of the timers that `object` runs, in milliseconds.
QList<int> TimerPeriods(QObject& object) {
    QList<int> periods;
    // The dispatcher lists timers by the object that registered them. A QTimer registers under
    // itself, so a timer held in a child object would not be found by asking for the dialog.
    for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(&object)) {
        periods.append(timer.interval);
    }
    return periods;
}

bool WaitForRows(CHelpProject& project, int rows, int milliseconds) {
    // The wait keeps processing events, so the refresh timer can tick meanwhile. `rows` includes
    // the header row, as RowCount does: an empty table counts 1.
    return QTest::qWaitFor([&] { return project.Rows().RowCount() == rows; }, milliseconds);
}

/// A refresh period so long that no tick comes while a test runs.
constexpr DialogTimings kNoTicks{.refreshMilliseconds = 3600 * 1000};

int TotalColumnWidth(const CGridCtrl& grid) {
    int total = 0;
    // Adds up the widths of the model's columns; tests compare the sum with the viewport's width
    // to see that the columns leave neither a gap nor an overhang.
    for (int column = 0; column < grid.model()->columnCount(); ++column) {
        total += grid.columnWidth(column);
    }
    return total;
}

/// Drags the right edge of the header of `column` by `dx` pixels, as the user resizes a column.
void DragColumnEdge(CGridCtrl& grid, int column, int dx) {
    QHeaderView* header = grid.horizontalHeader();
    // The last pixel inside the section, where the header takes a press as the start of a resize.
    // A section at 100 that is 80 wide gives 100 + 80 - 1 = 179.
    const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const int y = header->height() / 2;
    // The header is a scroll area, so mouse events go to its viewport, whose coordinates `edge`
    // already uses.
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(header->viewport(), QPoint(edge + dx, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + dx, y));
}

/// What a screen reader hears of `widget`: its name, then its description.
QStringList Spoken(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (accessible == nullptr) {
        // Callers read the list with value(), which gives an empty string for a missing entry, so
        // this shows up as a failed comparison and not as a crash.
        return {};
    }
    return {accessible->text(QAccessible::Name), accessible->text(QAccessible::Description)};
}

/// Opens the sample and highlights its first row: every command can act, and the tooltips are
/// the controls' own, without a reason why they cannot.
void OpenSampleWithARowHighlighted(CDialogFixture& fixture, const CTempFolder& folder) {
    // The order matters: opening a project leaves no row highlighted, so the highlight has to be
    // set afterwards. Row 0 is the header, which makes row 1 the first one with data.
    fixture.OpenSample(folder);
    fixture.Project().Rows().SetFocusCell({1, kColumnDialogId});
}

bool HasFileRow(const CHelpProject& project, const std::string& fileName) {
    // Starts at 1 to pass over the header row. On a table with nothing but its header the loop
    // does not run and the answer is false.
    for (int row = 1; row < project.Rows().RowCount(); ++row) {
        if (project.Rows().CellText(row, 2) == fileName) {
            return true;
        }
    }
    return false;
}

}  // namespace

class CQuilloryDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function. The tooltip is shared by the whole
    // application, so one left by an earlier test could be mistaken for the next test's own.
    void init() { QToolTip::hideText(); }

    void EveryControlSitsAtItsTemplateRectangleWithItsCaption() {
        CDialogFixture fixture;
        QVERIFY(fixture.ShowActive());
        // The template's numbers have to be converted with the dialog's own font, or the expected
        // pixels would not match the layout.
        const CDialogUnits units(fixture.dialog.font());
        // The size agrees with the table: the grid ends at 7 + 509 = 516, which leaves a margin of
        // 7 up to 523, and the buttons end at 257 + 16 = 273, which leaves 6 up to 279.
        QCOMPARE(fixture.dialog.size(), QSize(units.X(523), units.Y(279)));
        for (std::size_t i = 0; i < kMainDialog.size(); ++i) {
            const TemplateControl& expected = kMainDialog[i];
            QWidget* control = fixture.dialog.ControlAt(i);
            QVERIFY2(control != nullptr, qPrintable(QString::number(i)));
            // Entries with a number must be the same widget whether looked up by position or by
            // number. The labels and the icon share kIdNone, so a lookup by number could not tell
            // them apart.
            if (expected.id != kIdNone) {
                QCOMPARE(fixture.dialog.Control(expected.id), control);
            }
            QCOMPARE(control->geometry(),
                     units.Rect(expected.x, expected.y, expected.width, expected.height));
            if (expected.caption != nullptr) {
                QCOMPARE(CaptionOf(control), QString::fromUtf8(expected.caption));
            }
        }
        QCOMPARE(fixture.dialog.Control(kIdGrid), static_cast<QWidget*>(fixture.dialog.Grid()));
        // The labels have fixed rectangles, so a text wider than its label would be cut off. The
        // measured text still holds its `&`, which makes the check slightly stricter than what is
        // drawn.
        for (const std::size_t label : {11, 12}) {
            auto* text = qobject_cast<QLabel*>(fixture.dialog.ControlAt(label));
            QVERIFY(QFontMetrics(text->font()).horizontalAdvance(text->text()) <= text->width());
        }
        // The last template entry is a label that carries a picture and no text.
        auto* icon = qobject_cast<QLabel*>(fixture.dialog.ControlAt(13));
        QVERIFY(icon != nullptr && !icon->pixmap().isNull());
    }

    void TheDialogIsCalledQuilloryAndCarriesTheIcon() {
        CDialogFixture fixture;
        QCOMPARE(fixture.dialog.windowTitle(), QStringLiteral("Quillory"));
        const QList<QSize> sizes = fixture.dialog.windowIcon().availableSizes();
        // The window icon must offer images at exactly these sizes, not just one that gets scaled.
        for (const int size : {16, 32, 48}) {
            QVERIFY(sizes.contains(QSize(size, size)));
        }
        QVERIFY(fixture.dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(fixture.dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }

    // Follows the focus chain from the first control and notes the ones that have a number in the
    // list. Other widgets in the chain, such as inner parts of the grid, match no number and are
    // passed over.
    void TabOrderIsTemplateOrder() {
        CDialogFixture fixture;
        const std::array<ControlId, 11> expected = {
            kIdBrowseProject,  kIdProjectPath,    kIdBrowseStyleSheet,
            kIdStyleSheetPath, kIdGrid,           kIdOk,
            kIdHelp,           kIdExploreProject, kIdLaunchProject,
            kIdHtmlEdit,       kIdAddToContents};
        std::vector<int> seen;
        QWidget* start = fixture.dialog.Control(expected.front());
        QWidget* widget = start;
        do {
            for (const ControlId id : expected) {
                if (fixture.dialog.Control(id) == widget) {
                    seen.push_back(id);
                }
            }
            widget = widget->nextInFocusChain();
        } while (widget != start && seen.size() <= expected.size());
        QCOMPARE(seen, std::vector<int>(expected.begin(), expected.end()));
    }

    // A Qt table view by default uses Tab to move from cell to cell, which would trap the keyboard
    // user in a filled grid. Rows and an active window are both needed for this check: keys find
    // their target through the focus widget.
    void TabAndShiftTabLeaveAFilledGridInTemplateOrder() {
        CDialogFixture fixture;
        CTempFolder folder;
        QVERIFY(fixture.ShowActive());
        fixture.OpenSample(folder);
        QVERIFY(fixture.Project().Rows().RowCount() > 3);
        CGridCtrl* grid = fixture.dialog.Grid();
        // Puts the focus back on the grid before each key, so one case does not depend on where
        // the previous one ended. The key goes to whichever widget has the focus, as a real key
        // press would.
        const auto focusAfter = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            grid->setFocus(Qt::TabFocusReason);
            QTest::keyClick(grid, Qt::Key_Down);  // a current row, as a user picks one
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            return QApplication::focusWidget();
        };
        // Qt reports Shift+Tab as the key Backtab, hence the key and modifier pairs. Quit follows
        // the grid in the template and the style sheet edit comes before it; Ctrl makes no
        // difference to the direction.
        const struct {
            const char* keys;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            ControlId next;
        } cases[] = {
            {"Tab", Qt::Key_Tab, Qt::NoModifier, kIdOk},
            {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, kIdStyleSheetPath},
            {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, kIdOk},
            {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier,
             kIdStyleSheetPath},
        };
        for (const auto& c : cases) {
            QCOMPARE(focusAfter(c.key, c.modifiers), fixture.dialog.Control(c.next));
            // A key that ended the dialog would also move the focus away, so its visibility is
            // checked too, with the key's name as the failure message.
            QVERIFY2(fixture.dialog.isVisible(), c.keys);
        }

        // Tab goes round every control once and back to the first.
        const std::array<ControlId, 11> order = {
            kIdBrowseProject,  kIdProjectPath,    kIdBrowseStyleSheet,
            kIdStyleSheetPath, kIdGrid,           kIdOk,
            kIdHelp,           kIdExploreProject, kIdLaunchProject,
            kIdHtmlEdit,       kIdAddToContents};
        // Leaving the project edit opens the chosen project once more, which leaves no row
        // highlighted: until one is, Tab passes over the buttons that need one.
        fixture.dialog.Control(kIdProjectPath)->setFocus(Qt::TabFocusReason);
        // Moving on at once makes the project edit lose the focus, which is what triggers the
        // reopening, and leaves the walk at the first entry of `order`.
        fixture.dialog.Control(kIdBrowseProject)->setFocus(Qt::TabFocusReason);
        QVERIFY(!fixture.dialog.Control(kIdHtmlEdit)->isEnabled());
        // With a row highlighted the buttons that were disabled can take the focus, so the walk
        // can meet the full list.
        fixture.Project().Rows().SetFocusCell({1, kColumnDialogId});
        for (std::size_t i = 1; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // The walk starts on entry 0, so the first Tab must reach entry 1. The eleventh gives
            // 11 % 11 = 0, back at the first control.
            QCOMPARE(QApplication::focusWidget(), fixture.dialog.Control(order[i % order.size()]));
        }
    }

    void TheColumnsFillTheGridAtStart() {
        // Without ticks no refresh can touch the columns between showing the window and measuring
        // them.
        CDialogFixture fixture("", kNoTicks);
        QVERIFY(fixture.ShowActive());
        const CGridCtrl* grid = fixture.dialog.Grid();
        QCOMPARE(TotalColumnWidth(*grid), grid->viewport()->width());
        for (int column = 0; column < kColumnCount; ++column) {
            // Strictly wider than the header's size hint, so no column heading is cut off at the
            // start.
            QVERIFY(grid->columnWidth(column) > grid->horizontalHeader()->sectionSizeHint(column));
        }
    }

    void AColumnSizedByHandKeepsItsWidthUntilTheNextProjectIsOpened() {
        CDialogFixture fixture("", kQuickTimings);
        CTempFolder folder;
        // One answer of the file chooser for each of the two calls of OnBrowseProject below. Both
        // must be queued, or the second opening would have no project to choose.
        fixture.files.answers.push_back(CDialogFixture::CopySample(folder));
        fixture.files.answers.push_back(folder.File("Sample.hhp"));
        QVERIFY(fixture.ShowActive());
        fixture.dialog.OnBrowseProject();
        CGridCtrl* grid = fixture.dialog.Grid();
        const int before = grid->columnWidth(kColumnPageTitle);
        // A negative distance drags the edge to the left: a column 200 pixels wide is dragged by
        // -100.
        DragColumnEdge(*grid, kColumnPageTitle, -before / 2);
        const int narrowed = grid->columnWidth(kColumnPageTitle);
        // Guards the rest of the test: if the drag missed the edge, the width would be unchanged
        // and the later comparisons would prove nothing.
        QVERIFY(narrowed < before);

        // The refresh asks for the focus as it ticks, so the counter shows that ticks went by.
        // Waiting for three more gives a refresh the chance to undo the width if it were going to.
        const int asked = fixture.user.focusQueries;
        QVERIFY(QTest::qWaitFor([&] { return fixture.user.focusQueries >= asked + 3; }, 5000));
        QCOMPARE(grid->columnWidth(kColumnPageTitle), narrowed);
        // The sum still equals the viewport's width, so the pixels given up by the narrowed column
        // went to other columns.
        QCOMPARE(TotalColumnWidth(*grid), grid->viewport()->width());

        // Opening a project is what resets the widths, even though a refresh does not.
        fixture.dialog.OnBrowseProject();
        QCOMPARE(grid->columnWidth(kColumnPageTitle), before);
    }

    void EveryControlHasANameAndADescriptionForScreenReaders() {
        CDialogFixture fixture;
        CTempFolder highlighted;
        OpenSampleWithARowHighlighted(fixture, highlighted);
        const QString project = QStringLiteral("Help Project (*.hhp):");
        const QString styleSheet = QStringLiteral("Help Style Sheet:");
        // The browse buttons show `::`, which says nothing when read aloud, so they need names of
        // their own. The other buttons are heard without the `&` of their captions, and each edit
        // takes the name of the label beside it.
        const struct {
            ControlId id;
            QString name;
        } names[] = {
            {kIdBrowseProject, QStringLiteral("Choose the help project file\u2026")},
            {kIdProjectPath, project},
            {kIdBrowseStyleSheet, QStringLiteral("Choose the style sheet\u2026")},
            {kIdStyleSheetPath, styleSheet},
            {kIdGrid, QStringLiteral("Dialog IDs and pages")},
            {kIdOk, QStringLiteral("Quit")},
            {kIdHelp, QStringLiteral("Help")},
            {kIdExploreProject, QStringLiteral("Explore Project")},
            {kIdLaunchProject, QStringLiteral("Launch .hhp")},
            {kIdHtmlEdit, QStringLiteral("HTML Edit")},
            {kIdAddToContents, QStringLiteral("Add To Contents")},
        };
        for (const auto& control : names) {
            const QStringList spoken = Spoken(fixture.dialog.Control(control.id));
            QCOMPARE(spoken.value(0), control.name);
            QVERIFY2(!spoken.value(1).isEmpty(), qPrintable(control.name));
        }
        // The description of these controls must be the tooltip word for word, so a change to a
        // tip has to be made in kToolTips for both checks.
        for (const ExpectedTip& tip : kToolTips) {
            QCOMPARE(Spoken(fixture.dialog.Control(tip.id)).value(1), QString::fromUtf8(tip.text));
        }
        // Quit and Help show no tooltip but still need a description, so theirs is checked apart
        // from the table.
        QCOMPARE(Spoken(fixture.dialog.Control(kIdOk)).value(1),
                 QStringLiteral("End Quillory; nothing is saved"));
        QCOMPARE(Spoken(fixture.dialog.Control(kIdHelp)).value(1),
                 QStringLiteral("Show the help page of Quillory"));
        // Position is the only way to reach the labels and the icon, which have no number.
        QCOMPARE(Spoken(fixture.dialog.ControlAt(11)).value(0), project);
        QCOMPARE(Spoken(fixture.dialog.ControlAt(12)).value(0), styleSheet);
        QCOMPARE(Spoken(fixture.dialog.ControlAt(13)).value(0), QStringLiteral("Quillory"));

        // The grid's rows go by their help IDs, or their pages where they have none.
        CTempFolder folder;
        fixture.OpenSample(folder);
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(fixture.dialog.Grid())->tableInterface();
        QVERIFY(table != nullptr);
        const CRowTable& rows = fixture.Project().Rows();
        // The project's rows count from 1 below the header, while the accessible table counts from
        // 0 without it. Project row 1 is therefore table row 0.
        for (int row = 1; row < rows.RowCount(); ++row) {
            const std::string& helpId = rows.CellText(row, kColumnDialogId);
            const std::string& name = helpId.empty() ? rows.CellText(row, kColumnFileName) : helpId;
            // Asks from a cell in the date column, which is neither of the two columns the name
            // can come from, so the answer has to come from the row's header.
            const QList<QAccessibleInterface*> headers =
                table->cellAt(row - 1, kColumnDate)->tableCellInterface()->rowHeaderCells();
            QCOMPARE(headers.size(), 1);
            QCOMPARE(headers.front()->text(QAccessible::Name), QString::fromStdString(name));
        }
    }

    // The label's picture must match the screen in two ways: its pixel ratio, and enough real
    // pixels to fill that ratio.
    void TheIconIsDrawnForTheScreensDensity() {
        CDialogFixture fixture;
        QVERIFY(fixture.ShowActive());
        const auto* icon = qobject_cast<QLabel*>(fixture.dialog.ControlAt(13));
        const qreal density = fixture.dialog.devicePixelRatioF();
        QCOMPARE(icon->pixmap().devicePixelRatio(), density);
        // Drawn from an image of at least its size in device pixels, not blown up.
        const QSize shown = icon->pixmap().deviceIndependentSize().toSize();
        // Asks the icon for the size in device pixels. A picture shown at 32 by 32 on a screen of
        // density 2 needs 64 by 64; an icon that could give 48 at most would fail the check below.
        const QSize image = fixture.dialog.windowIcon().actualSize(shown * density);
        QVERIFY(image.width() >= qRound(shown.width() * density));
        QCOMPARE(icon->pixmap().size(), image);
    }

    void TheFirstControlInTabOrderHasTheFocusAtStart() {
        CDialogFixture fixture;
        // Qt reports a focus widget for the active window only, so the dialog has to be active
        // before this can be asked.
        QVERIFY(fixture.ShowActive());
        QCOMPARE(QApplication::focusWidget(), fixture.dialog.Control(kIdBrowseProject));
    }

    void NoButtonIsADefaultButton() {
        CDialogFixture fixture;
        const QList<QPushButton*> buttons = fixture.dialog.findChildren<QPushButton*>();
        // The eight are the two browse buttons and the six along the bottom edge. The count also
        // keeps the loop from passing on an empty list.
        QCOMPARE(buttons.size(), 8);
        for (const QPushButton* button : buttons) {
            // Qt turns autoDefault on for push buttons in a dialog, and Enter in an edit could
            // then press one. Both properties must therefore be off for each button.
            QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->text()));
        }
    }

    void AtStartTheEditsAreEmptyAndTheGridHasOnlyItsHeader() {
        CDialogFixture fixture;
        // The project's table counts its header as a row, while the grid's model does not: the
        // same empty state is 1 here and 0 in the next check.
        QCOMPARE(fixture.Project().Rows().RowCount(), 1);
        QCOMPARE(fixture.dialog.Grid()->model()->rowCount(), 0);
        QCOMPARE(fixture.dialog.Grid()->model()->columnCount(), 8);
        QCOMPARE(ControlOf<QLineEdit>(fixture.dialog, kIdProjectPath)->text(), QString());
        QCOMPARE(ControlOf<QLineEdit>(fixture.dialog, kIdStyleSheetPath)->text(), QString());
        // Starting the dialog must not write anything to the profile.
        QVERIFY(fixture.ProfileText().empty());
    }

    void TheGridIsAReadOnlyListSortedByHeaderClicks() {
        CDialogFixture fixture;
        CTempFolder folder;
        QVERIFY(fixture.ShowActive());
        fixture.OpenSample(folder);
        CGridCtrl* grid = fixture.dialog.Grid();
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);

        const CRowTable& rows = fixture.Project().Rows();
        // Copies the texts of one column in row order, without the header. Being copies, they stay
        // as they were when the next click sorts the table again.
        const auto column = [&rows](int column) {
            std::vector<std::string> texts;
            for (int row = 1; row < rows.RowCount(); ++row) {
                texts.push_back(rows.CellText(row, column));
            }
            return texts;
        };
        QHeaderView* header = grid->horizontalHeader();
        // Five pixels into the section, away from its edge, where a press would resize the column
        // instead of sorting by it.
        const QPoint dialogIdHeader(header->sectionViewportPosition(1) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, dialogIdHeader);
        std::vector<std::string> ascending = column(1);
        QVERIFY(std::is_sorted(ascending.begin(), ascending.end()));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, dialogIdHeader);
        std::vector<std::string> descending = column(1);
        // Reading backwards and finding the texts sorted means that they run downwards.
        QVERIFY(std::is_sorted(descending.rbegin(), descending.rend()));
        // A column of equal texts would pass both order checks, so the two results must also
        // differ.
        QVERIFY(ascending != descending);
        // After sorting, the focus cell has its default value: no row stays highlighted.
        QCOMPARE(rows.FocusCell(), CellId{});
    }

    void GrowingTheDialogMovesAndSizesTheRegisteredControls() {
        CDialogFixture fixture;
        QVERIFY(fixture.ShowActive());
        // The expected places are computed from the measured ones, so this test does not depend on
        // the font or on dialog units.
        std::vector<QRect> before;
        for (std::size_t i = 0; i < kMainDialog.size(); ++i) {
            before.push_back(fixture.dialog.ControlAt(i)->geometry());
        }
        fixture.dialog.resize(fixture.dialog.size() + QSize(100, 50));
        // Lets waiting layout events run before the controls are measured.
        QTest::qWait(0);
        for (std::size_t i = 0; i < kMainDialog.size(); ++i) {
            QRect expected = before[i];
            // The grid takes up the growth in both directions. Quit and Help keep to the left and
            // move down; the four buttons on the right follow the bottom right corner. Edits,
            // browse buttons, labels and icon stay put, which the default case checks by leaving
            // the rectangle unchanged.
            switch (kMainDialog[i].id) {
                case kIdGrid:
                    expected.setSize(expected.size() + QSize(100, 50));
                    break;
                case kIdOk:
                case kIdHelp:
                    expected.translate(0, 50);
                    break;
                case kIdExploreProject:
                case kIdLaunchProject:
                case kIdHtmlEdit:
                case kIdAddToContents:
                    expected.translate(100, 50);
                    break;
                default:
                    break;
            }
            QCOMPARE(fixture.dialog.ControlAt(i)->geometry(), expected);
        }
    }

    void TheTemplateSizeIsTheSmallestSize() {
        CDialogFixture fixture;
        const CDialogUnits units(fixture.dialog.font());
        // The same figures as the starting size, so the user can enlarge the dialog but not shrink
        // it below its template.
        QCOMPARE(fixture.dialog.minimumSize(), QSize(units.X(523), units.Y(279)));
    }

    void ASavedSizeInTheProfileIsRestoredAtTheTopLeftCorner() {
        CDialogFixture fixture("[Dialog]\nDSize-cx=1200\nDSize-cy=800\n");
        QVERIFY(fixture.ShowActive());
        // The saved size covers the window with its frame, so frameGeometry is compared and not
        // size. The window system may settle the frame a little later, hence the repeated
        // comparison.
        QTRY_COMPARE(fixture.dialog.frameGeometry(), QRect(0, 0, 1200, 800));
    }

    void AHalfSavedSizeIsIgnored() {
        // The width is given without the height. Both are needed, so the width is dropped too and
        // the template's size applies.
        CDialogFixture fixture("[Dialog]\nDSize-cx=1200\n");
        const CDialogUnits units(fixture.dialog.font());
        QCOMPARE(fixture.dialog.size(), QSize(units.X(523), units.Y(279)));
    }

    void NineControlsHaveTheirTooltipsWordForWord() {
        CDialogFixture fixture;
        CTempFolder folder;
        OpenSampleWithARowHighlighted(fixture, folder);
        for (const ExpectedTip& tip : kToolTips) {
            QCOMPARE(fixture.dialog.Control(tip.id)->toolTip(), QString::fromUtf8(tip.text));
        }
        // An empty tooltip is part of the expected behaviour of these two, though they do have
        // descriptions for screen readers.
        QCOMPARE(fixture.dialog.Control(kIdOk)->toolTip(), QString());
        QCOMPARE(fixture.dialog.Control(kIdHelp)->toolTip(), QString());
    }

    void TooltipsWrapAtThreeHundredPixelsAndKeepEveryBlank() {
        CDialogFixture fixture;
        CTempFolder folder;
        OpenSampleWithARowHighlighted(fixture, folder);
        const QFontMetrics metrics(QToolTip::font());
        for (const ExpectedTip& tip : kToolTips) {
            const QString text = QString::fromUtf8(tip.text);
            const QString shown =
                fixture.dialog.ToolTips().ShownText(fixture.dialog.Control(tip.id));
            // Taking the line breaks out again must give the original text, so wrapping may insert
            // breaks but may not swallow the blank at which it breaks.
            QCOMPARE(QString(shown).remove(QLatin1Char('\n')), text);
            const QStringList lines = shown.split(QLatin1Char('\n'));
            for (const QString& line : lines) {
                // Blanks at either end of a line are left out of the measurement, because they are
                // kept and may reach past the limit without being seen.
                QVERIFY2(metrics.horizontalAdvance(line.trimmed()) <= 300, qPrintable(line));
            }
            // Checks both directions: a text that is too wide must be broken, and one that fits
            // must stay on a single line.
            if (metrics.horizontalAdvance(text) > 300) {
                QVERIFY(lines.size() > 1);
            } else {
                QCOMPARE(lines.size(), 1);
            }
        }
    }

    // The width of 60 puts breaks near the double blank. The long word at 30 has no blank at all,
    // so it has to be broken inside the word. The empty text must come back empty.
    void WrappingLeavesTheTextWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("two blanks") << QStringLiteral("first part.  second part") << 60;
        QTest::newRow("one long word") << QStringLiteral("Supercalifragilistic") << 30;
        QTest::newRow("fits") << QStringLiteral("short") << 300;
        QTest::newRow("empty") << QString() << 300;
    }
    void WrappingLeavesTheTextWhole() {
        QFETCH(QString, text);
        QFETCH(int, width);
        const QString wrapped = CToolTips::WrapToWidth(text, QToolTip::font(), width);
        QCOMPARE(QString(wrapped).remove(QLatin1Char('\n')), text);
        const QFontMetrics metrics(QToolTip::font());
        for (const QString& line : wrapped.split(QLatin1Char('\n'))) {
            // A line of one character cannot be broken further, so it may be wider than the limit.
            // An empty text splits into one empty line, which passes here as well.
            QVERIFY(line.size() <= 1 || metrics.horizontalAdvance(line.trimmed()) <= width);
        }
    }

    void RestingOnAControlShowsItsWrappedTip() {
        CDialogFixture fixture;
        QVERIFY(fixture.ShowActive());
        for (const ControlId id : {kIdBrowseProject, kIdGrid, kIdAddToContents}) {
            QWidget* control = fixture.dialog.Control(id);
            // The mouse rests on the grid's viewport and not on the grid, so the request goes
            // there. The expected text is still the one registered for the grid itself.
            AskForToolTip(id == kIdGrid ? fixture.dialog.Grid()->viewport() : control);
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), fixture.dialog.ToolTips().ShownText(control));
            QToolTip::hideText();
            // Hiding can take a moment. Without this wait the next round could see the old tip and
            // take it for the new one.
            QTRY_VERIFY(!QToolTip::isVisible());
        }
    }

    void QuitAndHelpShowNoTip() {
        CDialogFixture fixture;
        QVERIFY(fixture.ShowActive());
        for (const ControlId id : {kIdOk, kIdHelp}) {
            AskForToolTip(fixture.dialog.Control(id));
            // Gives a tip the time to appear; checking at once could pass before one came up.
            QTest::qWait(50);
            QVERIFY(!QToolTip::isVisible());
        }
    }

    void ATipDisappearsAfterItsShowTime() {
        CDialogFixture fixture("", kQuickTimings);
        QVERIFY(fixture.ShowActive());
        QElapsedTimer shown;
        AskForToolTip(fixture.dialog.Control(kIdExploreProject));
        QTRY_VERIFY(QToolTip::isVisible());
        // The clock starts when the tip has been seen, slightly after it came up.
        shown.start();
        // The toolkit's own time for a text of this length would be ten seconds, and the
        // product's is five: only the dialog's own time ends the tip this soon.
        QVERIFY(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
        // The margin allows for that late start: 200 * 4 / 5 = 160 milliseconds are enough.
        QVERIFY(shown.elapsed() >= kQuickTimings.toolTipShowMilliseconds * 4 / 5);
    }

    void TheTimingsAreTwoSecondTicksAndFiveSecondTipsUnlessGiven() {
        CDialogFixture fixture;
        // Comparing the whole list also shows that the dialog itself runs a single timer.
        QCOMPARE(TimerPeriods(fixture.dialog), QList<int>{2000});
        QCOMPARE(fixture.dialog.ToolTips().ShowMilliseconds(), 5000);
        // A second dialog with given timings shows that both values are taken over: 50 for the
        // tick and 200 for the tips.
        CDialogFixture quick("", kQuickTimings);
        QCOMPARE(TimerPeriods(quick.dialog), QList<int>{kQuickTimings.refreshMilliseconds});
        QCOMPARE(quick.dialog.ToolTips().ShowMilliseconds(), kQuickTimings.toolTipShowMilliseconds);
    }

    void TheRefreshRunsOnlyWhileTheApplicationHasTheFocus() {
        CDialogFixture fixture("", kQuickTimings);
        CTempFolder folder;
        fixture.OpenSample(folder);
        const int rows = fixture.Project().Rows().RowCount();
        QVERIFY(rows > 1);

        // The focus is taken away before the file is written. The other way round, a tick in
        // between could pick up the file and spoil the test.
        fixture.user.hasFocus = false;
        folder.Write("Later.htm", "<title>Later</title>\n");
        const int asked = fixture.user.focusQueries;
        // A further query proves that the timer still ticks and that the focus check is what holds
        // the refresh back. The extra 100 milliseconds span two more periods of 50.
        QVERIFY(QTest::qWaitFor([&] { return fixture.user.focusQueries > asked; }, 5000));
        QTest::qWait(100);
        QVERIFY(!HasFileRow(fixture.Project(), "Later.htm"));

        fixture.user.hasFocus = true;
        // With the focus back, a later tick must add exactly one row for the new file, without the
        // project being opened again.
        QVERIFY(WaitForRows(fixture.Project(), rows + 1, 5000));
        QVERIFY(HasFileRow(fixture.Project(), "Later.htm"));
    }

    void EndingTheDialogStopsTheRefresh() {
        CDialogFixture fixture("", kQuickTimings);
        QVERIFY(fixture.ShowActive());
        // Ticks must be seen first, or a count that stays at zero would pass without showing that
        // anything was stopped.
        QVERIFY(QTest::qWaitFor([&] { return fixture.user.focusQueries > 0; }, 5000));
        fixture.dialog.reject();
        const int asked = fixture.user.focusQueries;
        // Four periods of 50, so 200 milliseconds in which a timer still running would have asked
        // again.
        QTest::qWait(4 * kQuickTimings.refreshMilliseconds);
        QCOMPARE(fixture.user.focusQueries, asked);
    }

    void TheContextMenuOpensTheAboutBox() {
        CDialogFixture fixture;
        QVERIFY(fixture.ShowActive());
        // The lambdas below fill these while the menu and the box are open; they are compared
        // after both have closed. A failed check inside a lambda leaves the lambda only.
        QString menuText;
        QString title;
        QStringList texts;
        bool okIsDefault = false;
        bool hasIcon = false;
        // Queued before the event is sent, because the menu blocks in its own event loop until it
        // closes. This timer fires inside that loop.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr && menu->actions().size() == 1);
            menuText = menu->actions().front()->text();
            // The same step once more: choosing the entry opens a modal box that blocks too, so
            // the code that will close it has to be queued before the key is pressed.
            QTimer::singleShot(0, [&] {
                QWidget* about = QApplication::activeModalWidget();
                // Rules out the main dialog, so that its title and labels are not recorded as
                // those of the About box.
                QVERIFY(about != nullptr && about != &fixture.dialog);
                title = about->windowTitle();
                for (const QLabel* label : about->findChildren<QLabel*>()) {
                    texts.append(label->text());
                    // One label with a picture is enough; once found, later labels without one do
                    // not reset it.
                    hasIcon = hasIcon || !label->pixmap().isNull();
                }
                auto* ok = about->findChild<QPushButton*>();
                QVERIFY(ok != nullptr);
                okIsDefault = ok->isDefault() && ok->text() == QStringLiteral("OK");
                // Ends the box, which lets the blocked calls return one after the other back to
                // the test.
                ok->click();
            });
            // Return triggers the highlighted entry, so the entry is made active first.
            menu->setActiveAction(menu->actions().front());
            QTest::keyClick(menu, Qt::Key_Return);
        });
        const QPoint inside(5, 5);
        // The point is needed in the dialog's own coordinates and on the screen, where the menu is
        // placed.
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside,
                                fixture.dialog.mapToGlobal(inside));
        QApplication::sendEvent(&fixture.dialog, &event);
        QCOMPARE(menuText, QStringLiteral("&About Quillory..."));
        QCOMPARE(title, QStringLiteral("About Quillory"));
        QVERIFY(texts.contains(QStringLiteral("Quillory Version 1.0")));
        QVERIFY(hasIcon);
        QVERIFY(okIsDefault);
        // Closing the About box must not end the dialog that opened it.
        QVERIFY(fixture.dialog.isVisible());
    }
};

// Supplies a main function that creates the application object and runs the test class. The class
// with Q_OBJECT is defined in this source file, so the generated moc code has to be included after
// it.
QTEST_MAIN(CQuilloryDlgTest)
#include "quillory_dlg_test.moc"
