#include "ui/fixed_box.h"

#include <QWidget>

void MakeFixedBox(QWidget& box) {
    // Without the customising hint the toolkit adds its default buttons to a window.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}
