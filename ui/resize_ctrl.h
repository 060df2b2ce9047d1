#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

#include "ui/resize_layout.h"

class CProfile;
class QSizeGrip;
class QWidget;

/// Makes a dialog resizable and moves and sizes its registered controls by percentages of the
/// change of its client size, carrying the remainders so that no drift builds up.
class CResizeCtrl : public QObject {
    Q_OBJECT

public:
    CResizeCtrl();
    ~CResizeCtrl() override;

    /// Attaches to `dialog`: it becomes resizable now (when `enableNow`), and its present client
    /// size is the reference of the next layout. `total` is the sum that percentages refer to.
    bool Create(QWidget* dialog, bool enableNow = true, int total = 100);
    /// Shows or hides a size grip in the bottom-right corner of the client area.
    void SetGripEnabled(bool enabled);
    /// Registers `control`: its left edge moves by `left`% of the width change, its top by
    /// `top`%, its width and height grow by `width`% and `height`%. False, and nothing
    /// registered, for a percentage outside 0..total, left + width or top + height above
    /// total, or no control.
    bool Add(QWidget* control, int left, int top, int width, int height);
    /// The dialog's outer size now is the smallest the user can make it.
    void SetMinimumTrackingSize();
    /// Section `section`, entries `entryBase` + "-cx" and "-cy" of the profile: with both
    /// present, lays out for that outer size and puts the dialog at the screen's top-left.
    void RestoreSavedSize(const CProfile& profile, const char* section, const char* entryBase);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOut(QSize clientSize);

    QWidget* dialog_ = nullptr;
    QSizeGrip* grip_ = nullptr;
    CResizeLayout layout_;
    std::vector<QWidget*> controls_;
    QSize reference_;
};
