// Makes the README's pictures of the main dialog: opens the project named on the command line
// as if its path had been typed into the project edit, lets the refresh run, and saves what
// the window shows; with an empty project path, saves the window as it starts, before the
// first refresh. A third argument is typed into the find bar, which Ctrl+F shows. Run by
// tools/screenshot.sh; the tool itself takes no options.

#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "resources/dialog_layouts.h"
#include "testkit/recording_user.h"
#include "ui/find_bar.h"
#include "ui/quillory_app.h"
#include "ui/quillory_dlg.h"

namespace {

/// Two refresh ticks: the second gives the pages that the first found their titles.
constexpr int kSettleMilliseconds = 4500;
/// Long enough for the window to be laid out and drawn, short of the first refresh tick.
constexpr int kStartMilliseconds = 500;

}  // namespace

int main(int argc, char** argv) {
    CQuilloryApp app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: quillory-screenshot PROJECT_FILE|'' PICTURE.png [FIND]\n");
        return 2;
    }
    const QString picture = QString::fromLocal8Bit(argv[2]);
    // Every window counts as focused (the display may have no window manager to give the
    // focus), every question is answered No, and anything the tool would say goes to standard
    // error, so that a broken picture tells why.
    CRecordingUser user;
    user.echo = [](const std::string& text) {
        std::fprintf(stderr, "quillory-screenshot: %s\n", text.c_str());
    };
    CQuilloryDlg dialog(user);
    dialog.show();
    const QString project = QString::fromLocal8Bit(argv[1]);
    if (!project.isEmpty()) {
        qobject_cast<QLineEdit*>(dialog.Control(kIdProjectPath))->setText(project);
        // What leaving the edit does; a display without a window manager may never give the
        // window the focus that leaving it would need.
        dialog.OnKillFocusProjectPath();
    }
    if (argc == 4) {
        // Typed once the rows are there, as the user would.
        QTimer::singleShot(kSettleMilliseconds - kStartMilliseconds, [&] {
            dialog.OnFind();
            dialog.FindBar()->Edit()->insert(QString::fromLocal8Bit(argv[3]));
        });
    }
    int status = 0;
    QTimer::singleShot(project.isEmpty() ? kStartMilliseconds : kSettleMilliseconds, [&] {
        if (!dialog.grab().save(picture)) {
            std::fprintf(stderr, "quillory-screenshot: cannot write %s\n", argv[2]);
            status = 1;
        }
        app.quit();
    });
    app.exec();
    return status;
}
