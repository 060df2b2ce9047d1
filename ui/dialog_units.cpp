#include "ui/dialog_units.h"

#include <QFontMetrics>

namespace {

/// Windows measures a dialog font's average width over the 52 Latin letters, rounded.
int AverageCharWidth(const QFontMetrics& metrics) {
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return (letters / 26 + 1) / 2;
}

}  // namespace

CDialogUnits::CDialogUnits(const QFont& font)
    : averageCharWidth_(AverageCharWidth(QFontMetrics(font))),
      fontHeight_(QFontMetrics(font).height()) {}
