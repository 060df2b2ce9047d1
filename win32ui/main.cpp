/*
 * Sets up signal handling, creates the dialog, names it the user object's owner and pumps messages
 * until it ends; failed creation returns 1.
 */
#include <windows.h>

#include "support/write_undo.h"
#include "win32ui/quillory_window.h"
#include "win32ui/win32_user.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
    UndoWritesOnSignals();
    CWin32User user;
    CQuilloryWindow window(user);
    if (!window.Create()) {
        return 1;
    }
    user.SetOwner(window.Window());
    window.Run();
    return 0;
}
