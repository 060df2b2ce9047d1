/*
 * Sets up the main dialog for UI tests so that its verbs and started programs end up in lists
 * instead of running. The profile is written while the members are initialised, ahead of the
 * dialog, which is declared after it. Opening the sample goes through the scripted file dialog, so
 * the answer must be queued before the browse handler asks for it.
 */
#include "tests/ui/dialog_fixture.h"

#include <QApplication>
#include <QTest>
#include <filesystem>

namespace {

bool WriteProfile(const CTempFolder& config, const std::string& profile) {
    if (!profile.empty()) {
        config.Write("Quillory.ini", profile);
    }
    return !profile.empty();
}

}  // namespace

CDialogFixture::CDialogFixture(const std::string& profile, const DialogTimings& timings)
    : profileWritten(WriteProfile(config, profile)), dialog(user, timings) {
    // Recorded as the command runner names a file in its messages: in double quotes.
    Project().Verbs().SetRunner([this](const std::string& file, const std::string& verb) {
        verbs.emplace_back("\"" + file + "\"", verb);
    });
    dialog.SetProgramStarter([this](const std::vector<std::string>& arguments) {
        started.push_back(arguments);
        return 0;
    });
}

std::string CDialogFixture::CopySample(const CTempFolder& folder) {
    std::filesystem::copy(QUILLORY_SAMPLE_DIR, folder.Path(),
                          std::filesystem::copy_options::recursive);
    return folder.File("Sample.hhp");
}

void CDialogFixture::OpenSample(const CTempFolder& folder) {
    files.answers.push_back(CopySample(folder));
    dialog.OnBrowseProject();
}

bool CDialogFixture::ShowActive() {
    dialog.show();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    return QTest::qWaitForWindowActive(&dialog);
}

int RowWith(const CHelpProject& project, int column, const std::string& text) {
    // Row 0 holds the headers, so a result of 1 is row 0 of the grid's model.
    for (int row = 1; row < project.Rows().RowCount(); ++row) {
        if (project.Rows().CellText(row, column) == text) {
            return row;
        }
    }
    return -1;
}
