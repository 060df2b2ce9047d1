#include "ui/vell_file_dialog.h"

#include <QFileDialog>

#include "dialog/remembered_choice.h"
#include "support/profile.h"
#include "ui/qt_text.h"

namespace {

CVellFileDialog::Chooser& TestChooser() {
    static CVellFileDialog::Chooser chooser;
    return chooser;
}

}  // namespace

CVellFileDialog::CVellFileDialog(std::string section, std::string entry,
                                 std::string defaultExtension, std::string filter, QWidget* parent)
    : section_(std::move(section)),
      entry_(std::move(entry)),
      defaultExtension_(std::move(defaultExtension)),
      filter_(std::move(filter)),
      parent_(parent) {}

void CVellFileDialog::SetChooser(Chooser chooser) {
    TestChooser() = std::move(chooser);
}

bool CVellFileDialog::DoModal() {
    CProfile profile(CProfile::DefaultPath());
    const std::optional<ChosenFile> chosen =
        ChooseRemembered(profile, section_, entry_, [this](const std::string& startFolder) {
            chosen_.folder = startFolder;
            return TestChooser() ? TestChooser()(startFolder, filter_) : RunSystemDialog();
        });
    if (!chosen) {
        return false;
    }
    chosen_ = *chosen;
    return true;
}

std::optional<std::string> CVellFileDialog::RunSystemDialog() const {
    QFileDialog dialog(parent_, QString(), PathToQString(chosen_.folder), ToQString(filter_));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The open dialog lets a name be typed that does not exist yet, as the platform's did
    // without its "file must exist" flag; the read-only box it hides does not exist here.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(ToQString(defaultExtension_));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return PathFromQString(dialog.selectedFiles().constFirst());
}
