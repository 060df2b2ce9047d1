#include "ui/qt_user.h"

#include <QApplication>
#include <QMessageBox>

#include "resources/window_texts.h"
#include "ui/fixed_box.h"
#include "ui/qt_text.h"

namespace {

int RunMessageBox(QMessageBox::Icon icon, const std::string& text,
                  QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    // The active window becomes the parent, so the box is modal over it; with none active the
    // parent is null.
    QMessageBox box(icon, ToQString(kAppTitle), DisplayMessage(text), buttons,
                    QApplication::activeWindow());
    // Messages quote file contents such as "<UL>", which must not be taken for markup.
    box.setTextFormat(Qt::PlainText);
    MakeFixedBox(box);
    box.setDefaultButton(defaultButton);
    return box.exec();
}

}  // namespace

void CQtUser::ShowMessage(const std::string& text) {
    RunMessageBox(QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool CQtUser::AskYesNo(const std::string& text, QuestionIcon questionIcon) {
    const QMessageBox::Icon icon =
        questionIcon == QuestionIcon::kShown ? QMessageBox::Question : QMessageBox::NoIcon;
    return RunMessageBox(icon, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

bool CQtUser::HasFocus() const {
    // Either pointer is enough, so a focused widget counts even while no window is reported
    // active.
    return QApplication::activeWindow() != nullptr || QApplication::focusWidget() != nullptr;
}
