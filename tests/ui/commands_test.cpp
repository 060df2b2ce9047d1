// The command buttons, the grid's double click, and the ways the dialog ends.

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <optional>
#include <string>
#include <vector>

#include "project/columns.h"
#include "resources/dialog_layouts.h"
#include "support/command_runner.h"
#include "testkit/system_error_codes.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/grid_ctrl.h"
#include "ui/help_window.h"

namespace {

using Verbs = std::vector<std::pair<std::string, std::string>>;

/// A path in double quotes, as the commands hand it to the command runner.
std::string Quoted(const std::string& path) {
    // Nothing inside the path is changed or escaped; a path /a b/c.htm comes back as the same text
    // between two double quotes.
    std::string quoted = "\"";
    quoted += path;
    quoted += '"';
    return quoted;
}
using Arguments = std::vector<std::vector<std::string>>;

// The press and release go straight to the button, so tests that do not show the dialog can use it
// as well. A disabled button ignores them, which then reads as a command that did nothing.
void Click(CDialogFixture& fixture, ControlId id) {
    QTest::mouseClick(fixture.dialog.Control(id), Qt::LeftButton);
}

/// A dialog with a copy of the sample project opened through the project chooser.
struct COpenSample {
    // Opening waits for the constructor body because it needs both members. The folder is declared
    // before the fixture, so the dialog is destroyed first, while the folder its project lies in
    // still exists.
    COpenSample() { fixture.OpenSample(folder); }
    CTempFolder folder;
    CDialogFixture fixture;
};

}  // namespace

