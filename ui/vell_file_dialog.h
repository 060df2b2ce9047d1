#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dialog/chosen_file.h"

class QWidget;

/// An open-file dialog that starts in the folder chosen last time, which it keeps in the
/// profile under its own section and entry.
class CVellFileDialog {
public:
    /// `filter` and `defaultExtension` (without dot, added to a name typed without one) are in
    /// the file dialog's syntax; the folder is kept in `section`, `entry` of the profile.
    CVellFileDialog(std::string section, std::string entry, std::string defaultExtension,
                    std::string filter, QWidget* parent);
    virtual ~CVellFileDialog() = default;

    /// Shows the dialog. True when the user confirmed a file: the parts below are then filled
    /// and the chosen folder has been written to the profile. False changes nothing.
    bool DoModal();

    /// The confirmed file in its parts; before a confirmed choice, only the folder is filled,
    /// with the one the dialog starts in.
    const ChosenFile& Chosen() const { return chosen_; }
    /// The full path of the chosen file.
    const std::string& PathName() const { return chosen_.path; }
    /// While the dialog runs, the folder it starts in; after a confirmed choice, the chosen
    /// file's folder without its closing separator (the root keeps its one).
    const std::string& ChosenFolder() const { return chosen_.folder; }
    /// The chosen file's name without folder and extension.
    const std::string& BaseName() const { return chosen_.baseName; }
    /// The chosen file's extension with its dot.
    const std::string& Extension() const { return chosen_.extension; }

    /// What a test puts in place of the system's dialog: given the folder the dialog would
    /// start in and its filter, the path the user confirms, or nothing for a cancel.
    using Chooser = std::function<std::optional<std::string>(const std::string& startFolder,
                                                             const std::string& filter)>;
    /// Replaces the system's dialog for every CVellFileDialog; an empty chooser restores it.
    static void SetChooser(Chooser chooser);

private:
    std::optional<std::string> RunSystemDialog() const;

    std::string section_;
    std::string entry_;
    std::string defaultExtension_;
    std::string filter_;
    QWidget* parent_;
    ChosenFile chosen_;
};
