/*
 * Checks how CResizeCtrl lays out a QDialog's controls when the dialog changes size, and how it
 * handles the size grip, the minimum size and a size saved in a profile. A table of rectangles and
 * percentage rules feeds both the fixture, which builds and registers real widgets, and Expected,
 * which computes where each belongs for a given change of client size. CompareAll joins the two by
 * checking the live geometry of the whole table. Tests build their own dialog and resizer, so no
 * widget state passes from one to the next. The resizer must be attached with Create before Add
 * will accept a control.
 */
#include "ui/resize_ctrl.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSizeGrip>
#include <QTableView>
#include <QtTest>
#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "support/profile.h"
#include "testkit/temp_folder.h"
#include "ui/dialog_units.h"

namespace {

/// At 4 × 8 dialog units a unit is a pixel, so the template's numbers are the expected ones.
const CDialogUnits kUnits(4, 8);
// Built from kUnits, so it has to stay below it: constants in one source file are initialised in
// the order they are defined.
const QSize kTemplateSize(kUnits.X(523), kUnits.Y(279));
/// A profile entry left out.
constexpr int kNoEntry = std::numeric_limits<int>::min();

// Shares of the dialog's growth, in percent, given to a control's position and size. Left plus
// width, and top plus height, may not exceed 100, or Add refuses the rule. With left 100 and width
// 0 a control keeps its distance from the right edge; with left 0 and width 100 it stretches
// instead.
struct Rule {
    int left;
    int top;
    int width;
    int height;
};

struct TemplateControl {
    const char* name;
    QRect rect;
    // Controls without a rule are still compared, which proves that resizing leaves them alone.
    std::optional<Rule> rule;  // none: not registered, never moves
};

const Rule kGrid{0, 0, 100, 100};
const Rule kBottomLeft{0, 100, 0, 0};
const Rule kBottomRight{100, 100, 0, 0};

/// The main dialog's controls, registered as the main dialog registers them.
const std::vector<TemplateControl>& TemplateControls() {
    // Built on the first call and shared afterwards. The names are also the keys of the fixture's
    // map and decide the widget type in MakeControl, so renaming an entry affects both.
    static const std::vector<TemplateControl> controls = {
        {"choose project", kUnits.Rect(75, 7, 12, 14), std::nullopt},
        {"project path", kUnits.Rect(90, 7, 379, 14), std::nullopt},
        {"choose style sheet", kUnits.Rect(75, 26, 12, 14), std::nullopt},
        {"style sheet path", kUnits.Rect(90, 26, 379, 14), std::nullopt},
        {"grid", kUnits.Rect(7, 47, 509, 200), kGrid},
        {"Quit", kUnits.Rect(7, 257, 50, 16), kBottomLeft},
        {"Help", kUnits.Rect(57, 257, 50, 16), kBottomLeft},
        {"Explore Project", kUnits.Rect(280, 257, 58, 16), kBottomRight},
        {"Launch .hhp", kUnits.Rect(338, 257, 58, 16), kBottomRight},
        {"HTML Edit", kUnits.Rect(396, 257, 58, 16), kBottomRight},
        {"Add To Contents", kUnits.Rect(455, 257, 58, 16), kBottomRight},
        {"project label", kUnits.Rect(8, 10, 64, 8), std::nullopt},
        {"style sheet label", kUnits.Rect(7, 29, 56, 8), std::nullopt},
        {"icon", kUnits.Rect(483, 14, 20, 20), std::nullopt},
    };
    return controls;
}

// Picks the widget type from the name: "grid" gives a table, a name ending in "path" a line edit,
// one ending in "label" or the name "icon" a label, and the rest become buttons. The parent owns
// the result and deletes it.
QWidget* MakeControl(const TemplateControl& control, QWidget* parent) {
    const QString name = QString::fromUtf8(control.name);
    QWidget* widget = nullptr;
    if (name == "grid") {
        widget = new QTableView(parent);
    } else if (name.endsWith("path")) {
        widget = new QLineEdit(parent);
    } else if (name.endsWith("label") || name == "icon") {
        widget = new QLabel(name, parent);
    } else {
        widget = new QPushButton(name, parent);
    }
    widget->setObjectName(name);
    widget->setGeometry(control.rect);
    return widget;
}

/// A dialog at the template's size with the template's controls, set up as the main dialog
/// sets up its resizer (the minimum size and the profile being optional).
class TemplateDialog {
public:
    // Sizes the dialog and places the controls before attaching the resizer, because the expected
    // rectangles are measured from the template's layout. Pass false when a test has to shrink the
    // dialog below the template's size. A failed QVERIFY returns from the constructor early, with
    // the failure recorded.
    explicit TemplateDialog(bool minimumSize = true) {
        dialog.resize(kTemplateSize);
        for (const TemplateControl& control : TemplateControls()) {
            controls[control.name] = MakeControl(control, &dialog);
        }
        // The last argument is the total that the rules' shares are measured against, so 100 makes
        // them percentages.
        resizer.Create(&dialog, true, 100);
        resizer.SetGripEnabled(true);
        for (const TemplateControl& control : TemplateControls()) {
            if (control.rule) {
                const Rule& r = *control.rule;
                QVERIFY(resizer.Add(controls[control.name], r.left, r.top, r.width, r.height));
            }
        }
        if (minimumSize) {
            // Takes the dialog's size at this moment as the minimum, so it has to follow the
            // resize above.
            resizer.SetMinimumTrackingSize();
        }
    }

