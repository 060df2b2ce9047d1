#include "ui/help_window.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "resources/window_texts.h"
#include "ui/app_icon.h"
#include "ui/qt_text.h"

CHelpWindow::CHelpWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQString(kHelpWindowTitle));
    setWindowIcon(AppIcon());
    setModal(false);
    auto* browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("helpBrowser"));
    browser->setAccessibleName(ToQString(kHelpTextName));
    browser->setOpenExternalLinks(true);
    // AppIcon has made the resources available.
    browser->setSource(QUrl(QStringLiteral("qrc:/help/quillory-help.html")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    resize(640, 560);
}
