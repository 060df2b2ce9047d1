#pragma once

#include <string>
#include <string_view>

/// The line end of a file's `bytes`, to write new lines of it or of a file made beside it with:
/// that of its first line, and CR LF, as Windows tools write, for a file without one.
inline std::string LineEndOf(std::string_view bytes) {
    const std::size_t end = bytes.find('\n');
    return end != std::string_view::npos && (end == 0 || bytes[end - 1] != '\r') ? "\n" : "\r\n";
}
