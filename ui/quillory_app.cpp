#include "ui/quillory_app.h"

#include "resources/window_texts.h"
#include "ui/app_icon.h"
#include "ui/qt_text.h"
#include "ui/qt_user.h"
#include "ui/quillory_dlg.h"

CQuilloryApp::CQuilloryApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(ToQString(kAppTitle));
    // Matches the desktop entry, which gives the window its icon on Wayland.
    setDesktopFileName(QStringLiteral("quillory"));
    setWindowIcon(AppIcon());
}

int CQuilloryApp::InitInstance() {
    CQtUser user;
    CQuilloryDlg dialog(user);
    dialog.exec();
    return 0;
}
