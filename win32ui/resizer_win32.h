#pragma once

#include <windows.h>

#include <vector>

#include "dialog/resize_layout.h"
#include "dialog/saved_size.h"

/// The dialog's controls follow its client size by the main dialog's resize rules
/// (MainDialogResizing), with the remainders carried as the shared layout carries them; the
/// window cannot be made smaller than it was made.
class CResizerWin32 {
public:
    /// Takes the controls of `dialog` that follow its size, at their present places, and the
    /// present outer size as the smallest.
    void Create(HWND dialog);
    /// WM_SIZE: the controls follow the new client size.
    void OnSize(int clientWidth, int clientHeight);
    /// WM_GETMINMAXINFO: the smallest outer size.
    void OnGetMinMaxInfo(MINMAXINFO& info) const;
    /// Gives the window the outer size `size`, never below the smallest.
    void SetOuterSize(WindowSize size);

private:
    HWND dialog_ = nullptr;
    CResizeLayout layout_;
    std::vector<int> ids_;
    SIZE client_{};
    SIZE minimum_{};
};
