// What the main dialog does for each command and event, seen through a window that records what
// it is asked and the test kit's recording user: no toolkit, so the cases run wherever the
// core's do.

#include "dialog/main_dialog_logic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "project/columns.h"
#include "project/row_table.h"
#include "resources/window_texts.h"
#include "support/command_runner.h"
#include "support/file_error.h"
#include "support/file_status.h"
#include "support/path.h"
#include "support/profile.h"
#include "testkit/recording_user.h"
#include "testkit/system_error_codes.h"
#include "testkit/temp_folder.h"

namespace {

using Strings = std::vector<std::string>;
using Verbs = std::vector<std::pair<std::string, std::string>>;

/// A window that records what the logic asks of it; its edits hold what the test typed there.
class CRecordingView : public CMainDialogView {
public:
    // Reads without inserting, so asking for an edit that nobody filled leaves no entry behind.
    // Tests that compare the whole map of edits rely on this.
    std::string EditText(DialogEdit edit) const override {
        const auto text = edits.find(edit);
        return text == edits.end() ? std::string() : text->second;
    }
    void SetEditText(DialogEdit edit, const std::string& text) override { edits[edit] = text; }
    // Records the call before answering, so a start that fails through startError is listed in
    // `started` as well.
    int StartProgram(const std::vector<std::string>& arguments) override {
        started.push_back(arguments);
        return startError;
    }
    void ShowHelp() override { calls.emplace_back("ShowHelp"); }
    void ShowAboutBox() override { calls.emplace_back("ShowAboutBox"); }
    void StopRefreshTimer() override { calls.emplace_back("StopRefreshTimer"); }
    // Any end other than kQuit is recorded as a cancel.
    void EndDialog(DialogEnd end) override {
        calls.emplace_back(end == DialogEnd::kQuit ? "EndDialog(quit)" : "EndDialog(cancel)");
    }
    // Keeps the latest state of each command only. The reason is dropped when the command is
    // enabled, and a command the logic never mentions has no entry.
    void SetCommandEnabled(DialogCommand command, bool enabled,
                           const std::string& reason) override {
        commands[command] = enabled ? std::string("enabled") : reason;
    }
    void SetTitle(const std::string& text) override { title = text; }
    void CopyToClipboard(const std::string& text) override { clipboard.push_back(text); }
    void ShowFindBar(bool shown) override {
        calls.emplace_back(shown ? "ShowFindBar" : "HideFindBar");
    }
    // The ending tests look for these two numbers in the profile, so changing the default size
    // means changing them there too.
    WindowSize OuterSize() const override { return size; }

    // Shared by both directions: a test writes here what the user typed, and SetEditText
    // overwrites the same entry. A value that is still the typed one therefore shows that the
    // logic did not refresh the edit.
    std::map<DialogEdit, std::string> edits;
    /// The argument lists of the programs started, in order.
    std::vector<Strings> started;
    /// What StartProgram answers: 0, or the system error of a failed start.
    int startError = 0;
    /// Per command, "enabled" or the reason it is not.
    std::map<DialogCommand, std::string> commands;
    std::string title;
    /// The texts put on the clipboard, in order.
    Strings clipboard;
    /// What OuterSize answers.
    WindowSize size{900, 600};
    /// The other requests, in order.
    Strings calls;
};

/// The columns the table asked its view to fill the grid with, one list per request.
class CFillRecorder : public CRowTableView {
public:
    // Keeps every request instead of the last, so that a test can tell one filling of the grid
    // from several.
    void ExpandColumnsToFitRequested(const std::vector<int>& columns) override {
        requests.push_back(columns);
    }
    std::vector<std::vector<int>> requests;
};

/// The main dialog's logic as a window sets it up, with a profile of its own (empty unless the
/// test writes one first), a recording window and user, and a recorder in place of the programs
/// that open files.
struct CDialog {
    // The profile text has to be on disk before OnInitDialog, which is handed the profile made
    // from that file. With an empty text nothing is written, and the dialog starts from a path
    // where no file exists.
    explicit CDialog(const std::string& profile = "") {
        if (!profile.empty()) {
            config.Write("Quillory.ini", profile);
        }
        logic.OnInitDialog(CProfile(config.File("Quillory.ini")));
        // The runner captures this object's address and `logic` works on its `user` and `view`, so
        // a CDialog has to stay where it was built. Files opened through the runner land in
        // `verbs`; programs started through the window land in `view.started`.
        logic.Project().Verbs().SetRunner([this](const std::string& file, const std::string& verb) {
            verbs.emplace_back(file, verb);
        });
    }

    CHelpProject& Project() { return logic.Project(); }
    const ProjectContext& Context() { return logic.Project().Context(); }
    /// The data row whose column `column` holds `text`; -1 when there is none.
    int RowWith(int column, const std::string& text) {
        // Row 0 is the header: the table counts one row when no project is open. The first match
        // wins if several rows hold the text.
        for (int row = 1; row < Project().Rows().RowCount(); ++row) {
            if (Project().Rows().CellText(row, column) == text) {
                return row;
            }
        }
        return -1;
    }
    /// Makes the row whose column `column` holds `text` the focus row.
    void Focus(int column, const std::string& text) {
        const int row = RowWith(column, text);
        // A failed ASSERT leaves only this function. The calling test goes on without a focus row,
        // so its later failures may merely follow from this one.
        ASSERT_GT(row, 0) << text;
        Project().Rows().SetFocusCell({row, column});
    }
    /// Copies the bundled sample project into `folder`; the path of its project file.
    static std::string CopySample(const CTempFolder& folder) {
        // The error_code overloads report a failure as a test failure with the path in it, where
        // the plain ones would throw.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(QUILLORY_SAMPLE_DIR, error)) {
            std::filesystem::copy_file(entry.path(), folder.File(entry.path().filename().string()),
                                       error);
            // EXPECT, because a fatal assertion cannot be used in a function that returns a value.
            // A file that could not be copied is reported and the loop goes on with the next.
            EXPECT_FALSE(error) << entry.path().string() << ": " << error.message();
        }
        // If the folder cannot be opened the loop has no entries and checks nothing, so this is
        // where that error shows.
        EXPECT_FALSE(error) << QUILLORY_SAMPLE_DIR << ": " << error.message();
        return folder.File("Sample.hhp");
    }
    /// Copies the sample project into `folder` and opens it as the project chooser does.
    void OpenSample(const CTempFolder& folder) {
        logic.OnProjectChosen(ChosenFileOf(CopySample(folder)));
    }

