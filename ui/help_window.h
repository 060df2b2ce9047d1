#pragma once

#include <QDialog>

/// The tool's own help page in a window of its own, which stays open beside the main dialog.
class CHelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit CHelpWindow(QWidget* parent = nullptr);
};
