#pragma once

#include <QFont>
#include <QRect>

/// Converts dialog-template units to pixels by the Windows rule for a dialog font: x pixels =
/// units × the font's average character width / 4, y pixels = units × its height / 8.
class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font);
    /// From explicit font measures, in pixels (for tests and for fonts measured elsewhere).
    CDialogUnits(int averageCharWidth, int fontHeight)
        : averageCharWidth_(averageCharWidth), fontHeight_(fontHeight) {}

    int X(int units) const { return units * averageCharWidth_ / 4; }
    int Y(int units) const { return units * fontHeight_ / 8; }
    /// A template rectangle (position and size in dialog units) in pixels.
    QRect Rect(int x, int y, int width, int height) const {
        return QRect(X(x), Y(y), X(width), Y(height));
    }

private:
    int averageCharWidth_;
    int fontHeight_;
};
