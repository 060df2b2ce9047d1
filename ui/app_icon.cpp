#include "ui/app_icon.h"

/// The resources live in a static library, so something must pull them in before first use.
static void InitResources() {
    Q_INIT_RESOURCE(quillory);
}

QIcon AppIcon() {
    InitResources();
    QIcon icon;
    // 64 and 96 pixels are the 32 and 48 of a screen at twice the density.
    for (const int size : {16, 32, 48, 64, 96}) {
        icon.addFile(QStringLiteral(":/icons/quillory-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}
