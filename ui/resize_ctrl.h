#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

#include "dialog/resize_layout.h"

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

    /// Attaches to `dialog`: it becomes resizable now (when `enableNow`; otherwise its size limits
    /// stay as they are), and its present client size is the reference of the next layout.
    /// `total` is the sum that percentages refer to. False for no dialog or a total below 1.
    bool Create(QWidget* dialog, bool enableNow = true, int total = 100);
    /// Shows or hides a size grip in the bottom-right corner of the client area.
    void SetGripEnabled(bool enabled);
    /// Registers `control`: its left edge moves by `left`% of the width change, its top by
    /// `top`%, its width and height grow by `width`% and `height`%. False, and nothing
    /// registered, for a percentage outside 0..total, left + width or top + height above
    /// total, or no control inside the dialog (before Create, nothing is).
    bool Add(QWidget* control, int left, int top, int width, int height);
    /// The dialog's outer size now is the smallest the user can make it.
    void SetMinimumTrackingSize();
    /// Section `section`, entries `entryBase` + "-cx" and "-cy" of the profile: with both
    /// present (neither -1), lays out for that outer size and puts the dialog at the screen's
    /// top-left, on top. While the window frame is unknown (a window not shown yet) the size is
    /// taken as the client size, and corrected once the frame shows.
    void RestoreSavedSize(const CProfile& profile, const char* section, const char* entryBase);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Detach();
    void MakeResizable();
    /// Moves the registered controls for a client size of `clientSize`, all in one repaint.
    void LayOut(QSize clientSize);
    void PlaceGrip();
    void SetOuterSize(QSize outer);
    /// The frame's share of the outer size: nothing while the frame is unknown.
    QSize FrameSize() const;

    // Guarded: the dialog or a control may go before the resizer does.
    QPointer<QWidget> dialog_;
    QPointer<QSizeGrip> grip_;
    CResizeLayout layout_;
    std::vector<QPointer<QWidget>> controls_;
    QSize reference_;
    /// A restored outer size still waiting for the frame to be known; invalid when none.
    QSize pendingOuter_;
};
