/*
 * Scans for line feeds; the first one after a carriage return settles the style as CR LF, so
 * "a\nb\r\n" counts as kCrLf. An empty path or a failed read gives kCrLf without a message.
 */
#include "project/line_ends.h"

#include "support/file_io.h"

LineEnds LineEndsOf(std::string_view bytes) {
    bool anyLineFeed = false;
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos;
         at = bytes.find('\n', at + 1)) {
        if (at > 0 && bytes[at - 1] == '\r') {
            return LineEnds::kCrLf;
        }
        anyLineFeed = true;
    }
    return anyLineFeed ? LineEnds::kLf : LineEnds::kCrLf;
}

LineEnds ProjectFileLineEnds(const std::string& projectFilePath) {
    std::string bytes;
    std::string error;
    if (projectFilePath.empty() || !ReadWholeFile(projectFilePath, bytes, error)) {
        return LineEnds::kCrLf;
    }
    return LineEndsOf(bytes);
}
