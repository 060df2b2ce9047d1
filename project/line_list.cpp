/*
 * Turns a file's bytes into lines and lines back into bytes, with the edits made in memory in
 * between. Reading goes through AppendFileLines, which also picks the line-end style; writing goes
 * through FileBytes, which asks WritesLineFeedsAlone whether that style can be kept. The overloads
 * that take a user show the error text which the others hand back. EditFileLines runs the same two
 * steps inside EditWholeFile, around the caller's edit.
 */
#include "project/line_list.h"

#include "support/file_io.h"
#include "support/user_interface.h"

bool CLineList::ReadLines(const std::string& path, CUserInterface& user) {
    std::string error;
    if (!ReadLines(path, error)) {
        user.ShowMessage(error);
        return false;
    }
    return true;
}

bool CLineList::ReadLines(const std::string& path, std::string& error) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error)) {
        return false;
    }
    AppendFileLines(bytes);
    return true;
}

void CLineList::AppendFileLines(std::string_view bytes) {
    // Tested before the lines are added, since afterwards the list may no longer be empty. Bytes
    // without a line feed set kCrLf here, even over an earlier SetLineEnds.
    if (lines_.empty()) {
        lineEnds_ = LineEndsOf(bytes);
    }
    ForEachFileLine(bytes, [this](std::string_view line) { lines_.emplace_back(line); });
}

bool CLineList::WriteLines(const std::string& path, CUserInterface& user) const {
    std::string error;
    if (!WriteLines(path, error)) {
        user.ShowMessage(error);
        return false;
    }
    return true;
}

bool CLineList::WriteLines(const std::string& path, std::string& error) const {
    return WriteWholeFile(path, FileBytes(), error);
}

bool CLineList::WriteNewFile(const std::string& path, CUserInterface& user) const {
    std::string error;
    if (!CreateNewFile(path, FileBytes(), error)) {
        user.ShowMessage(error);
        return false;
    }
    return true;
}

FileEditOutcome EditFileLines(const std::string& path, const LinesEdit& edit, CUserInterface& user,
                              const std::string& target) {
    const auto editBytes = [&edit](const std::string* bytes, std::string& newBytes) {
        // Made anew at each call, so a repeated edit does not start with the lines of the attempt
        // before.
        CLineList lines;
        if (bytes != nullptr) {
            lines.AppendFileLines(*bytes);
        }
        if (!edit(lines, bytes != nullptr)) {
            return false;
        }
        newBytes = lines.FileBytes();
        return true;
    };
    std::string error;
    const FileEditOutcome outcome = EditWholeFile(path, editBytes, error, target);
    if (outcome == FileEditOutcome::kFailed) {
        user.ShowMessage(error);
    }
    return outcome;
}

std::string CLineList::FileBytes() const {
    const std::string_view lineEnd = WritesLineFeedsAlone() ? "\n" : "\r\n";
    // Falls short by one byte for each line feed inside a line when CR LF is written; the string
    // then grows past what was reserved.
    std::size_t size = 0;
    for (const std::string& line : lines_) {
        size += line.size() + lineEnd.size();
    }
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines_) {
        // A line holds a line feed only where an edit put a block of several lines into it.
        for (std::size_t start = 0;;) {
            const std::size_t lineFeed = line.find('\n', start);
            // After the last line feed the count is far too large, and append stops at the end of
            // the line. With CR LF, "a\nb" gives "a\r\nb\r\n".
            bytes.append(line, start, lineFeed - start);
            if (lineFeed == std::string::npos) {
                break;
            }
            bytes += lineEnd;
            start = lineFeed + 1;
        }
        bytes += lineEnd;
    }
    return bytes;
}

bool CLineList::WritesLineFeedsAlone() const {
    if (lineEnds_ != LineEnds::kLf) {
        return false;
    }
    // A line that ends with a carriage return would read back without it once a line feed
    // followed: such a file is written with CR LF, which keeps every line as it is.
    for (const std::string& line : lines_) {
        for (std::size_t lineFeed = line.find('\n'); lineFeed != std::string::npos;
             lineFeed = line.find('\n', lineFeed + 1)) {
            if (lineFeed > 0 && line[lineFeed - 1] == '\r') {
                return false;
            }
        }
        if (!line.empty() && line.back() == '\r') {
            return false;
        }
    }
    return true;
}

int CLineList::FindLine(std::string_view text) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i] == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CLineList::FindSubstring(std::string_view text, int start) const {
    // A negative start is turned to 0 before the cast, which would make it a huge index and find
    // nothing.
    for (std::size_t i = start < 0 ? 0 : static_cast<std::size_t>(start); i < lines_.size(); ++i) {
        if (lines_[i].find(text) != std::string::npos) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CLineList::Split(std::string_view text, std::string_view delimiters) {
    // `text` must not view a line of this list, as the lines go before it is read. "a,,b," cut at
    // "," gives "a", "" and "b": the loop ends once nothing is left after the last comma.
    lines_.clear();
    while (!text.empty()) {
        const std::size_t cut = text.find_first_of(delimiters);
        if (cut == std::string_view::npos) {
            lines_.emplace_back(text);
            return;
        }
        lines_.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut + 1);
    }
}

void CLineList::InsertAt(int index, std::string text) {
    // `index` must lie between 0 and Count(). Each line behind it moves up by one, so indexes kept
    // from before may be stale.
    lines_.insert(lines_.begin() + index, std::move(text));
}
