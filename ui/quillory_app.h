#pragma once

#include <QApplication>

/// The application: it runs the main dialog modally and ends with it. It reads no options of
/// its own from the command line (the toolkit's own, such as -platform, still work).
class CQuilloryApp : public QApplication {
    Q_OBJECT

public:
    CQuilloryApp(int& argc, char** argv);

    /// Runs the main dialog until it closes; the exit status of the tool.
    int InitInstance();
};