// Qt Test runs the private slots one by one, and each builds its own fixture, so no project,
// highlight or recorded call passes from one to the next. The results are read from the fixture's
// records: verbs for files handed over with a verb, started for programs with their arguments, and
// user.messages for what the user is told. A failed QCOMPARE or QVERIFY returns from the function
// it stands in, so the later lines may rely on the earlier checks.
class CCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void HtmlEditCreatesAndOpensThePageOfTheFocusRow() {
        COpenSample sample;
        CHelpProject& project = sample.fixture.Project();
        const int row = RowWith(project, 1, "HIDD_SAMPLE_DIALOG");
        // Project rows that the grid shows count from 1: project row n is row n - 1 of the grid's
        // model.
        QVERIFY(row > 0);
        // The highlight is set in the project's rows without going through the grid, so the
        // command has to read it from there.
        project.Rows().SetFocusCell({row, 1});
        Click(sample.fixture, kIdHtmlEdit);
        QCOMPARE(sample.fixture.verbs,
                 (Verbs{{Quoted(sample.folder.File("SAMPLE_DIALOG.htm")), "edit"}}));
        // The recorded verb shows just that an edit was asked for; this shows that the page is on
        // disk as well.
        QVERIFY(FileExists(sample.folder.File("SAMPLE_DIALOG.htm")));
    }

    void HtmlEditWithoutAFocusRowDoesNothing() {
        COpenSample sample;
        Click(sample.fixture, kIdHtmlEdit);
        // The project is open but no row is highlighted. Both records stay empty, so the click is
        // not even answered with a message.
        QVERIFY(sample.fixture.verbs.empty());
        QVERIFY(sample.fixture.user.messages.empty());
    }

    void ADoubleClickOnTheGridIsHtmlEdit() {
        COpenSample sample;
        // The cell's rectangle and the mouse positions taken from it need a grid that is laid out,
        // hence the shown dialog.
        QVERIFY(sample.fixture.ShowActive());
        CHelpProject& project = sample.fixture.Project();
        const int row = RowWith(project, 1, "HIDD_ABOUTBOX");
        CGridCtrl* grid = sample.fixture.dialog.Grid();
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
        QVERIFY(cell.isValid());
        // QAbstractItemView treats a double click as a plain press unless the same cell was
        // pressed before, so a single click comes first, as it does with a real mouse.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(project.Rows().FocusCell().row, row);
        // The count is checked first because front() must not be called on an empty list. It also
        // shows that the click and the double click together ran the command once.
        QCOMPARE(sample.fixture.verbs.size(), std::size_t(1));
        QCOMPARE(sample.fixture.verbs.front(),
                 (std::pair<std::string, std::string>{Quoted(sample.folder.File("ABOUTBOX.htm")),
                                                      "edit"}));
    }

    void AddToContentsEntersTheFocusPage() {
        COpenSample sample;
        CHelpProject& project = sample.fixture.Project();
        const int row = RowWith(project, 2, "OPTIONS.htm");
        // This row is looked up by its page's file name in column 2, where the HTML Edit tests
        // look up the help ID in column 1.
        project.Rows().SetFocusCell({row, 2});
        Click(sample.fixture, kIdAddToContents);
        // The whole list is compared, so a second message would fail too. The text names the page
        // by its title, not by its file name.
        QCOMPARE(sample.fixture.user.messages,
                 std::vector<std::string>{
                     "\"Options dialog box\" was added to \"Quillory\" section of contents file."});
        // The message alone would not prove the write. The contents file is read back, and the
        // entry may stand anywhere in it.
        QVERIFY(sample.folder.Read("Sample.hhc").find("OPTIONS.htm") != std::string::npos);
    }

    void LaunchOpensTheQuotedProjectFile() {
        COpenSample sample;
        // No row is highlighted here: launching needs a project but no focus row.
        Click(sample.fixture, kIdLaunchProject);
        QCOMPARE(sample.fixture.verbs, (Verbs{{Quoted(sample.folder.File("Sample.hhp")), "open"}}));
    }

    void ButtonsThatCannotActAreDisabledAndTheirTipsSayWhy() {
        CDialogFixture fixture;
        QVERIFY(fixture.ShowActive());
        // Gives whether a button is enabled and, if it is not, the reason at the end of its tip.
        // The search runs from the back, so an earlier parenthesis in the tip does no harm: "Some
        // tip (open a help project first)" gives " (open a help project first)", with the leading
        // blank kept.
        const auto state = [&](ControlId id) {
            QWidget* button = fixture.dialog.Control(id);
            const QString tip = button->toolTip();
            const qsizetype open = tip.lastIndexOf(QLatin1String(" ("));
            return std::make_pair(button->isEnabled(),
                                  button->isEnabled() || open < 0 ? QString() : tip.mid(open));
        };
        const QString noProject = QStringLiteral(" (open a help project first)");
        const QString noRow = QStringLiteral(" (highlight a row of the grid first)");
        // Takes the reason expected for a missing project and for a missing row; an empty one
        // means that nothing is missing. The project's reason goes before the row's. With an empty
        // project reason and noRow, Explore and Launch must be enabled, while HTML Edit and Add To
        // Contents must be disabled and give noRow.
        const auto expect = [&](const QString& project, const QString& row) {
            const struct {
                ControlId id;
                QString reason;
            } buttons[] = {{kIdExploreProject, project},
                           {kIdLaunchProject, project},
                           {kIdHtmlEdit, project.isEmpty() ? row : project},
                           {kIdAddToContents, project.isEmpty() ? row : project}};
            for (const auto& button : buttons) {
                // A failure here leaves just the lambda: the test is marked as failed, but the
                // steps after the call still run.
                QCOMPARE(state(button.id), std::make_pair(button.reason.isEmpty(), button.reason));
            }
            // These four need neither a project nor a row, so they must be enabled in each state
            // the test passes through.
            for (const ControlId id : {kIdBrowseProject, kIdBrowseStyleSheet, kIdOk, kIdHelp}) {
                QVERIFY(fixture.dialog.Control(id)->isEnabled());
            }
        };
        expect(noProject, noRow);
        // The screen reader hears the reason too.
        QVERIFY(
            fixture.dialog.Control(kIdLaunchProject)->accessibleDescription().endsWith(noProject));

        CTempFolder folder;
        fixture.OpenSample(folder);
        expect(QString(), noRow);
        CGridCtrl* grid = fixture.dialog.Grid();
        // The highlight comes from the keyboard this time, so the buttons have to follow a move
        // made in the grid itself.
        grid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grid, Qt::Key_Down);
        expect(QString(), QString());
        QCOMPARE(
            fixture.dialog.Control(kIdHtmlEdit)->toolTip(),
            QStringLiteral("Edit or create the web page at the highlight position in the grid"));
        // A sort leaves no row highlighted.
        QHeaderView* header = grid->horizontalHeader();
        // The header takes its mouse events on its viewport. The point lies five pixels inside
        // section 1, wherever the grid is scrolled to.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        expect(QString(), noRow);
    }

    void ExploreHandsTheFolderToTheFileManagerAsOneArgument() {
        CDialogFixture fixture;
        // The two blanks in a row would be lost or would split the path if it passed through a
        // command line; they must arrive unchanged.
        fixture.Project().Open("/help  two blanks/Proj/App.hhp");
        fixture.user.messages.clear();  // the opening's report of the missing help-ID header
        // The handler is called directly, so the button's enabled state plays no part.
        fixture.dialog.OnExploreProject();
        // One program was started with one argument. The folder keeps its closing slash and,
        // unlike the paths in verbs, has no quotes, because it is already an argument of its own.
        QCOMPARE(fixture.started, (Arguments{{"xdg-open", "/help  two blanks/Proj/"}}));
        QVERIFY(fixture.user.messages.empty());
    }

    void AFileManagerThatDoesNotStartIsReportedByItsCommand() {
        COpenSample sample;
        // The replacement starts nothing and answers with an error, so the failure does not depend
        // on the programs installed on the machine.
        sample.fixture.dialog.SetProgramStarter(
            [](const std::vector<std::string>&) { return MissingFileError(); });
        Click(sample.fixture, kIdExploreProject);
        // The message holds the system's text for the error, a blank line and the command as one
        // would type it, with the folder in quotes.
        QCOMPARE(sample.fixture.user.messages,
                 std::vector<std::string>{FormatLastError("Command failed:", MissingFileError()) +
                                          "\r\n\r\nxdg-open \"" + sample.folder.Path() + "\""});
    }

    void HelpShowsTheBundledPageBesideTheDialog() {
        CDialogFixture fixture;
        QVERIFY(fixture.ShowActive());
        Click(fixture, kIdHelp);
        const QList<CHelpWindow*> windows = fixture.dialog.findChildren<CHelpWindow*>();
        QCOMPARE(windows.size(), 1);
        CHelpWindow* help = windows.front();
        QVERIFY(help->isVisible());
        // A modal help window would block the dialog it explains.
        QVERIFY(!help->isModal());
        QCOMPARE(help->windowTitle(), QStringLiteral("Quillory Help"));
        const QString text = help->findChild<QTextBrowser*>()->toPlainText();
        for (const char* expected : {"HTMLDefines.h", "Explore Project", "Launch .hhp", "HTML Edit",
                                     "Add To Contents", "[Programs]"}) {
            // The second argument puts the missing word into the failure report; a plain QVERIFY
            // in a loop would not tell which one it was.
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        }
        QVERIFY(fixture.dialog.isVisible());

        // A second click must come back to the window that is already there, so the count stays at
        // 1.
        Click(fixture, kIdHelp);
        QCOMPARE(fixture.dialog.findChildren<CHelpWindow*>().size(), 1);
    }

    void QuitTakesTheStyleSheetEditIntoTheProject() {
        CDialogFixture fixture;
        QVERIFY(fixture.ShowActive());
        // setText fills the edit without finishing it: QLineEdit emits editingFinished on Enter or
        // on losing the focus, not on a change made by code.
        ControlOf<QLineEdit>(fixture.dialog, kIdProjectPath)
            ->setText(QStringLiteral("/typed/App.hhp"));
        ControlOf<QLineEdit>(fixture.dialog, kIdStyleSheetPath)
            ->setText(QStringLiteral("/typed/Main.css"));
        Click(fixture, kIdOk);
        QVERIFY(!fixture.dialog.isVisible());
        QCOMPARE(fixture.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(fixture.Project().Context().styleSheetPath, std::string("/typed/Main.css"));
        // Ending opens nothing: a typed project path is taken only by leaving its edit, which
        // opens it.
        QCOMPARE(fixture.Project().Context().projectFilePath, std::string());
        // An unset value differs from an empty path: it shows that the typed path was not even
        // tried.
        QVERIFY(!fixture.Project().Context().lastTypedPath.has_value());
    }

    void EscapeAndCloseEndWithoutTakingTheEdits() {
        for (const bool byEscape : {true, false}) {
            CDialogFixture fixture;
            QVERIFY(fixture.ShowActive());
            ControlOf<QLineEdit>(fixture.dialog, kIdStyleSheetPath)
                ->setText(QStringLiteral("/typed/Main.css"));
            if (byEscape) {
                // The key goes to a button. It has no use for Escape, so Qt passes the key up to
                // the dialog.
                QTest::keyClick(fixture.dialog.Control(kIdBrowseProject), Qt::Key_Escape);
            } else {
                fixture.dialog.close();
            }
            QVERIFY(!fixture.dialog.isVisible());
            // Rejected is also the result of a QDialog that has not ended yet, so this counts only
            // together with the visibility check above it.
            QCOMPARE(fixture.dialog.result(), int(QDialog::Rejected));
            QCOMPARE(fixture.Project().Context().styleSheetPath, std::string());
        }
    }

    void EnterDoesWhatItsPlaceAsksAndNeverEndsTheToolByItself() {
        // In the project edit Enter takes the typed path as leaving the edit does.
        {
            CTempFolder folder;
            // The sample is copied but not opened; opening it is what Enter has to do below.
            const std::string projectFile = CDialogFixture::CopySample(folder);
            CDialogFixture fixture;
            QVERIFY(fixture.ShowActive());
            auto* edit = ControlOf<QLineEdit>(fixture.dialog, kIdProjectPath);
            edit->setFocus(Qt::TabFocusReason);
            edit->setText(QString::fromStdString(projectFile));
            QTest::keyClick(edit, Qt::Key_Return);
            QVERIFY(fixture.dialog.isVisible());
            QCOMPARE(fixture.Project().Context().lastTypedPath,
                     std::optional<std::string>(projectFile));
            // A row of the sample in the grid proves that the project was loaded, not just that
            // its path was noted.
            QVERIFY(RowWith(fixture.Project(), 1, "HIDD_ABOUTBOX") > 0);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
        }
        // In the style sheet edit it does nothing: the typed text waits for the project edit.
        {
            CDialogFixture fixture;
            QVERIFY(fixture.ShowActive());
            auto* edit = ControlOf<QLineEdit>(fixture.dialog, kIdStyleSheetPath);
            edit->setFocus(Qt::TabFocusReason);
            edit->setText(QStringLiteral("/typed/Main.css"));
            // Return and the keypad's Enter are different keys in Qt, so both are tried. An Enter
            // that the edit lets through reaches QDialog, which clicks its default button if it
            // has one, and that could end the tool.
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
            QVERIFY(fixture.dialog.isVisible());
            QCOMPARE(fixture.Project().Context().styleSheetPath, std::string());
            QVERIFY(fixture.verbs.empty() && fixture.user.messages.empty());
        }
        // On a grid row it is HTML Edit, as a double click; without a row it does nothing.
        {
            COpenSample sample;
            QVERIFY(sample.fixture.ShowActive());
            CGridCtrl* grid = sample.fixture.dialog.Grid();
            grid->setFocus(Qt::TabFocusReason);
            // The grid has the focus but no row is highlighted yet. The same key is sent again
            // below once a row is set, so the row is the one difference.
            QTest::keyClick(grid, Qt::Key_Return);
            QVERIFY(sample.fixture.dialog.isVisible());
            QVERIFY(sample.fixture.verbs.empty());
            const int row = RowWith(sample.fixture.Project(), 1, "HIDD_ABOUTBOX");
            sample.fixture.Project().Rows().SetFocusCell({row, 1});
            QTest::keyClick(grid, Qt::Key_Return);
            QVERIFY(sample.fixture.dialog.isVisible());
            QCOMPARE(sample.fixture.verbs,
                     (Verbs{{Quoted(sample.folder.File("ABOUTBOX.htm")), "edit"}}));
        }
        // On a focused button it is a click: Launch .hhp runs, Quit ends.
        {
            COpenSample sample;
            CDialogFixture& fixture = sample.fixture;
            QVERIFY(fixture.ShowActive());
            QWidget* launch = fixture.dialog.Control(kIdLaunchProject);
            launch->setFocus(Qt::TabFocusReason);
            QTest::keyClick(launch, Qt::Key_Return);
            QVERIFY(fixture.dialog.isVisible());
            QCOMPARE(fixture.verbs, (Verbs{{Quoted(sample.folder.File("Sample.hhp")), "open"}}));
            QWidget* quit = fixture.dialog.Control(kIdOk);
            quit->setFocus(Qt::TabFocusReason);
            // The keypad's Enter has to work on a button as Return did on Launch above.
            QTest::keyClick(quit, Qt::Key_Enter, Qt::KeypadModifier);
            QVERIFY(!fixture.dialog.isVisible());
            QCOMPARE(fixture.dialog.result(), int(QDialog::Accepted));
        }
    }
};

// Supplies main() with a QApplication. The .moc file is included below it because a class with
// Q_OBJECT that is defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(CCommandsTest)
#include "commands_test.moc"