    // The order of these members matters: `logic` is built from `user` and `view`, so both must
    // come before it, and they are destroyed after it.
    CTempFolder config;
    CRecordingUser user;
    CRecordingView view;
    CMainDialogLogic logic{user, view};
    /// What "open" and "edit" were asked to open: (file, verb).
    Verbs verbs;
};

/// A dialog with a copy of the sample project opened through the project chooser.
struct COpenSample {
    COpenSample() { dialog.OpenSample(folder); }
    // Declared before the dialog so that the folder is destroyed after it. The project's files are
    // there for as long as the dialog has them open.
    CTempFolder folder;
    CDialog dialog;
};

std::string Separator() {
    return std::string(1, kPathSeparator);
}

// The dialog's start.

TEST(MainDialogStartTest, TheEditsShowTheProjectsPathsAndTheColumnsFillTheGrid) {
    // Set up by hand and not through CDialog, because the grid has to be attached before
    // OnInitDialog runs; CDialog runs it in its constructor, too early to see the request.
    CRecordingUser user;
    CRecordingView view;
    // Both edits start with text, so that empty ones afterwards show that the logic wrote to them
    // and did not just leave them alone.
    view.edits = {{DialogEdit::kProjectPath, "typed"}, {DialogEdit::kStyleSheetPath, "typed"}};
    CFillRecorder grid;
    CMainDialogLogic logic(user, view);
    logic.Project().Rows().AttachView(&grid);
    CTempFolder config;
    logic.OnInitDialog(CProfile(config.File("Quillory.ini")));
    EXPECT_EQ(view.edits, (std::map<DialogEdit, std::string>{{DialogEdit::kProjectPath, ""},
                                                             {DialogEdit::kStyleSheetPath, ""}}));
    // The expected request names the columns 0 to kColumnCount - 1, all in a single list. Two
    // requests, or one for part of the columns, would fail the comparison.
    std::vector<int> everyColumn(kColumnCount);
    std::iota(everyColumn.begin(), everyColumn.end(), 0);
    EXPECT_EQ(grid.requests, std::vector<std::vector<int>>{everyColumn});
    EXPECT_TRUE(view.calls.empty() && view.started.empty());
    EXPECT_EQ(user.TimesTold(), 0u);
}

