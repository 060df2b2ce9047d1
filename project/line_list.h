#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "project/line_ends.h"
#include "support/file_io.h"

class CUserInterface;

/// A text file as an ordered array of lines without their line ends, index 0 first.
/// Lines hold the file's bytes as they are: nothing is decoded or re-encoded.
/// Indexes are plain ints; -1 means that nothing was found.
class CLineList {
public:
    CLineList() = default;
    CLineList(const CLineList&) = delete;
    CLineList& operator=(const CLineList&) = delete;
    CLineList(CLineList&&) = default;
    CLineList& operator=(CLineList&&) = default;

    /// Appends the lines of the file at `path` after those the list holds. A line feed ends a
    /// line, a carriage return just before it goes with it, and a line end at the very end of the
    /// file gives no empty last line. Returns false when the file cannot be opened or read: the
    /// user has then been shown the file error, and the list is unchanged.
    bool ReadLines(const std::string& path, CUserInterface& user);
    /// As above, but the file-error text goes to `error` instead of the user.
    bool ReadLines(const std::string& path, std::string& error);
    /// Appends the lines of a file's `bytes`, cut as ReadLines cuts them. The first file's
    /// bytes read into an empty list give the list their line ends (LineEndsOf).
    void AppendFileLines(std::string_view bytes);

    /// The line ends that the lines are written with: those of the file read, kCrLf for a list
    /// made otherwise until SetLineEnds. kLf gives way to CR LF where a line ends with a
    /// carriage return, which a line feed after it would take away.
    LineEnds GetLineEnds() const { return lineEnds_; }
    void SetLineEnds(LineEnds lineEnds) { lineEnds_ = lineEnds; }

    /// Replaces the file at `path` by the lines, each followed by the list's line end (a line
    /// feed inside a line becomes one too). Returns false when the file cannot be written: the
    /// user has then been shown the file error, and the old file is unchanged.
    bool WriteLines(const std::string& path, CUserInterface& user) const;
    /// As above, but the file-error text goes to `error` instead of the user.
    bool WriteLines(const std::string& path, std::string& error) const;
    /// Writes the lines as WriteLines does to the new file `path`, where nothing may be yet, not
    /// even a link (CreateNewFile). Returns false when the file was not made: the user has then
    /// been shown the file error.
    bool WriteNewFile(const std::string& path, CUserInterface& user) const;
    /// The bytes that WriteLines writes.
    std::string FileBytes() const;

    /// Index of the first line equal to `text` as a whole (case-sensitive); -1 when none.
    int FindLine(std::string_view text) const;
    /// Index of the first line at or after `start` that contains `text`; -1 when none, also
    /// when `start` is at or beyond the last line.
    int FindSubstring(std::string_view text, int start) const;
    /// Replaces the lines by the pieces of `text` cut at any of the `delimiters`: two delimiters
    /// in a row give an empty piece between them, a delimiter at the very end none after it.
    void Split(std::string_view text, std::string_view delimiters);

    int Count() const { return static_cast<int>(lines_.size()); }
    bool IsEmpty() const { return lines_.empty(); }
    const std::string& At(int index) const { return lines_[static_cast<std::size_t>(index)]; }
    void SetAt(int index, std::string text) {
        lines_[static_cast<std::size_t>(index)] = std::move(text);
    }
    void Append(std::string text) { lines_.push_back(std::move(text)); }
    /// Inserts before the line at `index` (at the end when `index` equals Count()).
    void InsertAt(int index, std::string text);
    void RemoveAll() { lines_.clear(); }

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    /// Whether the lines are written with a line feed alone: with kLf, unless some line ends
    /// with a carriage return.
    bool WritesLineFeedsAlone() const;

    std::vector<std::string> lines_;
    LineEnds lineEnds_ = LineEnds::kCrLf;
};

/// Changes the lines of a file, given in `lines` (none when the file does not exist yet, and
/// `existed` false); false leaves the file as it is. It may be called more than once for one
/// edit, each time on the file's lines as they then are.
using LinesEdit = std::function<bool(CLineList& lines, bool existed)>;

/// Reads the lines of the file at `path` as CLineList::ReadLines does, has `edit` change them
/// and, when it returns true, writes them back as CLineList::WriteLines does, with the checks of
/// EditWholeFile: when another program changed the file between the read and the write, it is
/// read and edited again. A file that exists but cannot be read is never written. Returns
/// whether the lines were written, left alone as the edit asked, or not written for a failure,
/// which has been shown to `user`.
/// `target`, when given, is the file that `path` named when the caller read its lines
/// (FileTarget): another by the time of the write ends the edit as EditWholeFile says.
FileEditOutcome EditFileLines(const std::string& path, const LinesEdit& edit, CUserInterface& user,
                              const std::string& target = {});

/// Calls `visit(line)` for each line of a file's bytes, by the rules of CLineList::ReadLines; a
/// `visit` that returns a bool stops the walk by returning false.
template <typename Visit>
void ForEachFileLine(std::string_view bytes, Visit&& visit) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos) {
            end = bytes.size();
        } else if (end > start && bytes[end - 1] == '\r') {
            --end;
        }
        if constexpr (std::is_void_v<decltype(visit(bytes))>) {
            visit(bytes.substr(start, end - start));
        } else if (!visit(bytes.substr(start, end - start))) {
            return;
        }
        start = next;
    }
}