    // Returns false if the window is not exposed before Qt's timeout, so callers wrap it in
    // QVERIFY.
    bool Show() {
        dialog.show();
        return QTest::qWaitForWindowExposed(&dialog);
    }

    QSizeGrip* Grip() const { return dialog.findChild<QSizeGrip*>(); }

    // Declared before the resizer, so it is destroyed after it: members go in reverse order. The
    // dialog then deletes its child controls.
    QDialog dialog;
    CResizeCtrl resizer;
    // Pointers only; the dialog owns the widgets. Looking up a name that is not in the table
    // inserts a null pointer, so the names used in tests must match the table exactly.
    std::map<std::string, QWidget*> controls;
};

/// Where `control` belongs when the client area is `change` larger than the template's.
QRect Expected(const TemplateControl& control, QSize change) {
    if (!control.rule) {
        return control.rect;
    }
    // Works from the template's rectangle, never from the current one, so the result does not
    // depend on earlier sizes. Positions may go negative but sizes stop at zero: for a change of
    // -518 x -269, Quit's top is 257 - 269 = -12, while the grid's width of 509 - 518 = -9 becomes
    // 0.
    const Rule& r = *control.rule;
    return QRect(control.rect.x() + r.left * change.width() / 100,
                 control.rect.y() + r.top * change.height() / 100,
                 std::max(0, control.rect.width() + r.width * change.width() / 100),
                 std::max(0, control.rect.height() + r.height * change.height() / 100));
}

QString Describe(const QRect& rect) {
    return QString("(%1, %2) %3 x %4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

/// Every control, registered or not, where it belongs for a client `change` larger.
void CompareAll(TemplateDialog& fixture, QSize change) {
    for (const TemplateControl& control : TemplateControls()) {
        const QRect actual = fixture.controls[control.name]->geometry();
        const QRect expected = Expected(control, change);
        // The message names the control, as the rectangles alone would not tell which one is off.
        // A failure returns from this helper only; the calling test runs on with the failure
        // recorded.
        QVERIFY2(actual == expected,
                 qPrintable(QString("%1 at %2, expected %3")
                                .arg(control.name, Describe(actual), Describe(expected))));
    }
}

// The grip must be showing when this is called, because childAt skips hidden children.
void VerifyGripInCorner(TemplateDialog& fixture) {
    QSizeGrip* grip = fixture.Grip();
    QVERIFY(grip != nullptr);
    QCOMPARE(grip->geometry().bottomRight(), fixture.dialog.rect().bottomRight());
    // Above the grid and the buttons that reach into the corner.
    QCOMPARE(fixture.dialog.childAt(fixture.dialog.rect().bottomRight()), grip);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data supplies the rows for
// the test of the same name.
class ResizeCtrlTest : public QObject {
    Q_OBJECT

private slots:
    void growingMovesEachControlByItsRule_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("expected");
        // Grown by 100 x 50: the grid by the whole change, the buttons at the bottom follow the
        // bottom edge and those on the right the right edge too; nothing else moves.
        QTest::newRow("grid") << "grid" << QRect(7, 47, 609, 250);
        // These rectangles are written out and not taken from Expected, so they also guard against
        // a mistake in that helper. Quit's top is 257 + 50 = 307 and its left edge stays at 7;
        // Explore Project also moves right, from 280 to 380.
        QTest::newRow("Quit") << "Quit" << QRect(7, 307, 50, 16);
        QTest::newRow("Help") << "Help" << QRect(57, 307, 50, 16);
        QTest::newRow("Explore Project") << "Explore Project" << QRect(380, 307, 58, 16);
        QTest::newRow("Launch .hhp") << "Launch .hhp" << QRect(438, 307, 58, 16);
        QTest::newRow("HTML Edit") << "HTML Edit" << QRect(496, 307, 58, 16);
        QTest::newRow("Add To Contents") << "Add To Contents" << QRect(555, 307, 58, 16);
        for (const TemplateControl& control : TemplateControls()) {
            if (!control.rule) {
                QTest::newRow(control.name) << control.name << control.rect;
            }
        }
    }

    void growingMovesEachControlByItsRule() {
        QFETCH(QString, control);
        QFETCH(QRect, expected);
        TemplateDialog fixture;
        QVERIFY(fixture.Show());
        fixture.dialog.resize(kTemplateSize + QSize(100, 50));
        QCOMPARE(fixture.controls[control.toStdString()]->geometry(), expected);
    }

    void goingBackToTheFormerSizeRestoresEveryRectangle_data() {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::newRow("grow and back") << QList<QSize>{{700, 400}, kTemplateSize};
        QTest::newRow("shrink and back") << QList<QSize>{{400, 250}, kTemplateSize};
        QTest::newRow("shrink past the grid's size and back")
            << QList<QSize>{{5, 10}, kTemplateSize};
        // Catches a layout that adds each step to the last result. At 3 x 3 the grid's width would
        // be 509 - 520 = -11 and is held at 0; at 301 wide it must be 509 - 222 = 287, whereas
        // adding the step of 298 to the held 0 would give 298.
        QTest::newRow("in many steps")
            << QList<QSize>{{524, 280}, {100, 30}, {3, 3}, {301, 777}, {522, 278}, kTemplateSize};
        QTest::newRow("back by way of a larger size")
            << QList<QSize>{{10, 10}, {790, 790}, kTemplateSize};
    }

    void goingBackToTheFormerSizeRestoresEveryRectangle() {
        QFETCH(QList<QSize>, sizes);
        // No minimum size, as otherwise the steps below the template's size could not be reached.
        TemplateDialog fixture(false);
        QVERIFY(fixture.Show());
        for (const QSize& size : sizes) {
            fixture.dialog.resize(size);
            // Confirms that the dialog really took each size; otherwise a step that was refused
            // would go unnoticed.
            QCOMPARE(fixture.dialog.size(), size);
        }
        CompareAll(fixture, QSize(0, 0));
    }

    void shrinkingPastZeroHoldsTheGridAtZero() {
        TemplateDialog fixture(false);
        QVERIFY(fixture.Show());
        fixture.dialog.resize(5, 10);
        CompareAll(fixture, QSize(5, 10) - kTemplateSize);
        // The width comes to 509 - 518 = -9 and the height to 200 - 269 = -69, both held at zero.
        QCOMPARE(fixture.controls["grid"]->size(), QSize(0, 0));
        // Growing by less than the shortfall leaves it at zero.
        fixture.dialog.resize(12, 15);
        // At 12 x 15 the width is still 2 short of zero and the height 64 short.
        QCOMPARE(fixture.controls["grid"]->size(), QSize(0, 0));
        // Once the change is only -9 each way, the grid is 509 - 9 by 200 - 9, with nothing lost
        // from the time spent at zero.
        fixture.dialog.resize(kTemplateSize - QSize(9, 9));
        QCOMPARE(fixture.controls["grid"]->size(), QSize(500, 191));
    }

    void theDialogCannotBeMadeSmallerThanAtSetUp() {
        TemplateDialog fixture;
        QVERIFY(fixture.Show());
        const QSize outer = fixture.dialog.frameGeometry().size();
        // The minimum applies to the client area, without the window frame, and the maximum stays
        // at Qt's unlimited value.
        QCOMPARE(fixture.dialog.minimumSize(), kTemplateSize);
        QCOMPARE(fixture.dialog.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        fixture.dialog.resize(300, 200);
        QCOMPARE(fixture.dialog.frameGeometry().size(), outer);
        CompareAll(fixture, QSize(0, 0));
    }

    void theMinimumIsTheSizeWhenItIsSet() {
        TemplateDialog fixture(false);
        QVERIFY(fixture.Show());
        fixture.dialog.resize(600, 300);
        fixture.resizer.SetMinimumTrackingSize();
        QCOMPARE(fixture.dialog.minimumSize(), QSize(600, 300));
        // The template's size is now below the minimum of 600 x 300, so the request is held at
        // that minimum.
        fixture.dialog.resize(kTemplateSize);
        QCOMPARE(fixture.dialog.size(), QSize(600, 300));
    }

    void aMaximisedDialogIsLaidOutWithoutItsGrip() {
        TemplateDialog fixture;
        QVERIFY(fixture.Show());
        fixture.dialog.showMaximized();
        QTRY_VERIFY(fixture.dialog.isMaximized());
        // The window system may report the maximised state before the new size arrives, so both
        // are waited for. Comparing after the first alone could measure the old layout.
        QTRY_VERIFY(fixture.dialog.size() != kTemplateSize);
        CompareAll(fixture, fixture.dialog.size() - kTemplateSize);
        QTRY_VERIFY(!fixture.Grip()->isVisible());
        fixture.dialog.showNormal();
        QTRY_COMPARE(fixture.dialog.size(), kTemplateSize);
        CompareAll(fixture, QSize(0, 0));
        QTRY_VERIFY(fixture.Grip()->isVisible());
    }

    void attachingMakesAFixedDialogResizableAndKeepsItsSize_data() {
        QTest::addColumn<bool>("enableNow");
        QTest::newRow("enabled now") << true;
        QTest::newRow("left as it is") << false;
    }

    void attachingMakesAFixedDialogResizableAndKeepsItsSize() {
        QFETCH(bool, enableNow);
        QDialog dialog;
        // A fixed size means equal minimum and maximum sizes, which is what the inequality below
        // tests for.
        dialog.setFixedSize(kTemplateSize);
        CResizeCtrl resizer;
        QVERIFY(resizer.Create(&dialog, enableNow, 100));
        QCOMPARE(dialog.size(), kTemplateSize);
        // With enableNow false, Create must leave the limits equal, so the dialog stays fixed.
        QCOMPARE(dialog.minimumSize() != dialog.maximumSize(), enableNow);
        if (enableNow) {
            QCOMPARE(dialog.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        }
    }

    void theGripStaysInTheCorner() {
        TemplateDialog fixture;
        QVERIFY(fixture.Show());
        VerifyGripInCorner(fixture);
        QVERIFY(fixture.Grip()->isVisible());
        // Grows, then narrows while getting taller, then returns to the template's size, so the
        // grip has to follow the corner in both directions.
        for (const QSize& size : {QSize(700, 400), QSize(600, 500), kTemplateSize}) {
            fixture.dialog.resize(size);
            VerifyGripInCorner(fixture);
        }
        fixture.resizer.SetGripEnabled(false);
        QVERIFY(!fixture.Grip()->isVisible());
        fixture.resizer.SetGripEnabled(true);
        QVERIFY(fixture.Grip()->isVisible());
    }

    void refusedRegistrationsMoveNothing_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("negative") << -1 << 0 << 0 << 0;
        QTest::newRow("above the total") << 0 << 0 << 0 << 101;
        // Each share is within 0 to 100 on its own, but 60 + 41 = 101 passes the total. The next
        // row does the same vertically with 1 + 100.
        QTest::newRow("left and width above the total") << 60 << 0 << 41 << 0;
        QTest::newRow("top and height above the total") << 0 << 1 << 0 << 100;
    }

    void refusedRegistrationsMoveNothing() {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        TemplateDialog fixture;
        QWidget* edit = fixture.controls["project path"];
        // The edit has no rule in the table, so CompareAll expects it at its template rectangle. A
        // refused rule that was kept even in part would show up as a move.
        QVERIFY(!fixture.resizer.Add(edit, left, top, width, height));
        QVERIFY(fixture.Show());
        fixture.dialog.resize(kTemplateSize + QSize(100, 50));
        CompareAll(fixture, QSize(100, 50));
    }

    void onlyTheDialogsOwnControlsCanBeRegistered() {
        TemplateDialog fixture;
        QDialog other;
        // Declared after its parent, so it is destroyed first and detaches itself; in the other
        // order the parent would try to delete an object on the stack.
        QPushButton stranger(&other);
        QVERIFY(!fixture.resizer.Add(nullptr, 0, 0, 100, 100));
        QVERIFY(!fixture.resizer.Add(&fixture.dialog, 0, 0, 100, 100));
        QVERIFY(!fixture.resizer.Add(&stranger, 0, 0, 100, 100));
        // A control inside a container of the dialog is the dialog's.
        QWidget* nested = new QPushButton(fixture.controls["grid"]);
        nested->setGeometry(1, 2, 3, 4);
        QVERIFY(fixture.resizer.Add(nested, 100, 0, 0, 0));
        // Never successfully attached: Add fails before Create, and Create refuses both a null
        // dialog and a total of zero. The fixture's own resizer must go on working after these
        // attempts.
        CResizeCtrl detached;
        QVERIFY(!detached.Add(fixture.controls["grid"], 0, 0, 100, 100));
        QVERIFY(!detached.Create(nullptr));
        QVERIFY(!detached.Create(&fixture.dialog, true, 0));
        QVERIFY(fixture.Show());
        fixture.dialog.resize(kTemplateSize + QSize(100, 50));
        // The rectangle is relative to the grid, not the dialog: left is 1 + 100 = 101 and the
        // rest is unchanged.
        QCOMPARE(nested->geometry(), QRect(101, 2, 3, 4));
    }

    void aDestroyedControlIsPassedOver() {
        TemplateDialog fixture;
        QVERIFY(fixture.Show());
        // The map still holds the deleted pointer under "grid", so CompareAll, which reads the
        // whole table, cannot be used after this. Single buttons are checked instead.
        delete fixture.controls["grid"];
        fixture.dialog.resize(kTemplateSize + QSize(100, 50));
        QCOMPARE(fixture.controls["Quit"]->geometry(), QRect(7, 307, 50, 16));
        QCOMPARE(fixture.controls["Add To Contents"]->geometry(), QRect(555, 307, 58, 16));
    }

    void repaintingIsLeftAsTheOwnerSetIt() {
        TemplateDialog fixture;
        QVERIFY(fixture.Show());
        fixture.dialog.resize(kTemplateSize + QSize(10, 10));
        QVERIFY(fixture.dialog.updatesEnabled());
        // Turned off by the owner, updates must still be off after a resize, yet the layout has to
        // be done all the same: the grid grows by 20 each way to 529 x 220.
        fixture.dialog.setUpdatesEnabled(false);
        fixture.dialog.resize(kTemplateSize + QSize(20, 20));
        QVERIFY(!fixture.dialog.updatesEnabled());
        QCOMPARE(fixture.controls["grid"]->size(), QSize(529, 220));
    }

    void restoringTheSavedSize_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("shownFirst");
        QTest::addColumn<bool>("frameless");
        QTest::addColumn<bool>("restored");
        // Each case runs both before and after the dialog is shown, since the frame's size may not
        // be known until the window exists.
        for (const bool shown : {false, true}) {
            const char* when = shown ? "shown" : "before showing";
            QTest::addRow("both entries, %s", when) << 700 << 400 << shown << false << true;
            QTest::addRow("both entries, larger, %s", when) << 790 << 600 << shown << false << true;
            QTest::addRow("both entries, frameless, %s", when)
                << 700 << 400 << shown << true << true;
            QTest::addRow("no entries, %s", when)
                << kNoEntry << kNoEntry << shown << false << false;
            QTest::addRow("only the width, %s", when) << 700 << kNoEntry << shown << false << false;
            QTest::addRow("only the height, %s", when)
                << kNoEntry << 400 << shown << false << false;
            // A stored -1 counts as no saved size, and one bad entry voids the other as well. This
            // is why kNoEntry is a different number: it marks an entry that is not written at all.
            QTest::addRow("width -1, %s", when) << -1 << 400 << shown << false << false;
            QTest::addRow("height -1, %s", when) << 700 << -1 << shown << false << false;
        }
    }

    void restoringTheSavedSize() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, shownFirst);
        QFETCH(bool, frameless);
        QFETCH(bool, restored);
        CTempFolder folder;
        CProfile profile(folder.File("Quillory.ini"));
        // A decoy in another section, which must not be picked up in the rows where the width is
        // missing.
        QVERIFY(profile.WriteString("Other", "DSize-cx", "900"));
        if (width != kNoEntry) {
            QVERIFY(profile.WriteString("Dialog", "DSize-cx", std::to_string(width)));
        }
        if (height != kNoEntry) {
            QVERIFY(profile.WriteString("Dialog", "DSize-cy", std::to_string(height)));
        }
        TemplateDialog fixture;
        // Without a frame the outer size is the client size, whenever it is known.
        fixture.dialog.setWindowFlag(Qt::FramelessWindowHint, frameless);
        // A position away from the origin, so that a restore, which moves the window to (0, 0),
        // can be told from a call that changed nothing.
        fixture.dialog.move(40, 30);
        if (shownFirst) {
            QVERIFY(fixture.Show());
        }
        const QSize before = fixture.dialog.size();
        // Reads DSize-cx and DSize-cy from the "Dialog" section.
        fixture.resizer.RestoreSavedSize(profile, "Dialog", "DSize");
        if (!shownFirst) {
            // In place before the dialog first shows, though Qt holds its resize event till then.
            CompareAll(fixture, fixture.dialog.size() - kTemplateSize);
            QVERIFY(fixture.Show());
        }
        // Read only once the dialog has been shown, so that the frame is included.
        const QRect outer = fixture.dialog.frameGeometry();
        if (restored) {
            // The saved numbers are the outer size, frame included, so the client area may be
            // smaller than 700 x 400. The layout check below therefore works from the actual
            // client size.
            QCOMPARE(outer, QRect(0, 0, width, height));
        } else {
            QCOMPARE(outer.topLeft(), QPoint(40, 30));
            QCOMPARE(fixture.dialog.size(), before);
        }
        CompareAll(fixture, fixture.dialog.size() - kTemplateSize);
        VerifyGripInCorner(fixture);
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a source file
// needs its generated code compiled in the same file.
QTEST_MAIN(ResizeCtrlTest)
#include "resize_ctrl_test.moc"
