#pragma once

#include <string>

#include "dialog/chosen_file.h"
#include "dialog/main_dialog_view.h"
#include "project/help_project.h"

class CProfile;
class CUserInterface;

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
    /// hiding takes the focus from the edit.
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
    /// "Launch .hhp": the project file with the program of "open"; before any project is open,
    /// the empty path.
    void OnLaunchProject();
    /// "Explore Project": the project folder in the desktop's file manager, handed as one
    /// argument. A file manager that does not start is not reported.
    void OnExploreProject();
    /// "&Help": the tool's own help page.
    void OnHelp();

    /// The text of the About item of the window menu; empty when the menu has no such item.
    static std::string AboutItemText();
    /// The About item was chosen: the About box.
    void OnAbout();

    /// "Quit": takes the style sheet edit into the project, then ends the dialog. A typed
    /// project path is not taken: only leaving its edit opens it.
    void OnOK();
    /// Escape and the window's Close: ends the dialog without taking the edits.
    void OnCancel();

    /// A tick of the refresh timer: collects the programs that have ended, then refreshes the
    /// rows, which happens only while the application has the keyboard focus (CRowRefresh).
    void OnTimer();

private:
    /// The project's paths into the edits.
    void ShowMembers();
    /// The style sheet edit into the project.
    void TakeStyleSheetEdit();
    void TakeTypedPaths();
    void End(DialogEnd end);

    CUserInterface& user_;
    CMainDialogView& view_;
    CHelpProject project_;
    bool ending_ = false;
};
