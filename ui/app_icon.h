#pragma once

#include <QIcon>

/// Icon 129, the tool's icon, in every size it comes in (16, 32 and 48 pixels, and 64 and 96 for
/// screens at twice the density).
QIcon AppIcon();
