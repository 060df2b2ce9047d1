#pragma once

#include <QIcon>

/// Icon 129, the tool's icon, in every size it comes in (16, 32 and 48 pixels).
QIcon AppIcon();
