#include "dialog/resize_layout.h"

#include <algorithm>

namespace {

/// Moves `value` by `percentage` of `change`, carrying what the division leaves over in
/// `remainder`. Truncation toward zero keeps the remainder's sign that of the sum, so
/// value × total + remainder grows by exactly percentage × change on every call.
void Shift(int& value, int& remainder, int percentage, int change, int total) {
    if (percentage == 0 || change == 0) {
        return;
    }
    const long long sum = static_cast<long long>(percentage) * change + remainder;
    value += static_cast<int>(sum / total);
    remainder = static_cast<int>(sum % total);
}

/// As Shift for a width or height, which never goes below 0.
void Grow(int& extent, int& remainder, int percentage, int change, int total) {
    Shift(extent, remainder, percentage, change, total);
    if (extent >= 0) {
        return;
    }
    // The pixels the extent cannot give up stay in the remainder, counted in its units (a
    // pixel is `total`), so that extent × total + remainder still grows by exactly percentage ×
    // change, as it does without the floor. Growing back first pays off that shortfall, the
    // extent held at 0. Back at the size a run of layouts started from, extent × total +
    // remainder is what it was then; the last step cannot have hit the floor (that leaves at
    // least a pixel owed, and the sum is not negative), so the remainder is again below a pixel
    // and the extent is exactly the starting one whenever the starting remainder was 0: a
    // fresh rule, or any rule of whole pixels such as 0 % and 100 %.
    remainder += extent * total;
    extent = 0;
}

bool InRange(int percentage, int total) {
    return percentage >= 0 && percentage <= total;
}

}  // namespace

int CResizeLayout::Add(ResizeRule rule) {
    const bool valid = InRange(rule.left, total_) && InRange(rule.top, total_) &&
                       InRange(rule.width, total_) && InRange(rule.height, total_) &&
                       rule.left + rule.width <= total_ && rule.top + rule.height <= total_;
    if (!valid) {
        return -1;
    }
    entries_.push_back(Entry{rule});
    return static_cast<int>(entries_.size()) - 1;
}

std::vector<ControlRect> CResizeLayout::Apply(const std::vector<ControlRect>& present, int dx,
                                              int dy) {
    std::vector<ControlRect> result = present;
    if (dx == 0 && dy == 0) {
        return result;
    }
    const size_t count = std::min(result.size(), entries_.size());
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        ControlRect& rect = result[i];
        Shift(rect.x, entry.remainderX, entry.rule.left, dx, total_);
        Shift(rect.y, entry.remainderY, entry.rule.top, dy, total_);
        Grow(rect.width, entry.remainderWidth, entry.rule.width, dx, total_);
        Grow(rect.height, entry.remainderHeight, entry.rule.height, dy, total_);
    }
    return result;
}
