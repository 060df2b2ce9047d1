#pragma once

#include <string>
#include <utility>
#include <vector>

#include "testkit/recording_user.h"
#include "testkit/temp_folder.h"
#include "tests/scoped_environment.h"
#include "tests/ui/scripted_file_dialog.h"
#include "ui/quillory_dlg.h"

class QWidget;

/// A main dialog with a profile of its own (empty unless the test writes one first), a
/// recording user, a scripted file dialog, and recorders in place of the programs it starts.
class CDialogFixture {
public:
    /// `profile` is written as the profile file before the dialog is made, when not empty; the
    /// dialog runs at `timings`.
    explicit CDialogFixture(const std::string& profile = "", const DialogTimings& timings = {});

    CTempFolder config;
    CScopedEnvironment configHome{"XDG_CONFIG_HOME", config.Path()};
    bool profileWritten;
    CRecordingUser user;
    CScriptedFileDialog files;
    CQuilloryDlg dialog;

    /// What "open" and "edit" were asked to run: (command, verb).
    std::vector<std::pair<std::string, std::string>> verbs;
    /// The argument lists of the programs started without waiting.
    std::vector<std::vector<std::string>> started;

    CHelpProject& Project() { return dialog.Project(); }
    /// The profile file's bytes; empty when it does not exist.
    std::string ProfileText() const { return config.Read("Quillory.ini"); }
    /// Copies the bundled sample project into `folder`; the path of its project file.
    static std::string CopySample(const CTempFolder& folder);
    /// Copies the bundled sample project into `folder` and opens it through the project chooser.
    void OpenSample(const CTempFolder& folder);
    /// Shows the dialog, makes it the active window and waits until it is.
    bool ShowActive();
};

/// The control `id` of `dialog` as a `T`; fails the test (returning null) when it is missing.
template <typename T>
T* ControlOf(const CQuilloryDlg& dialog, int id) {
    return qobject_cast<T*>(dialog.Control(id));
}

/// The data row of `project` whose column `column` holds `text`; -1 when there is none.
int RowWith(const CHelpProject& project, int column, const std::string& text);
