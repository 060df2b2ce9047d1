#pragma once

#include <string>
#include <string_view>

/// How a text file ends its lines.
enum class LineEnds {
    kCrLf,  ///< carriage return and line feed, as Windows' tools write them
    kLf,    ///< a line feed alone, as a file kept in Git with LF ends has them
};

/// The style of the file whose bytes are `bytes`: kLf when it ends its lines and every line
/// end is a line feed alone; kCrLf for one of carriage returns and line feeds, for one that
/// mixes the two (so that a rewrite makes it whole again), and for one without a line end.
LineEnds LineEndsOf(std::string_view bytes);

/// The characters that end a line in the style `ends`.
inline std::string_view LineEndText(LineEnds ends) {
    return ends == LineEnds::kLf ? "\n" : "\r\n";
}

/// The project file's line-end style, which every new file of the project takes (a page, the
/// contents file, the help-ID header), so that the project keeps one style: that of the file
/// at `projectFilePath`, or kCrLf, as HTML Help Workshop writes, when it cannot be read or has
/// no line end to follow.
LineEnds ProjectFileLineEnds(const std::string& projectFilePath);
