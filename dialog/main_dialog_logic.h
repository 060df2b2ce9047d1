#pragma once

#include <string>
#include <vector>

#include "dialog/chosen_file.h"
#include "dialog/main_dialog_view.h"
#include "project/help_project.h"

class CProfile;
class CUserInterface;

/// The commands of a grid row's context menu.
enum class RowCommand {
    kHtmlEdit,
    kAddToContents,
    kOpenPage,      ///< the page with the desktop's opener
    kCopyFileName,  ///< the row's file name to the clipboard
    kCopyHelpId,    ///< the row's help ID to the clipboard
};

/// One item of a grid row's context menu.
struct RowMenuItem {
    RowCommand command;
    std::string text;  ///< with "&" before its mnemonic
    bool enabled = true;
};

/// Where a search of the find bar starts.
enum class FindStart {
    kAtHighlight,     ///< the highlighted row itself may match (the text was changed)
    kAfterHighlight,  ///< the row after it (the next match is asked for)
};

/// What the main dialog does for each command and event: which project operation runs, what
/// the user is asked and told, and what the edits show afterwards. It owns the open project,
/// whose row table the grid shows. It holds no widget and draws nothing: it reads and fills the
/// edits, starts programs and opens the other windows through CMainDialogView, and asks and
/// tells the user through CUserInterface. Each window owns one and forwards every handler to it.
class CMainDialogLogic {
public:
    /// `user` and `view` must outlive the logic; the view is not called before OnInitDialog.
    CMainDialogLogic(CUserInterface& user, CMainDialogView& view);

    CHelpProject& Project() { return project_; }
    const CHelpProject& Project() const { return project_; }

    /// The dialog's controls exist: takes the programs of "open" and "edit" from `profile`,
    /// shows the project's paths in the edits and has the columns fill the grid.
    void OnInitDialog(const CProfile& profile);

    /// The project chooser confirmed `file`: opens it as the project in the chosen folder (the
    /// root's folder gets a doubled separator), then shows the paths in the edits, where typed
    /// text is lost. The last typed path stays, so leaving the edit opens the project once more.
    void OnProjectChosen(const ChosenFile& file);
    /// The style sheet chooser confirmed `file`: takes it as the style sheet and shows the paths
    /// in the edits. Before any project is open the user is reminded to copy it into the project
    /// folder; with one open, a copy there named after the style sheet, with the extension pages
    /// link to, is offered when no such file exists yet.
    void OnStyleSheetChosen(const ChosenFile& file);

    /// The project edit lost the focus: takes the style sheet edit, then the typed project path
    /// (CHelpProject::TakeTypedProjectPath). Nothing happens once the dialog is ending, whose
    /// hiding takes the focus from the edit, nor while a typed path is being taken (its message
    /// box takes the focus too). An empty edit opens nothing and says nothing: it would read the
    /// current folder. A project file that is not there is reported by its own path, once for
    /// each path typed, and nothing is opened.
    void OnKillFocusProjectPath();
    /// Enter in the project edit: what leaving the edit does, as the dialog itself never ends
    /// on Enter.
    void OnProjectPathEnter();

    /// "HTML Edit" and Enter on a grid row (CHelpProject::EditFocusedPage).
    void OnHtmlEdit();
    /// A double click on the grid: HTML Edit.
    void OnGridDblClick();
    /// "Add To Contents" (CHelpProject::AddFocusedPageToContents).
    void OnAddToContents();
    /// "Launch .hhp": the project file with the program of "open"; nothing before any project
    /// is open.
    void OnLaunchProject();
    /// "Explore Project": the project folder in the desktop's file manager, handed as one
    /// argument; a file manager that does not start is reported as the command runner reports a
    /// failed start. Nothing before any project is open.
    void OnExploreProject();

    /// Why `command` cannot act now; empty when it can. Without a project only the choosers,
    /// Quit and Help can; HTML Edit and Add To Contents also need a highlighted row.
    std::string WhyUnable(DialogCommand command) const;
    /// The highlighted row changed (or the rows did): the commands that need one follow.
    void OnHighlightChanged();

    /// The context menu of the highlighted row; empty without one.
    std::vector<RowMenuItem> RowMenu() const;
    /// A command of the row menu, on the highlighted row.
    void OnRowCommand(RowCommand command);

    /// Ctrl+F: shows the find bar.
    void OnShowFind();
    /// The find bar's text: highlights the next row from `start` whose help ID or file name
    /// holds `text` (FindRow). Returns false, leaving the highlight alone, when none does.
    bool OnFind(const std::string& text, FindStart start);
    /// Escape: hides the find bar while it is shown, else ends the dialog as Cancel does.
    void OnEscape();
    /// "&Help": the tool's own help page.
    void OnHelp();

    /// The text of the About item of the window menu; empty when the menu has no such item.
    static std::string AboutItemText();
    /// The About item was chosen: the About box.
    void OnAbout();

    /// "Quit": takes the style sheet edit into the project, then ends the dialog. A typed
    /// project path is not taken: only leaving its edit opens it. The window's size goes to the
    /// profile's section "Dialog", from which the next start takes it.
    void OnOK();
    /// Escape and the window's Close: ends the dialog without taking the edits; the window's
    /// size goes to the profile as for Quit.
    void OnCancel();

    /// The window's caption: the project file's name and the tool's once a project is open,
    /// else the tool's alone.
    std::string Title() const;

    /// A tick of the refresh timer: collects the programs that have ended, then refreshes the
    /// rows, which happens only while the application has the keyboard focus (CRowRefresh).
    void OnTimer();

private:
    /// The project's paths into the edits.
    void ShowMembers();
    /// The title and the commands after a project was opened.
    void ShowProject();
    /// Whether a project is open.
    bool HasProject() const;
    /// The highlighted data row; -1 without one.
    int HighlightedRow() const;
    /// Starts `arguments`, telling the user when it does not start; `command` names it then.
    void StartReported(const std::vector<std::string>& arguments, const std::string& command);
    /// Reports the project file `path` that is not there; false when it is there.
    bool ReportMissingProjectFile(const std::string& path);
    void SaveWindowSize();
    /// The style sheet edit into the project.
    void TakeStyleSheetEdit();
    void TakeTypedPaths();
    void End(DialogEnd end);

    CUserInterface& user_;
    CMainDialogView& view_;
    CHelpProject project_;
    /// The profile that the window's size goes back to.
    std::string profilePath_;
    /// The typed project path reported last as not there; leaving the edit with it again says
    /// nothing more.
    std::string refusedPath_;
    bool ending_ = false;
    bool takingTypedPath_ = false;
    bool findShown_ = false;
};
