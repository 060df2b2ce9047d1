// The two file choosers, the file dialog that remembers its folder, and what leaving the
// project edit does.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <optional>
#include <string>

#include "resources/dialog_layouts.h"
#include "resources/messages.h"
#include "support/path.h"
#include "support/profile.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/grid_ctrl.h"

namespace {

std::string ProfileValue(const char* entry) {
    return CProfile(CProfile::DefaultPath()).GetString("Last Settings", entry, "<none>");
}

/// Moves the keyboard focus into the project edit and out again to the grid.
void LeaveProjectEdit(CQuilloryDlg& dialog) {
    // The dialog must be the active window, as Qt gives a widget the keyboard focus only then.
    // Pending events are handled after each move, so that what the change of focus sets off is
    // done before the caller checks it.
    dialog.Control(kIdProjectPath)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    dialog.Control(kIdGrid)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

/// The folder `path` ends in, without its closing separator.
std::string Folder(const std::string& path) {
    // For "/help/MyApp.hhp" the directory is "/help/" and the result "/help". A file at the root
    // would give an empty string and not "/", so the test of a root project compares with "/"
    // itself.
    const std::string folder = SplitPath(path).directory;
    return folder.substr(0, folder.size() - 1);
}

}  // namespace

// The fixture plays the user. files.answers holds the paths the choosers give back, where
// std::nullopt or an empty queue means Cancel, and files also records the start folders and
// filters asked for. user.answers holds the replies to questions, while user.messages and
// user.questions record what was shown.
class CChoosersTest : public QObject {
    Q_OBJECT

private slots:
    void TheFileDialogKeepsTheChosenFolder_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<QString>("extension");
        QTest::newRow("plain") << "/home/help/MyApp.hhp"
                               << "/home/help"
                               << "MyApp"
                               << ".hhp";
        // The root keeps its separator, since nothing would be left of the folder without it; the
        // other folders lose theirs.
        QTest::newRow("root") << "/MyApp.hhp"
                              << "/"
                              << "MyApp"
                              << ".hhp";
        // Only the last dot starts the extension, so "my.app.hhp" splits into "my.app" and ".hhp".
        QTest::newRow("two dots") << "/a b/my.app.hhp"
                                  << "/a b"
                                  << "my.app"
                                  << ".hhp";
        // The extension "hhp" handed to the dialog is not added to a chosen name that has none:
        // the path comes back as it was chosen.
        QTest::newRow("no extension") << "/help/Site"
                                      << "/help"
                                      << "Site"
                                      << "";
    }
    void TheFileDialogKeepsTheChosenFolder() {
        QFETCH(QString, chosen);
        QFETCH(QString, folder);
        QFETCH(QString, baseName);
        QFETCH(QString, extension);
        CDialogFixture fixture;
        fixture.files.answers.push_back(chosen.toStdString());
        CVellFileDialog dialog("Last Settings", "HHP", "hhp", "HTML Help Projects (*.hhp)",
                               nullptr);
        QVERIFY(dialog.DoModal());
        QCOMPARE(QString::fromStdString(dialog.PathName()), chosen);
        QCOMPARE(QString::fromStdString(dialog.ChosenFolder()), folder);
        QCOMPARE(QString::fromStdString(dialog.BaseName()), baseName);
        QCOMPARE(QString::fromStdString(dialog.Extension()), extension);
        QCOMPARE(QString::fromStdString(ProfileValue("HHP")), folder);
        // The folder is kept only under the entry given to the constructor, so the project chooser
        // does not move the place where the style sheet chooser starts.
        QCOMPARE(ProfileValue("CSS"), std::string("<none>"));
    }

