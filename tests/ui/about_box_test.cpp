// The About box on template 100.

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "tests/ui/fixed_box_flags.h"
#include "ui/about_box.h"
#include "ui/dialog_units.h"

// Compares the box with its layout in dialog units, then closes it by button and by key.
class CAboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void ItShowsTheIconTheVersionAndOk() {
        CAboutBox about;
        // Dialog units depend on the font, so the expected sizes are worked out from the box's own
        // font instead of fixed pixels.
        const CDialogUnits units(about.font());
        QCOMPARE(about.windowTitle(), QStringLiteral("About Quillory"));
        QVERIFY(!about.windowIcon().isNull());
        QCOMPARE(about.size(), QSize(units.X(235), units.Y(55)));
        // A modal frame: no sizing.
        QCOMPARE(about.minimumSize(), about.maximumSize());

        QLabel* icon = nullptr;
        QLabel* version = nullptr;
        // The two labels are told apart by content: one with a pixmap is the icon, one without is
        // the version text.
        for (QLabel* label : about.findChildren<QLabel*>()) {
            (label->pixmap().isNull() ? version : icon) = label;
        }
        // Both pointers are set only if each kind of label was found, which the comparisons below
        // rely on.
        QVERIFY(icon != nullptr && version != nullptr);
        QCOMPARE(icon->geometry(), units.Rect(11, 17, 20, 20));
        QCOMPARE(version->geometry(), units.Rect(40, 10, 119, 8));
        QCOMPARE(version->text(), QStringLiteral("Quillory Version 1.0"));
        QCOMPARE(version->textFormat(), Qt::PlainText);

        const QList<QPushButton*> buttons = about.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.front()->text(), QStringLiteral("OK"));
        QCOMPARE(buttons.front()->geometry(), units.Rect(178, 7, 50, 16));
        QVERIFY(buttons.front()->isDefault());
    }

    void ItHasACloseButtonButNeitherMinimiseNorMaximise() {
        CAboutBox about;
        VerifyFixedBoxFlags(about.windowFlags());
    }

    void OkAndEnterCloseIt() {
        // Each pass builds a new box, so the result of the first closing cannot satisfy the
        // second.
        for (const bool byEnter : {false, true}) {
            CAboutBox about;
            about.show();
            QVERIFY(QTest::qWaitForWindowExposed(&about));
            if (byEnter) {
                // The key goes to the dialog itself, where QDialog turns Enter into a click on the
                // default button.
                QTest::keyClick(&about, Qt::Key_Return);
            } else {
                about.findChild<QPushButton*>()->click();
            }
            QVERIFY(!about.isVisible());
            QCOMPARE(about.result(), int(QDialog::Accepted));
        }
    }
};

QTEST_MAIN(CAboutBoxTest)
#include "about_box_test.moc"
