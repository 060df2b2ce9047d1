#pragma once

#include <QKeyEvent>

/// Whether `event` is Enter or Return with no modifier; the keypad's Enter counts as Enter.
inline bool IsPlainEnter(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    return enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
