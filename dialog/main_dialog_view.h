#pragma once

#include <string>
#include <vector>

/// The edits of the main dialog that its logic reads and fills.
enum class DialogEdit {
    kProjectPath,     ///< the project file's path, chosen or typed
    kStyleSheetPath,  ///< the optional style sheet's path
};

/// How the main dialog ends.
enum class DialogEnd {
    kQuit,    ///< by "Quit": the dialog's result is "accepted"
    kCancel,  ///< by Escape or the window's Close: "rejected"
};

/// The buttons of the main dialog that can be unable to act; the choosers, Quit and Help always
/// can.
enum class DialogCommand {
    kExploreProject,
    kLaunchProject,
    kHtmlEdit,
    kAddToContents,
};

/// A window's outer size in pixels, as the profile keeps it.
struct WindowSize {
    int width = 0;
    int height = 0;
};

/// What the main dialog's logic asks of its window: the window implements it with its widgets,
/// and a test records the calls. The grid is not here: it shows the project's row table, which
/// tells it of every change itself. Messages and questions go to the CUserInterface instead.
class CMainDialogView {
public:
    virtual ~CMainDialogView() = default;

    /// The text of `edit` as a path, in the bytes the file system takes; empty for an empty edit.
    virtual std::string EditText(DialogEdit edit) const = 0;
    /// Replaces the text of `edit` by the path `text`, whatever the user had typed there.
    virtual void SetEditText(DialogEdit edit, const std::string& text) = 0;
    /// Starts `arguments` (the program first, each argument passed whole) without waiting for
    /// it; 0 when it started, else the system's error number (as StartDetached gives it).
    virtual int StartProgram(const std::vector<std::string>& arguments) = 0;
    /// Shows the tool's own help page beside the dialog, which stays usable.
    virtual void ShowHelp() = 0;
    /// Shows the About box and returns once the user has closed it.
    virtual void ShowAboutBox() = 0;
    /// Stops the refresh timer for good: no tick arrives after this.
    virtual void StopRefreshTimer() = 0;
    /// Ends the dialog as `end` says, closing its window.
    virtual void EndDialog(DialogEnd end) = 0;

    /// Lets `command` act, or not; `reason` tells the user why it cannot (empty when it can).
    virtual void SetCommandEnabled(DialogCommand command, bool enabled,
                                   const std::string& reason) = 0;
    /// Gives the window the caption `title`, in UTF-8.
    virtual void SetTitle(const std::string& title) = 0;
    /// Puts `text` (UTF-8) on the desktop's clipboard.
    virtual void CopyToClipboard(const std::string& text) = 0;
    /// Shows or hides the find bar; shown, it takes the keyboard focus.
    virtual void ShowFindBar(bool shown) = 0;
    /// The window's outer size as it would be restored (not maximised nor minimised).
    virtual WindowSize OuterSize() const = 0;
};