    void TheSystemDialogStartsInTheKeptFolderWithTheFilter() {
        CTempFolder start;
        const std::string chosen = start.Write("MyApp.hhp", "[OPTIONS]\n");
        CDialogFixture fixture("[Last Settings]\nHHP=" + Folder(chosen) + "\n");
        // With no chooser set, DoModal shows a real QFileDialog instead of taking a queued answer.
        CVellFileDialog::SetChooser({});
        QString folder;
        QStringList filters;
        QString suffix;
        // DoModal does not return before the dialog closes, so the timer has to be set first; it
        // fires in the dialog's own event loop. What it reads there goes into the locals above and
        // is compared once the dialog is gone.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            folder = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            suffix = dialog->defaultSuffix();
            dialog->selectFile(QString::fromStdString(chosen));
            // accept is protected in QFileDialog but public in QDialog. The call is virtual, so it
            // still runs QFileDialog's own version.
            static_cast<QDialog*>(dialog)->accept();
        });
        CVellFileDialog dialog("Last Settings", "HHP", "hhp", "HTML Help Projects (*.hhp)",
                               &fixture.dialog);
        QVERIFY(dialog.DoModal());
        QCOMPARE(folder, QString::fromStdString(Folder(chosen)));
        QCOMPARE(filters, QStringList{QStringLiteral("HTML Help Projects (*.hhp)")});
        QCOMPARE(suffix, QStringLiteral("hhp"));
        QCOMPARE(dialog.PathName(), chosen);
        QCOMPARE(dialog.BaseName(), std::string("MyApp"));
    }

    void ACancelledFileDialogWritesNothing() {
        CDialogFixture fixture("[Last Settings]\nHHP=/old/place\n");
        CVellFileDialog dialog("Last Settings", "HHP", "hhp", "HTML Help Projects (*.hhp)",
                               nullptr);
        // No answer is queued, which counts as Cancel.
        QVERIFY(!dialog.DoModal());
        // The kept folder is handed to the chooser as it stands in the profile, although the test
        // makes no such folder.
        QCOMPARE(fixture.files.startFolders, std::vector<std::string>{"/old/place"});
        QCOMPARE(fixture.ProfileText(), std::string("[Last Settings]\nHHP=/old/place\n"));
    }

    void TheProjectChooserOpensTheProjectAndStartsWhereItEndedLastTime() {
        CDialogFixture fixture;
        CTempFolder folder;
        const std::string project = CDialogFixture::CopySample(folder);
        fixture.files.answers.push_back(project);
        fixture.dialog.OnBrowseProject();

        // Nothing is kept in the profile yet, so the first start folder is empty.
        QCOMPARE(fixture.files.startFolders, std::vector<std::string>{""});
        QCOMPARE(fixture.files.filters, std::vector<std::string>{"HTML Help Projects (*.hhp)"});
        QCOMPARE(ProfileValue("HHP"), Folder(project));
        QCOMPARE(fixture.Project().Context().projectFilePath, project);
        // The context's folder ends with a separator, as folder.Path() does, while the folder kept
        // in the profile has none.
        QCOMPARE(fixture.Project().Context().folder, folder.Path());
        QCOMPARE(fixture.Project().Context().name, std::string("Sample"));
        // Browsing does not count as typing. Because this stays unset, leaving the edit later
        // opens the project once more.
        QVERIFY(!fixture.Project().Context().lastTypedPath.has_value());
        QCOMPARE(ControlOf<QLineEdit>(fixture.dialog, kIdProjectPath)->text(),
                 QString::fromStdString(project));
        QCOMPARE(fixture.Project().Rows().RowCount(), 7);
        QVERIFY(fixture.user.messages.empty());

        // The only answer is used up, so this chooser is cancelled, but the folder it was to start
        // in is recorded all the same.
        fixture.dialog.OnBrowseProject();
        QCOMPARE(fixture.files.startFolders.back(), Folder(project));
    }

    void AProjectAtTheRootGetsADoubledSeparator() {
        CDialogFixture fixture;
        fixture.files.answers.push_back("/MyApp.hhp");
        fixture.dialog.OnBrowseProject();
        QCOMPARE(ProfileValue("HHP"), std::string("/"));
        // Elsewhere the kept folder has no closing separator and the context's folder has one more
        // character, as in "/help" and "/help/". The root is kept as "/", so the same step gives
        // "//".
        QCOMPARE(fixture.Project().Context().folder, std::string("//"));
        QCOMPARE(fixture.Project().Context().name, std::string("MyApp"));
    }

    void ACancelledProjectChooserChangesNothing() {
        CDialogFixture fixture;
        CTempFolder folder;
        const std::string project = CDialogFixture::CopySample(folder);
        // The first browse opens the project and the second is cancelled.
        fixture.files.answers = {project, std::nullopt};
        fixture.dialog.OnBrowseProject();
        // Taken after the first browse, which writes the chosen folder, so that the comparison
        // shows only what the cancelled one did.
        const std::string profile = fixture.ProfileText();
        // Opening a project fills its rows anew and would wipe out this text. A marker that is
        // still there shows that nothing was opened again.
        fixture.Project().Rows().SetCellText(1, 3, "marker");

        fixture.dialog.OnBrowseProject();
        QCOMPARE(fixture.files.startFolders.size(), std::size_t(2));
        QCOMPARE(fixture.ProfileText(), profile);
        QCOMPARE(fixture.Project().Context().projectFilePath, project);
        QCOMPARE(fixture.Project().Rows().CellText(1, 3), std::string("marker"));
    }

    void TabbingThroughTheEmptyProjectEditAtStartSaysNothing() {
        CDialogFixture fixture;
        QVERIFY(fixture.ShowActive());
        QCOMPARE(QApplication::focusWidget(), fixture.dialog.Control(kIdBrowseProject));
        // Each key goes to the widget that has the focus at that moment, so the loop follows the
        // tab order from the first chooser's button to the grid in four steps.
        for (int tab = 0; tab < 4; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), fixture.dialog.Control(kIdGrid));
        // Opened, the empty path would read the help-ID header of the tool's own folder.
        QVERIFY(fixture.user.messages.empty());
        QCOMPARE(fixture.Project().Context().folder, std::string());
        // An empty edit that is left does not count as a typed path.
        QVERIFY(!fixture.Project().Context().lastTypedPath.has_value());
    }

    void AWrongPathAndEnterShowOneMessageThatNamesTheMissingProjectFile() {
        CTempFolder folder;
        const struct {
            const char* label;
            std::string path;
        } cases[] = {
            {"a missing project file", folder.File("App.hhp")},
            {"a missing folder", folder.File("nothere") + "/App.hhp"},
        };
        for (const auto& c : cases) {
            // A fixture for each case, so that the count of messages starts at none.
            CDialogFixture fixture;
            // Each message shows in a box of its own, which takes the focus from the edit as
            // the window's message boxes do, until it is closed.
            fixture.user.echo = [&](const std::string&) {
                QMessageBox box(&fixture.dialog);
                // Set before exec, the timer fires in the box's own event loop and closes it;
                // without it exec would wait for a click.
                QTimer::singleShot(0, &box, &QMessageBox::accept);
                box.exec();
            };
            QVERIFY(fixture.ShowActive());
            auto* edit = ControlOf<QLineEdit>(fixture.dialog, kIdProjectPath);
            edit->setFocus(Qt::TabFocusReason);
            edit->setText(QString::fromStdString(c.path));
            QTest::keyClick(edit, Qt::Key_Return);
            QApplication::processEvents();
            // Return opens the path, and the message's box then takes the focus from the edit.
            // That loss of focus must not open the same path again and give a second message.
            QVERIFY2(fixture.user.messages.size() == 1, c.label);
            const std::string& message = fixture.user.messages.front();
            // The two characters beyond the path are the colon and the space that follow it.
            QCOMPARE(message.substr(0, c.path.size() + 2), c.path + ": ");
            // The path in the message must not come from a folder and a name joined with a doubled
            // separator.
            QVERIFY2(message.find("//") == std::string::npos, message.c_str());
            // Leaving the edit with the same path tells nothing new.
            LeaveProjectEdit(fixture.dialog);
            QCOMPARE(fixture.user.messages.size(), std::size_t(1));
        }
    }

    void AProjectWithoutItsHeaderAndEnterShowOneMessage() {
        CTempFolder folder;
        // The project file is there but HTMLDefines.h is not, so the message has to name the
        // header and not the project.
        folder.Write("App.hhp", "[FILES]\r\n");
        CDialogFixture fixture;
        int boxes = 0;
        fixture.user.echo = [&](const std::string&) {
            ++boxes;
            QMessageBox box(&fixture.dialog);
            QTimer::singleShot(0, &box, &QMessageBox::accept);
            box.exec();
        };
        QVERIFY(fixture.ShowActive());
        auto* edit = ControlOf<QLineEdit>(fixture.dialog, kIdProjectPath);
        edit->setFocus(Qt::TabFocusReason);
        edit->setText(QString::fromStdString(folder.File("App.hhp")));
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
        // The boxes are counted as they open and the messages are compared afterwards, so both the
        // number shown and the text are checked.
        QCOMPARE(boxes, 1);
        QCOMPARE(fixture.user.messages,
                 std::vector<std::string>{folder.File("HTMLDefines.h") + ": " +
                                          "No such file or directory"});
    }

    void ATypedPathIsOpenedWhenTheEditIsLeft() {
        CDialogFixture fixture;
        CTempFolder folder;
        const std::string project = CDialogFixture::CopySample(folder);
        QVERIFY(fixture.ShowActive());
        auto* edit = ControlOf<QLineEdit>(fixture.dialog, kIdProjectPath);
        edit->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(edit, QString::fromStdString(project));
        // Typing alone opens nothing; the path is taken over when the edit is left.
        QCOMPARE(fixture.Project().Context().projectFilePath, std::string());

        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), fixture.dialog.Control(kIdBrowseStyleSheet));
        QCOMPARE(fixture.Project().Context().projectFilePath, project);
        // A typed path is remembered, unlike one that was browsed for. The next time the edit is
        // left, the text is compared with it.
        QCOMPARE(fixture.Project().Context().lastTypedPath, std::optional<std::string>(project));
        QCOMPARE(fixture.Project().Context().folder, folder.Path());
        QCOMPARE(fixture.Project().Context().name, std::string("Sample"));
        QCOMPARE(fixture.Project().Rows().RowCount(), 7);

        // The edit still holds the remembered path, so leaving it again must keep the marker.
        fixture.Project().Rows().SetCellText(1, 3, "marker");
        LeaveProjectEdit(fixture.dialog);
        QCOMPARE(fixture.Project().Rows().CellText(1, 3), std::string("marker"));
    }

    void AfterABrowseLeavingTheEditOpensTheProjectOnceMore() {
        CDialogFixture fixture;
        CTempFolder folder;
        const std::string project = CDialogFixture::CopySample(folder);
        QVERIFY(fixture.ShowActive());
        LeaveProjectEdit(fixture.dialog);
        // Drops what the first leaving of the edit may have said, so that the check at the end
        // covers the browse and what follows it.
        fixture.user.messages.clear();

        fixture.files.answers.push_back(project);
        fixture.dialog.OnBrowseProject();
        fixture.Project().Rows().SetCellText(1, 3, "marker");
        // The browse put the path into the edit but left lastTypedPath unset, so the text counts
        // as new here: the project is opened again and the marker is lost. The second leaving
        // finds the same path remembered and keeps its marker.
        LeaveProjectEdit(fixture.dialog);
        QCOMPARE(fixture.Project().Context().lastTypedPath, std::optional<std::string>(project));
        QVERIFY(fixture.Project().Rows().CellText(1, 3) != "marker");

        fixture.Project().Rows().SetCellText(1, 3, "marker");
        LeaveProjectEdit(fixture.dialog);
        QCOMPARE(fixture.Project().Rows().CellText(1, 3), std::string("marker"));
        QVERIFY(fixture.user.messages.empty());
    }

    void AMenuOverTheEditLeavesItTheFocus() {
        CDialogFixture fixture;
        QVERIFY(fixture.ShowActive());
        QWidget* edit = fixture.dialog.Control(kIdProjectPath);
        edit->setFocus(Qt::TabFocusReason);
        // Qt gives this reason when a popup such as a context menu takes the keyboard. The event
        // is sent straight to the edit, so no menu has to be opened.
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(edit, &popup);
        QVERIFY(!fixture.Project().Context().lastTypedPath.has_value());
    }

    void TypedStyleSheetTextIsTakenOverWhenTheProjectEditIsLeft() {
        CDialogFixture fixture;
        QVERIFY(fixture.ShowActive());
        auto* styleSheet = ControlOf<QLineEdit>(fixture.dialog, kIdStyleSheetPath);
        styleSheet->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(styleSheet, QStringLiteral("/web/Main.css"));
        fixture.dialog.Control(kIdGrid)->setFocus(Qt::TabFocusReason);
        // Leaving the style sheet edit does not take its text over. That happens when the project
        // edit is left, even if the project edit is empty.
        QCOMPARE(fixture.Project().Context().styleSheetPath, std::string());

        LeaveProjectEdit(fixture.dialog);
        QCOMPARE(fixture.Project().Context().styleSheetPath, std::string("/web/Main.css"));
    }

    void AChoiceShowsTheMembersAgainAndTypedTextIsLost() {
        CDialogFixture fixture;
        ControlOf<QLineEdit>(fixture.dialog, kIdProjectPath)
            ->setText(QStringLiteral("/typed/App.hhp"));
        fixture.files.answers.push_back("/chosen/Main.css");
        fixture.dialog.OnBrowseStyleSheet();
        // The typed path was never taken over, as setText moves no focus. The choice fills both
        // edits from the project's context, where the project path is still empty.
        QCOMPARE(ControlOf<QLineEdit>(fixture.dialog, kIdProjectPath)->text(), QString());
        QCOMPARE(ControlOf<QLineEdit>(fixture.dialog, kIdStyleSheetPath)->text(),
                 QStringLiteral("/chosen/Main.css"));
    }

    void AStyleSheetBeforeAnyProjectGetsTheReminder() {
        CDialogFixture fixture;
        CTempFolder web;
        const std::string styleSheet = web.Write("Main.css", "body {}\n");
        fixture.files.answers.push_back(styleSheet);
        fixture.dialog.OnBrowseStyleSheet();
        QCOMPARE(fixture.files.filters,
                 std::vector<std::string>{"Cascading Style Sheet files (*.css)"});
        QCOMPARE(fixture.Project().Context().styleSheetPath, styleSheet);
        QCOMPARE(ProfileValue("CSS"), Folder(styleSheet));
        QCOMPARE(ProfileValue("HHP"), std::string("<none>"));
        // Without a project there is no folder to copy into, so the user gets a reminder instead
        // of the question.
        QCOMPARE(fixture.user.messages,
                 std::vector<std::string>{
                     "Please remember to copy the CSS file into your help project folder!"});
        QVERIFY(fixture.user.questions.empty());
    }

    void TheStyleSheetCopyIsOfferedAndMadeAsATextCopy_data() {
        QTest::addColumn<QString>("chosenName");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("copyName");
        QTest::newRow("yes") << "Main.css" << true << "Main.css";
        QTest::newRow("no") << "Main.css" << false << "Main.css";
        // The copy is named after the chosen file's base name with ".css" added, so "Site.CSS"
        // becomes "Site.css" and "site.txt" becomes "site.css".
        QTest::newRow("upper-case extension") << "Site.CSS" << true << "Site.css";
        QTest::newRow("other extension") << "site.txt" << true << "site.css";
    }
    void TheStyleSheetCopyIsOfferedAndMadeAsATextCopy() {
        QFETCH(QString, chosenName);
        QFETCH(bool, answer);
        QFETCH(QString, copyName);
        CDialogFixture fixture;
        CTempFolder folder;
        CTempFolder web;
        fixture.OpenSample(folder);
        // The text has bare line feeds and no end to its last line, so that a copy made byte for
        // byte would differ from the one expected below.
        const std::string styleSheet = web.Write(chosenName.toStdString(), "body {}\nh1 {}");
        fixture.files.answers.push_back(styleSheet);
        fixture.user.answers.push_back(answer);

        fixture.dialog.OnBrowseStyleSheet();
        QCOMPARE(fixture.user.questions.size(), std::size_t(1));
        QCOMPARE(fixture.user.questions.front().text,
                 std::string("Warning - the CSS file is not in the help project folder.\r\n\r\n"
                             "Would you like to copy it into the project folder?"));
        QVERIFY(fixture.user.questions.front().icon == QuestionIcon::kShown);
        // The copy is written line by line with CR LF, the last line included: 13 bytes become 16.
        // After a "no" there is no file, and Read gives an empty string for it.
        QCOMPARE(folder.Read(copyName.toStdString()),
                 answer ? std::string("body {}\r\nh1 {}\r\n") : std::string());
        // The context keeps the path that was chosen, not that of the copy, whichever answer was
        // given.
        QCOMPARE(fixture.Project().Context().styleSheetPath, styleSheet);
        QVERIFY(fixture.user.messages.empty());
    }

    void AnExistingCopyIsNeitherAskedForNorOverwritten() {
        CDialogFixture fixture;
        CTempFolder folder;
        CTempFolder web;
        fixture.OpenSample(folder);
        folder.Write("Main.css", "mine\n");
        fixture.files.answers.push_back(web.Write("Main.css", "theirs\n"));
        // A "yes" stands ready, so if the question were asked after all, the copy would be made
        // and "mine" would be lost.
        fixture.user.answers.push_back(true);

        fixture.dialog.OnBrowseStyleSheet();
        QVERIFY(fixture.user.questions.empty());
        QCOMPARE(folder.Read("Main.css"), std::string("mine\n"));
    }

    void AStyleSheetThatCannotBeReadIsReportedAndNotCopied() {
        CDialogFixture fixture;
        CTempFolder folder;
        fixture.OpenSample(folder);
        fixture.files.answers.push_back("/no/such/folder/Gone.css");
        fixture.user.answers.push_back(true);

        fixture.dialog.OnBrowseStyleSheet();
        // The question comes before the file is read, so it is asked even for a style sheet that
        // is not there.
        QCOMPARE(fixture.user.questions.size(), std::size_t(1));
        QCOMPARE(fixture.user.messages.size(), std::size_t(1));
        // The failed copy must not leave an empty file behind in the project folder.
        QVERIFY(!FileExists(folder.File("Gone.css")));
        // The chosen path is taken over although the copy failed.
        QCOMPARE(fixture.Project().Context().styleSheetPath,
                 std::string("/no/such/folder/Gone.css"));
    }

    void ACancelledStyleSheetChooserChangesNothing() {
        CDialogFixture fixture;
        fixture.dialog.OnBrowseStyleSheet();
        // The chooser was asked once, so the checks below are about a cancelled choice and not
        // about one that never started.
        QCOMPARE(fixture.files.startFolders.size(), std::size_t(1));
        QVERIFY(fixture.ProfileText().empty());
        QCOMPARE(fixture.Project().Context().styleSheetPath, std::string());
        QVERIFY(fixture.user.messages.empty());
    }

    void TheChoosersAreTheButtons() {
        CDialogFixture fixture;
        QTest::mouseClick(fixture.dialog.Control(kIdBrowseProject), Qt::LeftButton);
        QTest::mouseClick(fixture.dialog.Control(kIdBrowseStyleSheet), Qt::LeftButton);
        // With no answers queued both choosers are cancelled, but each has recorded its filter.
        // Their order shows which button opened which.
        QCOMPARE(fixture.files.filters,
                 (std::vector<std::string>{"HTML Help Projects (*.hhp)",
                                           "Cascading Style Sheet files (*.css)"}));
    }
};

// Makes a main function with the QApplication that the widgets need and runs the private slots in
// the order of their declaration.
QTEST_MAIN(CChoosersTest)
#include "choosers_test.moc"
