#pragma once

#include <windows.h>

/// Shows the About box (template 100, icon 129) over `owner` and returns once it is closed.
void ShowAboutBoxWin32(HWND owner);
