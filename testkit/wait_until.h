#pragma once

#include <functional>

/// Asks `done` every 10 ms, at most `attempts` times and once more at the end, until it is true:
/// for what a program started on its own (an editor, a detached child) leaves behind. Whether
/// `done` was true at last.
bool WaitUntil(const std::function<bool()>& done, int attempts);
