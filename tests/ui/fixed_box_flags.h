#pragma once

#include <QTest>

/// Checks that `flags` are a fixed box's, as MakeFixedBox gives them: a close button, but
/// neither minimise nor maximise.
inline void VerifyFixedBoxFlags(Qt::WindowFlags flags) {
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}
