#pragma once

/// Makes SIGINT, SIGTERM and SIGHUP (on Windows: Ctrl-C, Ctrl-Break and the closing of the
/// console) undo the file write under way before they end the process as they would have: a
/// new file that is not complete yet is removed, and a file rewritten in place gets its old
/// bytes back. The fronts call it once, first thing; a signal that the process was started
/// ignoring stays ignored. Only SIGKILL (TerminateProcess) or a power loss can still leave a
/// write half done.
void UndoWritesOnSignals();
