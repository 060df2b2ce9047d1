#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

/// The tooltips of a dialog's controls in one tooltip control. Each tool is the control's
/// rectangle on the dialog rather than the control itself, since a disabled button gets no
/// mouse messages, and its tooltip is where it says why it cannot act.
class CToolTipsWin32 {
public:
    CToolTipsWin32() = default;
    ~CToolTipsWin32();
    CToolTipsWin32(const CToolTipsWin32&) = delete;
    CToolTipsWin32& operator=(const CToolTipsWin32&) = delete;

    /// Makes the tooltip control of `dialog`: lines wrap at `maxWidth` pixels, a tip stays
    /// `showMilliseconds`. False when the system refused it.
    bool Create(HWND dialog, int maxWidth, int showMilliseconds);
    HWND Window() const { return tips_; }

    /// Gives the control `id` the tooltip `text` (UTF-8), replacing the one it had.
    void SetText(int id, const std::string& text);
    /// The tooltip text of the control `id`; empty when it has none.
    std::string Text(int id) const;
    /// The tools move with their controls, after the dialog was laid out again.
    void FollowControls();

private:
    TOOLINFOW ToolOf(int id) const;

    HWND dialog_ = nullptr;
    HWND tips_ = nullptr;
};
