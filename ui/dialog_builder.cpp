#include "ui/dialog_builder.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "resources/window_texts.h"
#include "ui/app_icon.h"
#include "ui/qt_text.h"

namespace {

/// The platform's standard icon size; a smaller place gets an icon that fits it.
constexpr int kIconSize = 32;
/// A label's font is made no smaller than this to fit its text.
constexpr qreal kSmallestTextPoints = 6.0;

QPushButton* MakeButton(const DialogControl& control, QWidget* parent) {
    auto* button = new QPushButton(ToQString(control.caption), parent);
    // A button becomes the default only where the template says so, never by taking the focus.
    button->setAutoDefault(false);
    button->setDefault(control.kind == ControlKind::kDefaultPushButton);
    return button;
}

QLabel* MakeText(const DialogControl& control, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(ToQString(control.caption));
    return label;
}

/// Narrows the font of `label` until its text fits its width, as far as the font allows. The
/// template's widths were made for the platform's narrow dialog font; the wider fonts of other
/// desktops would otherwise cut labels off.
void FitTextToWidth(QLabel* label) {
    QFont font = label->font();
    const auto fits = [&] {
        return QFontMetrics(font).horizontalAdvance(label->text()) <= label->width();
    };
    for (int stretch = QFont::SemiCondensed; !fits() && stretch >= QFont::ExtraCondensed;
         stretch -= 12) {
        font.setStretch(stretch);
    }
    while (!fits() && font.pointSizeF() > kSmallestTextPoints) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    if (font != label->font()) {
        label->setFont(font);
    }
}

QLabel* MakeIcon(QRect place, QWidget* parent) {
    auto* label = new QLabel(parent);
    const int size = std::min({kIconSize, place.width(), place.height()});
    // Drawn for the screen's density, so that a screen at twice the density shows the larger
    // image rather than the small one blown up.
    label->setPixmap(AppIcon().pixmap(QSize(size, size), label->devicePixelRatioF()));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAccessibleName(ToQString(kAppTitle));
    return label;
}

}  // namespace

CDialogBuilder::CDialogBuilder(QDialog& dialog, const DialogTemplate& layout)
    : dialog_(dialog), layout_(layout), units_(dialog.font()) {
    dialog_.setWindowTitle(ToQString(layout.caption));
}

QWidget* CDialogBuilder::Build(const DialogControl& control) {
    QWidget* widget = Make(control);
    if (widget != nullptr) {
        Place(widget, control);
    }
    if (control.kind == ControlKind::kStaticText) {
        auto* label = static_cast<QLabel*>(widget);
        FitTextToWidth(label);
        // The buddy makes the label's mnemonic focus the control and tells screen readers
        // which control the label names.
        if (QWidget* buddy = Control(control.buddy)) {
            label->setBuddy(buddy);
        }
    }
    return widget;
}

QWidget* CDialogBuilder::Make(const DialogControl& control) {
    switch (control.kind) {
        case ControlKind::kPushButton:
        case ControlKind::kDefaultPushButton:
            return MakeButton(control, &dialog_);
        case ControlKind::kEdit:
            return new QLineEdit(ToQString(control.caption), &dialog_);
        case ControlKind::kStaticText:
            return MakeText(control, &dialog_);
        case ControlKind::kStaticIcon:
            return MakeIcon(units_.Rect(control.x, control.y, control.width, control.height),
                            &dialog_);
        case ControlKind::kGrid:
            return nullptr;
    }
    return nullptr;
}

void CDialogBuilder::Place(QWidget* widget, const DialogControl& control) {
    widget->setGeometry(units_.Rect(control.x, control.y, control.width, control.height));
    placed_.push_back(widget);
    if (control.id != kIdNone) {
        widget->setObjectName(QStringLiteral("control%1").arg(control.id));
        controls_[control.id] = widget;
    }
    if (widget->focusPolicy() & Qt::TabFocus) {
        tabOrder_.push_back(widget);
    }
}

void CDialogBuilder::ApplyTabOrder() const {
    for (std::size_t i = 1; i < tabOrder_.size(); ++i) {
        QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
    }
}

QSize CDialogBuilder::ClientSize() const {
    return QSize(units_.X(layout_.width), units_.Y(layout_.height));
}

QWidget* CDialogBuilder::Control(int id) const {
    const auto found = controls_.find(id);
    return found != controls_.end() ? found->second : nullptr;
}

QPushButton* CDialogBuilder::Button(int id) const {
    return qobject_cast<QPushButton*>(Control(id));
}

QLineEdit* CDialogBuilder::Edit(int id) const {
    return qobject_cast<QLineEdit*>(Control(id));
}

QWidget* CDialogBuilder::ControlAt(std::size_t index) const {
    return index < placed_.size() ? placed_[index] : nullptr;
}
