#include "support/file_error.h"

#include <cstring>

namespace {

bool IsUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::string DescribeFileError(const std::string& path, int errorNumber) {
    return CutText(path + ": " + std::strerror(errorNumber), kMaxFileErrorLength);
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
