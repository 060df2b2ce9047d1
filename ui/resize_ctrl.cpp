#include "ui/resize_ctrl.h"

#include <QEvent>
#include <QResizeEvent>
#include <QSizeGrip>
#include <QWidget>
#include <string>

#include "dialog/saved_size.h"
#include "support/profile.h"

namespace {

ControlRect ToControlRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRect ToQRect(const ControlRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

}  // namespace

CResizeCtrl::CResizeCtrl() = default;

CResizeCtrl::~CResizeCtrl() {
    Detach();
}

bool CResizeCtrl::Create(QWidget* dialog, bool enableNow, int total) {
    if (dialog == nullptr || total < 1) {
        return false;
    }
    Detach();
    dialog_ = dialog;
    layout_ = CResizeLayout(total);
    controls_.clear();
    pendingOuter_ = QSize();
    if (enableNow) {
        MakeResizable();
    }
    reference_ = dialog->size();
    dialog->installEventFilter(this);
    return true;
}

void CResizeCtrl::Detach() {
    if (dialog_ != nullptr) {
        dialog_->removeEventFilter(this);
    }
    // Nobody else would keep the grip in its corner.
    delete grip_;
    dialog_ = nullptr;
}

void CResizeCtrl::MakeResizable() {
    const QSize client = dialog_->size();
    if (dialog_->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint)) {
        // Changing the flags of a shown window hides it.
        const bool shown = dialog_->isVisible();
        dialog_->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
        if (shown) {
            dialog_->show();
        }
    }
    if (dialog_->minimumSize() == dialog_->maximumSize()) {
        dialog_->setMinimumSize(0, 0);
    }
    dialog_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialog_->resize(client);
}

void CResizeCtrl::SetGripEnabled(bool enabled) {
    if (dialog_ == nullptr) {
        return;
    }
    if (!enabled) {
        if (grip_ != nullptr) {
            grip_->hide();
        }
        return;
    }
    if (grip_ == nullptr) {
        grip_ = new QSizeGrip(dialog_);
    }
    PlaceGrip();
    grip_->show();
}

void CResizeCtrl::PlaceGrip() {
    if (grip_ == nullptr) {
        return;
    }
    const QSize size = grip_->sizeHint();
    grip_->setGeometry(dialog_->width() - size.width(), dialog_->height() - size.height(),
                       size.width(), size.height());
    // Above the controls that reach into the corner, so it can always be grabbed.
    grip_->raise();
}

bool CResizeCtrl::Add(QWidget* control, int left, int top, int width, int height) {
    if (dialog_ == nullptr || control == nullptr || control == dialog_ ||
        !dialog_->isAncestorOf(control)) {
        return false;
    }
    if (layout_.Add(ResizeRule{left, top, width, height}) < 0) {
        return false;
    }
    controls_.emplace_back(control);
    return true;
}

void CResizeCtrl::LayOut(QSize clientSize) {
    const int dx = clientSize.width() - reference_.width();
    const int dy = clientSize.height() - reference_.height();
    reference_ = clientSize;
    if (dx == 0 && dy == 0) {
        return;
    }
    std::vector<ControlRect> present;
    present.reserve(controls_.size());
    for (const QPointer<QWidget>& control : controls_) {
        present.push_back(control != nullptr ? ToControlRect(control->geometry()) : ControlRect{});
    }
    const std::vector<ControlRect> moved = layout_.Apply(present, dx, dy);
    // One repaint for the whole batch; a dialog whose owner has switched repainting off stays so.
    const bool repaint = dialog_->updatesEnabled();
    if (repaint) {
        dialog_->setUpdatesEnabled(false);
    }
    for (size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i] != nullptr && moved[i] != present[i]) {
            controls_[i]->setGeometry(ToQRect(moved[i]));
        }
    }
    if (repaint) {
        dialog_->setUpdatesEnabled(true);
    }
}

void CResizeCtrl::SetMinimumTrackingSize() {
    // The frame does not change with the size, so the smallest client size now gives the
    // smallest outer size now.
    if (dialog_ != nullptr) {
        dialog_->setMinimumSize(dialog_->size());
    }
}

void CResizeCtrl::RestoreSavedSize(const CProfile& profile, const char* section,
                                   const char* entryBase) {
    if (dialog_ == nullptr || section == nullptr || entryBase == nullptr) {
        return;
    }
    if (const std::optional<WindowSize> size = SavedSize(profile, section, entryBase)) {
        SetOuterSize(QSize(size->width, size->height));
    }
}

QSize CResizeCtrl::FrameSize() const {
    return dialog_->frameGeometry().size() - dialog_->geometry().size();
}

void CResizeCtrl::SetOuterSize(QSize outer) {
    const QSize frame = FrameSize();
    pendingOuter_ = frame.isNull() ? outer : QSize();
    dialog_->resize((outer - frame).expandedTo(QSize(0, 0)));
    // A shown dialog has already been laid out by its resize event; a hidden one gets that
    // event only when it shows, and its controls are to be in place before.
    LayOut(dialog_->size());
    PlaceGrip();
    // A window's position is that of its frame.
    dialog_->move(0, 0);
    dialog_->raise();
}

bool CResizeCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != dialog_) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::Resize:
            LayOut(static_cast<QResizeEvent*>(event)->size());
            PlaceGrip();
            break;
        case QEvent::Show:
        case QEvent::Move:
            // The frame becomes known once the window is shown, on some platforms only when the
            // window manager has framed it and moves it.
            if (pendingOuter_.isValid() && !FrameSize().isNull()) {
                const QSize outer = pendingOuter_;
                pendingOuter_ = QSize();
                SetOuterSize(outer);
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
