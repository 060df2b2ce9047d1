#include "support/file_error.h"

#include <algorithm>
#include <cstring>

#include "support/path.h"

namespace {

/// Marks where a path lost its middle: "…" in UTF-8.
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

bool IsUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// The last at most `maxBytes` bytes of `text`, starting where a UTF-8 character starts. As in
/// CutText, at most three continuation bytes are stepped over, so Windows-1252 text loses no more.
std::string TextEnd(const std::string& text, std::size_t maxBytes) {
    const std::size_t cut = text.size() - std::min(maxBytes, text.size());
    std::size_t start = cut;
    for (int step = 0; step < 3 && start < text.size() && IsUtf8Continuation(text[start]); ++step) {
        ++start;
    }
    if (start < text.size() && IsUtf8Continuation(text[start])) {
        start = cut;
    }
    return text.substr(start);
}

/// `path`, longer than `room` bytes, cut to them by leaving out a middle part. The file's own
/// name tells the user most, so the end keeps it whole where it takes at most three quarters of
/// the room; otherwise start and end get half each.
std::string ShortenedPath(const std::string& path, std::size_t room) {
    const std::size_t keep = room - kEllipsis.size();
    const std::size_t separator = path.rfind(kPathSeparator);
    const std::size_t nameLength = separator == std::string::npos ? 0 : path.size() - separator;
    const std::size_t endLength = std::min(std::max(keep / 2, nameLength), keep - keep / 4);
    const std::string start = CutText(path, keep - endLength);
    return start + std::string(kEllipsis) + TextEnd(path, keep - start.size());
}

}  // namespace

std::string DescribeFileError(const std::string& path, int errorNumber) {
    return DescribeFileProblem(path, SystemErrorText(errorNumber));
}

std::string DescribeRuntimeError(const std::string& path, int errnoValue) {
    return DescribeFileProblem(path, std::strerror(errnoValue));
}

std::string DescribeFileProblem(const std::string& path, std::string_view cause) {
    const std::string ending = ": " + std::string(cause);
    if (path.size() + ending.size() <= kMaxFileErrorLength) {
        return path + ending;
    }
    // Only a cause that leaves no room for a path at all is cut itself.
    if (ending.size() + kEllipsis.size() + 2 > kMaxFileErrorLength) {
        return CutText(path + ending, kMaxFileErrorLength);
    }
    return ShortenedPath(path, kMaxFileErrorLength - ending.size()) + ending;
}

std::string CutText(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    // A UTF-8 character is at most four bytes, so at most three continuation bytes are stepped
    // back over; Windows-1252 text, where such bytes are letters, loses no more than that.
    std::size_t end = maxBytes;
    for (int step = 0; step < 3 && end > 0 && IsUtf8Continuation(text[end]); ++step) {
        --end;
    }
    if (IsUtf8Continuation(text[end])) {
        end = maxBytes;
    }
    return text.substr(0, end);
}
