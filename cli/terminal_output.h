#pragma once

#include <string>
#include <string_view>

#include "support/code_page.h"

class CRowTable;

// What the commands print for a person at a terminal, rather than for a program reading a pipe
// or a file, which gets the files' bytes as they are.

/// The rows, header first, as the window shows them: each cell decoded (TerminalText) and the
/// columns aligned, two blanks between them, no blank at a line's end.
std::string RowsForTerminal(const CRowTable& rows);

/// `lines` with each line decoded for `codePage` as TerminalText does it, the line feeds that
/// end them kept.
std::string LinesForTerminal(std::string_view lines, CodePage codePage);

/// A line on standard error that tells how far a long run has come ("120/10000 pages made"),
/// drawn over itself; it is taken away at the end. Nothing is drawn unless it is told to be
/// shown, which is for a standard error that is a terminal.
class CProgressLine {
public:
    /// `what` follows the count; the line is drawn only when `shown`.
    CProgressLine(std::string what, bool shown) : what_(std::move(what)), shown_(shown) {}
    ~CProgressLine() { Clear(); }
    CProgressLine(const CProgressLine&) = delete;
    CProgressLine& operator=(const CProgressLine&) = delete;

    /// Draws "done/total what" when the count has come to another hundredth of `total` since
    /// the line was drawn last, or to the end.
    void Show(int done, int total);
    /// Takes the line away, so that what is printed next starts a line of its own.
    void Clear();

private:
    std::string what_;
    bool shown_;
    bool drawn_ = false;
    int lastHundredth_ = -1;
};
