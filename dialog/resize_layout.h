#pragma once

#include <vector>

/// A control's rectangle in the dialog's client coordinates.
struct ControlRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ControlRect&) const = default;
};

/// How one control follows the dialog's size, in percentages of the size change.
struct ResizeRule {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// The arithmetic of the resizer, without any window: each quantity moves by
/// (percentage × change + carried remainder) / total, truncated toward zero, and the remainder
/// is carried to the next layout; widths and heights never go below 0, the shortfall staying in
/// the remainder.
class CResizeLayout {
public:
    explicit CResizeLayout(int total = 100) : total_(total) {}

    /// Registers a control with its rule; returns its index, or -1 for a rule that breaks the
    /// limits (a percentage outside 0..total, left + width or top + height above total).
    int Add(ResizeRule rule);
    /// The new rectangles of the controls, given their present ones (in the order of Add),
    /// for a client size change of dx, dy. Rectangles past the registered controls come back
    /// as they are, and controls past the given rectangles keep their remainders.
    std::vector<ControlRect> Apply(const std::vector<ControlRect>& present, int dx, int dy);

private:
    struct Entry {
        ResizeRule rule;
        int remainderX = 0;
        int remainderY = 0;
        int remainderWidth = 0;
        int remainderHeight = 0;
    };
    int total_;
    std::vector<Entry> entries_;
};
