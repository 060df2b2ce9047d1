/*
 * Calls UndoWritesOnSignals before constructing the application, whose InitInstance result becomes
 * the exit status.
 */
#include "support/write_undo.h"
#include "ui/quillory_app.h"

int main(int argc, char** argv) {
    UndoWritesOnSignals();
    CQuilloryApp app(argc, argv);
    return app.InitInstance();
}
