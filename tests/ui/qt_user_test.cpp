// The window's user: message boxes with the tool's texts, buttons and icons, and the focus.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/ui/fixed_box_flags.h"
#include "ui/qt_user.h"

namespace {

/// What a message box showed.
struct Shown {
    QString title;
    QString text;
    // The fields start at values that stand for nothing recorded, so a box that never came up
    // fails the comparisons on its title and text instead of matching by chance.
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    Qt::WindowFlags flags;
};

/// Runs `show`, which opens a message box; once it is up, records it and ends it with
/// `answer` (or Escape when `answer` is NoButton).
Shown WhileShowing(const std::function<void()>& show, QMessageBox::StandardButton answer) {
    Shown shown;
    // The zero timer is queued before `show` is called, because `show` blocks in the box's own
    // event loop. That loop fires the timer, and by then the box is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        shown.title = box->windowTitle();
        shown.text = box->text();
        shown.format = box->textFormat();
        shown.icon = box->icon();
        shown.buttons = box->standardButtons();
        shown.flags = box->windowFlags();
        // A box without an explicit default button returns null here, and the record then keeps
        // NoButton.
        if (box->defaultButton() != nullptr) {
            shown.defaultButton = box->standardButton(box->defaultButton());
        }
        // Escape is sent as a real key press, so the box itself decides which button it means. For
        // a Yes/No box Qt takes the one button with the No role.
        if (answer == QMessageBox::NoButton) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            box->button(answer)->click();
        }
    });
    // Returns once the lambda above has ended the box, so `shown` is filled before it is returned.
    show();
    return shown;
}

}  // namespace

class CQtUserTest : public QObject {
    Q_OBJECT

private slots:
    // The sample text holds `<UL>` on purpose: with Qt's automatic format it could be taken for
    // markup and the tag would vanish, which is why the format must be PlainText.
    void AMessageHasOkAndNoIcon() {
        CQtUser user;
        const Shown shown = WhileShowing(
            [&] { user.ShowMessage("Couldn't maintain Contents file - missing <UL> tags."); },
            QMessageBox::Ok);
        QCOMPARE(shown.title, QStringLiteral("Quillory"));
        QCOMPARE(shown.text,
                 QStringLiteral("Couldn't maintain Contents file - missing <UL> tags."));
        QCOMPARE(shown.format, Qt::PlainText);
        QCOMPARE(shown.icon, QMessageBox::NoIcon);
        QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // The first row is valid UTF-8 and has two CRLF pairs that must become two single newlines. In
    // the second row the byte E9 is followed by a blank, which is not valid UTF-8, so the text has
    // to be read as Windows-1252, where 93 and 94 are the curly quotes.
    void FileBytesAreShownDecodedAndLineEndsAsBreaks_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8") << QByteArray("na\xc3\xafve\r\n\r\nnext")
                               << QString::fromUtf8("na\xc3\xafve\n\nnext");
        QTest::newRow("Windows-1252")
            << QByteArray("Caf\xe9 \x93quoted\x94")
            << QString::fromUtf8("Caf\xc3\xa9 \xe2\x80\x9cquoted\xe2\x80\x9d");
    }
    void FileBytesAreShownDecodedAndLineEndsAsBreaks() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        CQtUser user;
        const Shown box =
            WhileShowing([&] { user.ShowMessage(bytes.toStdString()); }, QMessageBox::Ok);
        QCOMPARE(box.text, shown);
    }

    // The answer travels as an int and is cast back in the test. The escape row passes NoButton,
    // which makes WhileShowing press Escape, and expects the same false as No.
    void AQuestionHasYesAndNo_data() {
        QTest::addColumn<bool>("questionIcon");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("expected");
        QTest::newRow("yes, icon") << true << int(QMessageBox::Yes) << true;
        QTest::newRow("no, icon") << true << int(QMessageBox::No) << false;
        QTest::newRow("yes, no icon") << false << int(QMessageBox::Yes) << true;
        QTest::newRow("escape") << true << int(QMessageBox::NoButton) << false;
    }
    void AQuestionHasYesAndNo() {
        QFETCH(bool, questionIcon);
        QFETCH(int, answer);
        QFETCH(bool, expected);
        CQtUser user;
        // Starts as the opposite of the expected answer, so the comparison fails if the call never
        // assigns it.
        bool result = !expected;
        const Shown shown = WhileShowing(
            [&] {
                result = user.AskYesNo("Add page to HTML Workshop project?",
                                       questionIcon ? QuestionIcon::kShown : QuestionIcon::kNone);
            },
            QMessageBox::StandardButton(answer));
        QCOMPARE(result, expected);
        QCOMPARE(shown.title, QStringLiteral("Quillory"));
        QCOMPARE(shown.text, QStringLiteral("Add page to HTML Workshop project?"));
        QCOMPARE(shown.icon, questionIcon ? QMessageBox::Question : QMessageBox::NoIcon);
        QCOMPARE(shown.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(shown.defaultButton, QMessageBox::Yes);
    }

    void BoxesHaveACloseButtonButNeitherMinimiseNorMaximise() {
        CQtUser user;
        const Shown message = WhileShowing([&] { user.ShowMessage("a message"); }, QMessageBox::Ok);
        const Shown question = WhileShowing(
            [&] { user.AskYesNo("a question", QuestionIcon::kShown); }, QMessageBox::No);
        for (const Qt::WindowFlags flags : {message.flags, question.flags}) {
            // A failed check inside the helper returns from the helper only, so the test asks for
            // the failure itself and stops before the next box.
            VerifyFixedBoxFlags(flags);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }

    // Walks through three states: no window yet, an active window, and a hidden one.
    void TheFocusIsTheApplicationsWhileOneOfItsWindowsIsActive() {
        CQtUser user;
        QVERIFY(!user.HasFocus());
        QWidget window;
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        // Activation is up to the window system and arrives as an event, so the test waits for it
        // before asking for the focus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(user.HasFocus());
        window.hide();
        // The loss of focus may also arrive later than the call to hide, hence the repeated check.
        QTRY_VERIFY(!user.HasFocus());
    }
};

QTEST_MAIN(CQtUserTest)
#include "qt_user_test.moc"
