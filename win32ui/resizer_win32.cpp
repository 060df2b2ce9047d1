#include "win32ui/resizer_win32.h"

#include <algorithm>

#include "resources/dialog_layouts.h"

namespace {

ControlRect PlaceOf(HWND dialog, HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

void CResizerWin32::Create(HWND dialog) {
    dialog_ = dialog;
    layout_ = CResizeLayout(100);
    ids_.clear();
    for (const ControlResize& control : MainDialogResizing()) {
        if (layout_.Add({control.left, control.top, control.width, control.height}) >= 0) {
            ids_.push_back(control.id);
        }
    }
    RECT client{};
    GetClientRect(dialog_, &client);
    client_ = {client.right, client.bottom};
    RECT outer{};
    GetWindowRect(dialog_, &outer);
    minimum_ = {outer.right - outer.left, outer.bottom - outer.top};
}

void CResizerWin32::OnSize(int clientWidth, int clientHeight) {
    if (dialog_ == nullptr) {
        return;
    }
    const int dx = clientWidth - client_.cx;
    const int dy = clientHeight - client_.cy;
    client_ = {clientWidth, clientHeight};
    if (dx == 0 && dy == 0) {
        return;
    }
    std::vector<ControlRect> present;
    for (const int id : ids_) {
        present.push_back(PlaceOf(dialog_, GetDlgItem(dialog_, id)));
    }
    const std::vector<ControlRect> moved = layout_.Apply(present, dx, dy);
    // One repaint for the whole batch.
    HDWP batch = BeginDeferWindowPos(static_cast<int>(ids_.size()));
    for (std::size_t i = 0; i < ids_.size() && batch != nullptr; ++i) {
        batch = DeferWindowPos(batch, GetDlgItem(dialog_, ids_[i]), nullptr, moved[i].x, moved[i].y,
                               moved[i].width, moved[i].height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (batch != nullptr) {
        EndDeferWindowPos(batch);
    }
    InvalidateRect(dialog_, nullptr, TRUE);
}

void CResizerWin32::OnGetMinMaxInfo(MINMAXINFO& info) const {
    if (dialog_ != nullptr) {
        info.ptMinTrackSize = {minimum_.cx, minimum_.cy};
    }
}

void CResizerWin32::SetOuterSize(WindowSize size) {
    SetWindowPos(dialog_, nullptr, 0, 0, std::max<int>(size.width, minimum_.cx),
                 std::max<int>(size.height, minimum_.cy),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