// The commands come through as written, with their quotes and the %1 still in place. A key that is
// absent, or that stands in another section, gives an empty command.
TEST(MainDialogStartTest, TheProgramsOfOpenAndEditComeFromTheProfile) {
    struct Case {
        const char* label;
        std::string profile;
        std::string open;
        std::string edit;
    };
    const std::vector<Case> cases = {
        {"both", "[Programs]\nopen=hhc \"%1\"\nedit=/usr/bin/gedit \"%1\"\n", "hhc \"%1\"",
         "/usr/bin/gedit \"%1\""},
        {"edit only", "[Programs]\nedit=kate \"%1\"\n", "", "kate \"%1\""},
        {"another section", "[Dialog]\nopen=hhc \"%1\"\n", "", ""},
        {"no profile", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CDialog dialog(c.profile);
        EXPECT_EQ(dialog.Project().Verbs().Programs().open, c.open);
        EXPECT_EQ(dialog.Project().Verbs().Programs().edit, c.edit);
    }
}

// The project chooser.

TEST(MainDialogProjectChosenTest, TheProjectOpensAndTheEditsShowItsPathsInPlaceOfTypedText) {
    CTempFolder folder;
    const std::string project = CDialog::CopySample(folder);
    CDialog dialog;
    // Neither typed text may survive: the project edit gets the chosen path, and the style sheet
    // edit goes blank because this handler does not take its text into the context.
    dialog.view.edits = {{DialogEdit::kProjectPath, "/typed/App.hhp"},
                         {DialogEdit::kStyleSheetPath, "/typed/Main.css"}};
    dialog.logic.OnProjectChosen(ChosenFileOf(project));
    EXPECT_EQ(dialog.Context().projectFilePath, project);
    EXPECT_EQ(dialog.Context().folder, folder.Path());
    EXPECT_EQ(dialog.Context().name, "Sample");
    EXPECT_EQ(dialog.Context().styleSheetPath, "");
    // A chosen path does not count as a typed one. That is why the first focus loss after a choice
    // opens the same project once more, as a later case shows.
    EXPECT_FALSE(dialog.Context().lastTypedPath.has_value());
    EXPECT_EQ(dialog.view.edits,
              (std::map<DialogEdit, std::string>{{DialogEdit::kProjectPath, project},
                                                 {DialogEdit::kStyleSheetPath, ""}}));
    // The header and six data rows.
    EXPECT_EQ(dialog.Project().Rows().RowCount(), 7);
    EXPECT_GT(dialog.RowWith(kColumnDialogId, "HIDD_ABOUTBOX"), 0);
    EXPECT_EQ(dialog.user.TimesTold(), 0u);
}

TEST(MainDialogProjectChosenTest, TheChosenFolderGetsItsClosingSeparator) {
    struct Case {
        const char* label;
        std::string folder;
        std::string projectFolder;
    };
    const std::string s = Separator();
    const std::vector<Case> cases = {
        {"a folder", s + "help", s + "help" + s},
        // The root's one separator is doubled, as CHelpProject::Open expects of a chooser.
        {"the root", s, s + s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CDialog dialog;
        // For the root, WithClosingSeparator adds nothing, so the file is "/MyApp.hhp" where the
        // separator is a slash, while the project folder becomes "//". The file path must
        // therefore be kept as chosen, not rebuilt from the folder.
        const std::string path = WithClosingSeparator(c.folder) + "MyApp.hhp";
        // No such file needs to exist, as only the paths are compared here. Messages about the
        // opening are left unchecked.
        dialog.logic.OnProjectChosen(
            {.path = path, .folder = c.folder, .baseName = "MyApp", .extension = ".hhp"});
        EXPECT_EQ(dialog.Context().projectFilePath, path);
        EXPECT_EQ(dialog.Context().folder, c.projectFolder);
        EXPECT_EQ(dialog.Context().name, "MyApp");
        EXPECT_EQ(dialog.view.edits[DialogEdit::kProjectPath], path);
    }
}

// The style sheet chooser.

TEST(MainDialogStyleSheetChosenTest, BeforeAnyProjectTheUserIsRemindedToCopyIt) {
    CDialog dialog;
    CTempFolder web;
    const std::string styleSheet = web.Write("Main.css", "body {}\n");
    // The style sheet chooser does not take this text. It refreshes both edits from the context,
    // and with no project open the project edit becomes empty.
    dialog.view.edits[DialogEdit::kProjectPath] = "/typed/App.hhp";
    dialog.logic.OnStyleSheetChosen(ChosenFileOf(styleSheet));
    EXPECT_EQ(dialog.Context().styleSheetPath, styleSheet);
    EXPECT_EQ(dialog.view.edits,
              (std::map<DialogEdit, std::string>{{DialogEdit::kProjectPath, ""},
                                                 {DialogEdit::kStyleSheetPath, styleSheet}}));
    // With no project there is no folder to copy into, so the user gets a message to read instead
    // of a question to answer.
    EXPECT_EQ(dialog.user.messages,
              Strings{"Please remember to copy the CSS file into your help project folder!"});
    EXPECT_TRUE(dialog.user.questions.empty());
    EXPECT_FALSE(FileExists(web.File("Main.css.css")));
}

TEST(MainDialogStyleSheetChosenTest, ACopyIntoTheProjectFolderIsOfferedAndMadeAsATextCopy) {
    struct Case {
        const char* label;
        std::string chosenName;
        bool answer;
        // The copy keeps the base name and gets the extension ".css" in lower case: Site.CSS
        // becomes Site.css and site.txt becomes site.css.
        std::string copyName;
    };
    const std::vector<Case> cases = {
        {"yes", "Main.css", true, "Main.css"},
        {"no", "Main.css", false, "Main.css"},
        {"an upper-case extension", "Site.CSS", true, "Site.css"},
        {"another extension", "site.txt", true, "site.css"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        COpenSample sample;
        CTempFolder web;
        // The two line ends of the case are a bare newline and none at all. The copy is written
        // line by line with CR LF after each, so "body {}\nh1 {}" grows to "body {}\r\nh1 {}\r\n".
        const std::string styleSheet = web.Write(c.chosenName, "body {}\nh1 {}");
        sample.dialog.user.answers.push_back(c.answer);
        sample.dialog.logic.OnStyleSheetChosen(ChosenFileOf(styleSheet));
        ASSERT_EQ(sample.dialog.user.questions.size(), 1u);
        EXPECT_EQ(sample.dialog.user.questions.front().text,
                  "Warning - the CSS file is not in the help project folder.\r\n\r\n"
                  "Would you like to copy it into the project folder?");
        EXPECT_EQ(sample.dialog.user.questions.front().icon, QuestionIcon::kShown);
        // Reading a file that is not there gives an empty text, so the next check is needed to
        // tell a missing copy from an empty one.
        EXPECT_EQ(sample.folder.Read(c.copyName), c.answer ? "body {}\r\nh1 {}\r\n" : "");
        EXPECT_EQ(FileExists(sample.folder.File(c.copyName)), c.answer);
        // The context and the edit go on naming the file the user chose, even after a copy has
        // been made in the project folder.
        EXPECT_EQ(sample.dialog.Context().styleSheetPath, styleSheet);
        EXPECT_EQ(sample.dialog.view.edits[DialogEdit::kStyleSheetPath], styleSheet);
        EXPECT_TRUE(sample.dialog.user.messages.empty());
    }
}

TEST(MainDialogStyleSheetChosenTest, AnExistingCopyIsNeitherAskedForNorOverwritten) {
    COpenSample sample;
    CTempFolder web;
    sample.folder.Write("Main.css", "mine\n");
    // The waiting yes would permit a copy if the question were asked after all, and the changed
    // contents of Main.css would then show it.
    sample.dialog.user.answers.push_back(true);
    sample.dialog.logic.OnStyleSheetChosen(ChosenFileOf(web.Write("Main.css", "theirs\n")));
    EXPECT_EQ(sample.dialog.user.TimesTold(), 0u);
    EXPECT_EQ(sample.folder.Read("Main.css"), "mine\n");
}

TEST(MainDialogStyleSheetChosenTest, AStyleSheetThatCannotBeReadIsReportedAndNotCopied) {
    COpenSample sample;
    CTempFolder web;
    // Only a path: nothing is written there. The question comes before the file is read, so the
    // user says yes first and then gets one message about the failure. No empty copy may be left
    // behind, and the context still takes the chosen path.
    const std::string gone = web.File("Gone.css");
    sample.dialog.user.answers.push_back(true);
    sample.dialog.logic.OnStyleSheetChosen(ChosenFileOf(gone));
    EXPECT_EQ(sample.dialog.user.questions.size(), 1u);
    EXPECT_EQ(sample.dialog.user.messages.size(), 1u);
    EXPECT_FALSE(FileExists(sample.folder.File("Gone.css")));
    EXPECT_EQ(sample.dialog.Context().styleSheetPath, gone);
}

// Leaving the project edit, and Enter in it.

/// The two ways the project edit hands over its typed path.
struct EditHandover {
    const char* label;
    // Called as (logic.*handler)(), so that one test body can run against either event.
    void (CMainDialogLogic::*handler)();
};
// The tests below loop over both entries because focus loss and Enter have to treat the typed path
// alike. A further way of handing over the path belongs in this list.
const std::vector<EditHandover> kEditHandovers = {
    {"focus loss", &CMainDialogLogic::OnKillFocusProjectPath},
    {"Enter", &CMainDialogLogic::OnProjectPathEnter},
};

TEST(MainDialogProjectEditTest, TheStyleSheetEditAndTheTypedPathAreTakenAndTheProjectOpens) {
    for (const EditHandover& handover : kEditHandovers) {
        SCOPED_TRACE(handover.label);
        CTempFolder folder;
        const std::string project = CDialog::CopySample(folder);
        CDialog dialog;
        dialog.view.edits = {{DialogEdit::kProjectPath, project},
                             {DialogEdit::kStyleSheetPath, "/web/Main.css"}};
        (dialog.logic.*handover.handler)();
        EXPECT_EQ(dialog.Context().styleSheetPath, "/web/Main.css");
        EXPECT_EQ(dialog.Context().projectFilePath, project);
        EXPECT_EQ(dialog.Context().lastTypedPath, std::optional<std::string>(project));
        EXPECT_EQ(dialog.Context().folder, folder.Path());
        EXPECT_EQ(dialog.Project().Rows().RowCount(), 7);
        EXPECT_EQ(dialog.view.edits[DialogEdit::kProjectPath], project);
        EXPECT_EQ(dialog.user.TimesTold(), 0u);
    }
}

// Blank text is not remembered as a typed path either, so lastTypedPath keeps having no value. The
// title without a file name shows that no project counts as open.
TEST(MainDialogProjectEditTest, AnEmptyEditOpensNothingAndSaysNothing) {
    for (const EditHandover& handover : kEditHandovers) {
        SCOPED_TRACE(handover.label);
        CDialog dialog;
        (dialog.logic.*handover.handler)();
        // Opened, the empty path would read the current folder's help-ID header.
        EXPECT_FALSE(dialog.Context().lastTypedPath.has_value());
        EXPECT_EQ(dialog.Context().folder, "");
        EXPECT_EQ(dialog.user.TimesTold(), 0u);
        EXPECT_EQ(dialog.view.title, "Quillory");
    }
}

TEST(MainDialogProjectEditTest, AMissingProjectFileIsReportedOnceByItsOwnPath) {
    CTempFolder folder;
    struct Case {
        const char* label;
        // In the second case the folder is missing too, and Windows then reports another error
        // than for a missing file. Its message is left empty here, so only the start of the text
        // is checked.
        std::string path;
        /// The message in full, where the system's words for it are the same everywhere.
        std::string message;
    };
    const std::vector<Case> cases = {
        {"in a folder that is there", folder.File("App.hhp"),
         DescribeFileError(folder.File("App.hhp"), MissingFileError())},
        {"in a folder that is not", folder.File("nothere") + Separator() + "App.hhp", ""},
    };
    for (const EditHandover& handover : kEditHandovers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(handover.label) + ", " + c.label);
            CDialog dialog;
            dialog.view.edits[DialogEdit::kProjectPath] = c.path;
            (dialog.logic.*handover.handler)();
            ASSERT_EQ(dialog.user.messages.size(), 1u);
            const std::string& message = dialog.user.messages.front();
            // Two characters more than the path, for the colon and the blank that follow it. This
            // pins down whose error it is without depending on the system's wording.
            EXPECT_EQ(message.substr(0, c.path.size() + 2), c.path + ": ");
            if (!c.message.empty()) {
                EXPECT_EQ(message, c.message);
            }
            // A project that failed to open leaves no folder in the context, so later commands
            // have nothing to act on.
            EXPECT_EQ(dialog.Context().folder, "");
            // The same path again is the same fault, told already.
            (dialog.logic.*handover.handler)();
            // Enter and focus loss share the memory of the last typed path: after Enter has
            // reported the fault, leaving the edit must not report it again.
            dialog.logic.OnKillFocusProjectPath();
            EXPECT_EQ(dialog.user.messages.size(), 1u);
        }
    }
}

TEST(MainDialogProjectEditTest, TheFocusLossOfItsOwnMessageBoxDoesNotTakeThePathAgain) {
    for (const EditHandover& handover : kEditHandovers) {
        SCOPED_TRACE(handover.label);
        CTempFolder folder;
        // A project file without HTMLDefines.h beside it, so that opening it raises one message
        // while the handler is still running.
        folder.Write("App.hhp", "[FILES]\r\n");
        CDialog dialog;
        // A message box takes the focus from the edit while it is shown.
        dialog.user.echo = [&](const std::string&) { dialog.logic.OnKillFocusProjectPath(); };
        dialog.view.edits[DialogEdit::kProjectPath] = folder.File("App.hhp");
        (dialog.logic.*handover.handler)();
        // One message proves the order inside the handler: the path has to be remembered before
        // the opening can report anything. Otherwise the nested focus loss would find a new path,
        // open it, raise the message again and so call itself without end.
        EXPECT_EQ(dialog.user.messages,
                  Strings{DescribeFileError(folder.File("HTMLDefines.h"), MissingFileError())});
        EXPECT_EQ(dialog.Context().lastTypedPath, folder.File("App.hhp"));
    }
}

// The copy on disk is Sample.hhp. Where file names are case-sensitive, the logic has to find it
// under the other spelling by itself, and the rows must be complete.
TEST(MainDialogProjectEditTest, AProjectFileInOtherLettersIsThereAsOnWindows) {
    CTempFolder folder;
    CDialog::CopySample(folder);
    CDialog dialog;
    dialog.view.edits[DialogEdit::kProjectPath] = folder.File("SAMPLE.HHP");
    dialog.logic.OnProjectPathEnter();
    EXPECT_EQ(dialog.user.TimesTold(), 0u);
    EXPECT_EQ(dialog.Project().Rows().RowCount(), 7);
}

TEST(MainDialogProjectEditTest, AfterAChoiceTheSamePathOpensOnceMore) {
    COpenSample sample;
    CDialog& dialog = sample.dialog;
    // A probe for reopening: opening fills the rows anew and wipes the marker, while a path that
    // is skipped leaves it in place.
    dialog.Project().Rows().SetCellText(1, 3, "marker");
    dialog.logic.OnKillFocusProjectPath();
    EXPECT_EQ(dialog.Context().lastTypedPath,
              std::optional<std::string>(sample.folder.File("Sample.hhp")));
    EXPECT_NE(dialog.Project().Rows().CellText(1, 3), "marker");

    dialog.Project().Rows().SetCellText(1, 3, "marker");
    // By now the path has been remembered as typed, so this second focus loss does nothing and the
    // marker stays.
    dialog.logic.OnKillFocusProjectPath();
    EXPECT_EQ(dialog.Project().Rows().CellText(1, 3), "marker");
    EXPECT_EQ(dialog.user.TimesTold(), 0u);
}

// The commands.

/// The two ways to ask for HTML Edit.
struct HtmlEditRequest {
    const char* label;
    void (CMainDialogLogic::*handler)();
};
// A double click in the grid has to do just what the HTML Edit command does, so both run through
// the same cases.
const std::vector<HtmlEditRequest> kHtmlEditRequests = {
    {"HTML Edit", &CMainDialogLogic::OnHtmlEdit},
    {"double click", &CMainDialogLogic::OnGridDblClick},
};

// The row has a help ID but no page yet. The page's name is the help ID without its HIDD_ prefix,
// plus ".htm"; the file is created, entered in the project file and only then visible as the row's
// file name.
TEST(MainDialogCommandsTest, HtmlEditCreatesThePageOfTheFocusRowAndOpensIt) {
    for (const HtmlEditRequest& request : kHtmlEditRequests) {
        SCOPED_TRACE(request.label);
        COpenSample sample;
        CDialog& dialog = sample.dialog;
        dialog.Focus(kColumnDialogId, "HIDD_SAMPLE_DIALOG");
        (dialog.logic.*request.handler)();
        const std::string page = sample.folder.File("SAMPLE_DIALOG.htm");
        EXPECT_EQ(dialog.verbs, (Verbs{{page, "edit"}}));
        EXPECT_TRUE(FileExists(page));
        EXPECT_NE(sample.folder.Read("Sample.hhp").find("SAMPLE_DIALOG.htm"), std::string::npos);
        // Looked up again by its help ID, since the command changes the project's rows and an
        // earlier row number might no longer fit.
        const int row = dialog.RowWith(kColumnDialogId, "HIDD_SAMPLE_DIALOG");
        EXPECT_EQ(dialog.Project().Rows().CellText(row, kColumnFileName), "SAMPLE_DIALOG.htm");
        EXPECT_EQ(dialog.user.TimesTold(), 0u);
    }
}

TEST(MainDialogCommandsTest, HtmlEditWithoutAFocusRowDoesNothing) {
    for (const HtmlEditRequest& request : kHtmlEditRequests) {
        SCOPED_TRACE(request.label);
        COpenSample sample;
        // Compared as a whole afterwards, so that any rewriting of the project file would show,
        // even one that adds no page.
        const std::string before = sample.folder.Read("Sample.hhp");
        (sample.dialog.logic.*request.handler)();
        EXPECT_TRUE(sample.dialog.verbs.empty());
        EXPECT_EQ(sample.dialog.user.TimesTold(), 0u);
        EXPECT_EQ(sample.folder.Read("Sample.hhp"), before);
    }
}

// The message quotes the title of the page, not its file name, and the section of the contents
// file it went to. Nothing is opened by this command.
TEST(MainDialogCommandsTest, AddToContentsEntersTheFocusPage) {
    COpenSample sample;
    sample.dialog.Focus(kColumnFileName, "OPTIONS.htm");
    sample.dialog.logic.OnAddToContents();
    EXPECT_EQ(
        sample.dialog.user.messages,
        Strings{"\"Options dialog box\" was added to \"Quillory\" section of contents file."});
    EXPECT_NE(sample.folder.Read("Sample.hhc").find("OPTIONS.htm"), std::string::npos);
    EXPECT_TRUE(sample.dialog.verbs.empty());
}

TEST(MainDialogCommandsTest, AddToContentsWithoutAFocusRowDoesNothing) {
    COpenSample sample;
    const std::string before = sample.folder.Read("Sample.hhc");
    sample.dialog.logic.OnAddToContents();
    EXPECT_EQ(sample.dialog.user.TimesTold(), 0u);
    EXPECT_EQ(sample.folder.Read("Sample.hhc"), before);
}

// The project file goes through the profile's "open" program, so it is recorded in `verbs` and not
// among the window's started programs.
TEST(MainDialogCommandsTest, LaunchOpensTheProjectFile) {
    COpenSample sample;
    sample.dialog.logic.OnLaunchProject();
    EXPECT_EQ(sample.dialog.verbs, (Verbs{{sample.folder.File("Sample.hhp"), "open"}}));
}

TEST(MainDialogCommandsTest, ExploreHandsTheFolderToTheDesktopsOpenerAsOneArgument) {
    CDialog dialog;
    // The two blanks show that the path travels as one argument: splitting it or joining it with
    // single blanks would change the recorded list.
    const std::string folder = Separator() + "help  two blanks" + Separator();
    // Opened directly on the project, past the dialog's handlers. The folder need not exist, as
    // exploring only passes its path on.
    dialog.Project().Open(folder + "App.hhp");
    dialog.user.messages.clear();  // the opening's report of the missing help-ID header
    dialog.logic.OnExploreProject();
    const std::string opener(kDesktopOpener);
    EXPECT_EQ(dialog.view.started, (std::vector<Strings>{{opener, folder}}));
    EXPECT_EQ(dialog.user.TimesTold(), 0u);
    EXPECT_TRUE(dialog.view.calls.empty());
}

TEST(MainDialogCommandsTest, AProgramThatDoesNotStartIsReportedByTheCommandItWasGiven) {
    COpenSample sample;
    CDialog& dialog = sample.dialog;
    // Holds for each start that follows, so both commands below fail with the same error.
    dialog.view.startError = MissingFileError();
    const std::string failed = FormatLastError("Command failed:", MissingFileError());
    dialog.logic.OnExploreProject();
    dialog.Focus(kColumnFileName, "OPTIONS.htm");
    dialog.logic.OnRowCommand(RowCommand::kOpenPage);
    // Each failure gives its own message: the system's error, an empty line, then the command with
    // its argument in quotes. The quotes belong to the text for the user only; the program is
    // started with a list of arguments.
    EXPECT_EQ(dialog.user.messages,
              (Strings{failed + "\r\n\r\nxdg-open \"" + sample.folder.Path() + "\"",
                       failed + "\r\n\r\nxdg-open \"" + sample.folder.File("OPTIONS.htm") + "\""}));
}

TEST(MainDialogCommandsTest, WithoutAProjectOnlyTheChoosersQuitAndHelpAct) {
    CDialog dialog;
    const std::string needsProject(kNeedsProject);
    // Comparing the whole map also shows that no other command was given a state: the logic speaks
    // of these four alone, and it does so as soon as the dialog starts.
    EXPECT_EQ(dialog.view.commands, (std::map<DialogCommand, std::string>{
                                        {DialogCommand::kExploreProject, needsProject},
                                        {DialogCommand::kLaunchProject, needsProject},
                                        {DialogCommand::kHtmlEdit, needsProject},
                                        {DialogCommand::kAddToContents, needsProject}}));
    // Asked all the same (a window may call them), they do nothing.
    dialog.logic.OnExploreProject();
    dialog.logic.OnLaunchProject();
    dialog.logic.OnHtmlEdit();
    dialog.logic.OnAddToContents();
    EXPECT_TRUE(dialog.verbs.empty() && dialog.view.started.empty());
    EXPECT_EQ(dialog.user.TimesTold(), 0u);
}

TEST(MainDialogCommandsTest, HtmlEditAndAddToContentsWaitForAHighlightedRow) {
    COpenSample sample;
    CDialog& dialog = sample.dialog;
    // The expected states of all four commands. Those for the project stay enabled once one is
    // open, and only the two that work on a row change with the highlight.
    const auto states = [&](const std::string& rowCommands) {
        return std::map<DialogCommand, std::string>{{DialogCommand::kExploreProject, "enabled"},
                                                    {DialogCommand::kLaunchProject, "enabled"},
                                                    {DialogCommand::kHtmlEdit, rowCommands},
                                                    {DialogCommand::kAddToContents, rowCommands}};
    };
    EXPECT_EQ(dialog.view.commands, states(std::string(kNeedsHighlightedRow)));
    dialog.Focus(kColumnFileName, "OPTIONS.htm");
    // Focus sets the cell in the table directly, so the test has to pass on the event that a
    // window would send. The command states are worked out again in this call.
    dialog.logic.OnHighlightChanged();
    EXPECT_EQ(dialog.view.commands, states("enabled"));
    // A sort clears the highlight.
    dialog.Project().Rows().SortOnHeaderClick(kColumnDialogId);
    dialog.logic.OnHighlightChanged();
    EXPECT_EQ(dialog.view.commands, states(std::string(kNeedsHighlightedRow)));
}

TEST(MainDialogCommandsTest, TheTitleNamesTheOpenProjectFile) {
    CDialog dialog;
    EXPECT_EQ(dialog.view.title, "Quillory");
    CTempFolder folder;
    dialog.OpenSample(folder);
    // The file's name without its folder. The same text has to come from Title(), which a window
    // may ask for itself.
    EXPECT_EQ(dialog.view.title, "Sample.hhp \u2014 Quillory");
    EXPECT_EQ(dialog.logic.Title(), dialog.view.title);
}

// The row menu.

TEST(MainDialogRowMenuTest, ItOffersWhatTheHighlightedRowHas) {
    struct Case {
        const char* label;
        int column;
        std::string text;
        // Matched by position with the texts below: HTML Edit, Add To Contents, Open Page, Copy
        // File Name, Copy Help ID. A row without a page still offers HTML Edit, because that
        // command creates the page.
        std::vector<bool> enabled;  ///< in menu order
    };
    const std::vector<Case> cases = {
        {"a help ID with its page",
         kColumnDialogId,
         "HIDD_OPTIONS",
         {true, true, true, true, true}},
        {"a help ID without a page",
         kColumnDialogId,
         "HIDD_SAMPLE_DIALOG",
         {true, false, false, false, true}},
        {"a page without a help ID",
         kColumnFileName,
         "Glossary.html",
         {true, true, true, true, false}},
    };
    const Strings texts = {"HTML E&dit", "&Add To Contents", "&Open Page", "Copy &File Name",
                           "Copy Help &ID"};
    COpenSample sample;
    // No row is highlighted yet, so there is no menu at all, as opposed to one with every item
    // disabled.
    EXPECT_TRUE(sample.dialog.logic.RowMenu().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        sample.dialog.Focus(c.column, c.text);
        const std::vector<RowMenuItem> menu = sample.dialog.logic.RowMenu();
        Strings shown;
        std::vector<bool> enabled;
        for (const RowMenuItem& item : menu) {
            shown.push_back(item.text);
            enabled.push_back(item.enabled);
        }
        EXPECT_EQ(shown, texts);
        EXPECT_EQ(enabled, c.enabled);
    }
}

// Three separate recorders catch the results: copies reach the clipboard list, Open Page starts a
// program through the window, and HTML Edit uses the verb runner. An item wired to the wrong path
// shows up in the wrong list.
TEST(MainDialogRowMenuTest, ItsCommandsActOnTheHighlightedRow) {
    COpenSample sample;
    CDialog& dialog = sample.dialog;
    dialog.Focus(kColumnDialogId, "HIDD_OPTIONS");
    dialog.logic.OnRowCommand(RowCommand::kCopyHelpId);
    dialog.logic.OnRowCommand(RowCommand::kCopyFileName);
    dialog.logic.OnRowCommand(RowCommand::kOpenPage);
    dialog.logic.OnRowCommand(RowCommand::kHtmlEdit);
    EXPECT_EQ(dialog.view.clipboard, (Strings{"HIDD_OPTIONS", "OPTIONS.htm"}));
    // The page opens with the desktop's opener, the profile's "edit" is HTML Edit's.
    EXPECT_EQ(dialog.view.started,
              (std::vector<Strings>{{"xdg-open", sample.folder.File("OPTIONS.htm")}}));
    EXPECT_EQ(dialog.verbs, (Verbs{{sample.folder.File("OPTIONS.htm"), "edit"}}));
    dialog.logic.OnRowCommand(RowCommand::kAddToContents);
    EXPECT_NE(sample.folder.Read("Sample.hhc").find("OPTIONS.htm"), std::string::npos);
}

// The find bar.

TEST(MainDialogFindTest, TheHighlightGoesToTheNextRowThatHoldsTheText) {
    COpenSample sample;
    CDialog& dialog = sample.dialog;
    // The help ID of the focus row, read afresh at each call. It is enough to identify the row
    // that a search stopped at.
    const auto highlighted = [&] {
        return dialog.Project().Rows().CellText(dialog.Project().Rows().FocusCell().row,
                                                kColumnDialogId);
    };
    dialog.logic.OnShowFind();
    // Letter case is ignored: "options" finds HIDD_OPTIONS.
    EXPECT_TRUE(dialog.logic.OnFind("options", FindStart::kAtHighlight));
    EXPECT_EQ(highlighted(), "HIDD_OPTIONS");
    // Typed on, the text still fits the row the highlight is on.
    EXPECT_TRUE(dialog.logic.OnFind("options.", FindStart::kAtHighlight));
    // The help ID has no full stop, so the match comes from another cell of the row, such as its
    // file name OPTIONS.htm. Starting at the highlight means that the highlighted row itself is
    // tried first, so it does not jump while the user types.
    EXPECT_EQ(highlighted(), "HIDD_OPTIONS");
    const int first = dialog.Project().Rows().FocusCell().row;
    // The highlighted row holds HIDD_ too. Starting after the highlight has to pass over it and
    // stop at another one.
    EXPECT_TRUE(dialog.logic.OnFind("HIDD_", FindStart::kAfterHighlight));
    EXPECT_NE(dialog.Project().Rows().FocusCell().row, first);
    EXPECT_FALSE(dialog.logic.OnFind("no such text", FindStart::kAfterHighlight));
    // An empty text finds nothing, though it is contained in every cell.
    EXPECT_FALSE(dialog.logic.OnFind("", FindStart::kAtHighlight));
    EXPECT_NE(dialog.Project().Rows().FocusCell().row, first);
    // Searching neither shows nor hides the bar; the only request is the one from OnShowFind.
    EXPECT_EQ(dialog.view.calls, Strings{"ShowFindBar"});
}

// Escape has two meanings, chosen by whether the find bar is shown, so the logic has to remember
// that from OnShowFind on and forget it once it has hidden the bar.
TEST(MainDialogFindTest, EscapeHidesTheFindBarBeforeItEndsTheDialog) {
    CDialog dialog;
    dialog.logic.OnShowFind();
    dialog.logic.OnEscape();
    EXPECT_EQ(dialog.view.calls, (Strings{"ShowFindBar", "HideFindBar"}));
    dialog.logic.OnEscape();
    EXPECT_EQ(dialog.view.calls,
              (Strings{"ShowFindBar", "HideFindBar", "StopRefreshTimer", "EndDialog(cancel)"}));
}

// Each handler is called twice to show that it asks the window every time and keeps no memory of
// having been called.
TEST(MainDialogCommandsTest, HelpAndAboutOpenTheirWindowsAndTellTheUserNothing) {
    struct Case {
        const char* label;
        void (CMainDialogLogic::*handler)();
        std::string call;
    };
    const std::vector<Case> cases = {
        {"Help", &CMainDialogLogic::OnHelp, "ShowHelp"},
        {"About", &CMainDialogLogic::OnAbout, "ShowAboutBox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CDialog dialog;
        (dialog.logic.*c.handler)();
        (dialog.logic.*c.handler)();
        EXPECT_EQ(dialog.view.calls, (Strings{c.call, c.call}));
        EXPECT_EQ(dialog.user.TimesTold(), 0u);
        EXPECT_TRUE(dialog.verbs.empty() && dialog.view.started.empty());
    }
}

TEST(MainDialogCommandsTest, TheWindowMenuHasTheAboutItem) {
    // Asked of the class and not of an object, so a window can build its menu before it has a
    // dialog logic. The ampersand marks the letter that selects the item from the keyboard.
    EXPECT_EQ(CMainDialogLogic::AboutItemText(), "&About Quillory...");
}

// The ending.

TEST(MainDialogEndingTest, QuitTakesOnlyTheStyleSheetEditAndEscapeOrCloseNeither) {
    struct Case {
        const char* label;
        void (CMainDialogLogic::*handler)();
        // What the context holds afterwards. Quit takes the typed style sheet path, while a cancel
        // leaves the context's path empty; the typed project path is ignored by both.
        std::string styleSheetPath;
        std::string end;
    };
    const std::vector<Case> cases = {
        {"Quit", &CMainDialogLogic::OnOK, "/typed/Main.css", "EndDialog(quit)"},
        {"Escape or Close", &CMainDialogLogic::OnCancel, "", "EndDialog(cancel)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CDialog dialog;
        dialog.view.edits = {{DialogEdit::kProjectPath, "/typed/App.hhp"},
                             {DialogEdit::kStyleSheetPath, "/typed/Main.css"}};
        (dialog.logic.*c.handler)();
        // The timer stops before the window goes, so that no tick refreshes a closing dialog.
        EXPECT_EQ(dialog.view.calls, (Strings{"StopRefreshTimer", c.end}));
        EXPECT_EQ(dialog.Context().styleSheetPath, c.styleSheetPath);
        // Ending opens nothing, and writes only the window's size for the next start.
        EXPECT_EQ(dialog.Context().projectFilePath, "");
        EXPECT_FALSE(dialog.Context().lastTypedPath.has_value());
        EXPECT_EQ(dialog.user.TimesTold(), 0u);
        // Read anew from the file, so the size must have reached the disk by the time the handler
        // returns. The default of -1 cannot be mistaken for a stored size and would reveal a
        // missing key.
        const CProfile profile(dialog.config.File("Quillory.ini"));
        EXPECT_EQ(profile.GetInt("Dialog", "DSize-cx", -1), 900);
        EXPECT_EQ(profile.GetInt("Dialog", "DSize-cy", -1), 600);
    }
}

// A window that is closing takes the focus from its edits, which sends one more focus loss after
// the end. The typed path is that of a real project, so it would open if the logic still listened;
// one row means that only the header is there.
TEST(MainDialogEndingTest, LeavingTheProjectEditWhileTheDialogEndsOpensNothing) {
    for (void (CMainDialogLogic::*end)() : {&CMainDialogLogic::OnOK, &CMainDialogLogic::OnCancel}) {
        CTempFolder folder;
        const std::string project = CDialog::CopySample(folder);
        CDialog dialog;
        dialog.view.edits[DialogEdit::kProjectPath] = project;
        (dialog.logic.*end)();
        dialog.logic.OnKillFocusProjectPath();
        EXPECT_EQ(dialog.Context().projectFilePath, "");
        EXPECT_FALSE(dialog.Context().lastTypedPath.has_value());
        EXPECT_EQ(dialog.Project().Rows().RowCount(), 1);
    }
}

// The refresh timer.

TEST(MainDialogRefreshTickTest, ATickRefreshesTheRowsOnlyWhileTheApplicationHasTheFocus) {
    COpenSample sample;
    CDialog& dialog = sample.dialog;
    const int rows = dialog.Project().Rows().RowCount();
    // A page that the project does not list yet. It becomes a new row as soon as the rows are
    // refreshed, which makes the refresh visible.
    sample.folder.Write("Later.htm", "<title>Later</title>\n");

    dialog.user.hasFocus = false;
    // Counted from here, because the opening may have asked about the focus already. The higher
    // number shows that the tick did run and held back because of the answer.
    const int asked = dialog.user.focusQueries;
    dialog.logic.OnTimer();
    EXPECT_GT(dialog.user.focusQueries, asked);
    EXPECT_EQ(dialog.Project().Rows().RowCount(), rows);
    EXPECT_EQ(dialog.RowWith(kColumnFileName, "Later.htm"), -1);

    dialog.user.hasFocus = true;
    dialog.logic.OnTimer();
    // Just one row more: the refresh adds the new page and does not repeat the rows that were
    // there, and it tells the user nothing.
    EXPECT_EQ(dialog.Project().Rows().RowCount(), rows + 1);
    EXPECT_GT(dialog.RowWith(kColumnFileName, "Later.htm"), 0);
    EXPECT_EQ(dialog.user.TimesTold(), 0u);
}

}  // namespace

namespace {

// Without its help-ID header the window shows the help IDs that resource.h gives, and says so
// once, as information: not again on the ticks that follow, nor on the same path taken again.
TEST(MainDialogRefreshTickTest, AHeaderMadeFromResourceHIsToldOfOnce) {
    CTempFolder folder;
    CDialog::CopySample(folder);
    // Only this header goes; the sample's resource.h stays in the folder as the other source of
    // help IDs.
    std::filesystem::remove(folder.File("HTMLDefines.h"));
    CDialog dialog;
    dialog.view.edits[DialogEdit::kProjectPath] = folder.File("Sample.hhp");
    dialog.logic.OnProjectPathEnter();
    EXPECT_EQ(dialog.user.messages,
              Strings{"HTMLDefines.h is missing: the help IDs come from resource.h; quillory-cli "
                      "defines writes it"});
    EXPECT_GT(dialog.RowWith(kColumnDialogId, "HIDD_SAMPLE_DIALOG"), 0);
    dialog.user.hasFocus = true;
    // Several ticks with the focus on, so each one refreshes the rows and meets the missing header
    // again without a new message.
    for (int tick = 0; tick < 3; ++tick) {
        dialog.logic.OnTimer();
    }
    dialog.logic.OnKillFocusProjectPath();
    EXPECT_EQ(dialog.user.messages.size(), 1u);
    // The refreshes must also keep the help IDs from resource.h, not drop them because the header
    // is still missing.
    EXPECT_GT(dialog.RowWith(kColumnDialogId, "HIDD_SAMPLE_DIALOG"), 0);
}

}  // namespace
