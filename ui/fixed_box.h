#pragma once

class QWidget;

/// Gives `box`, a dialog of fixed size, a title bar with the window menu and the close button
/// only: such a box has nothing to minimise or maximise. Window managers that follow the
/// window's hints (Motif and EWMH) then draw neither button.
void MakeFixedBox(QWidget& box);
