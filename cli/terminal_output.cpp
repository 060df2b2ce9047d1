/*
 * Turns rows and lines of file bytes into text for a person at a terminal, and draws a progress
 * count over itself. The two text functions only build strings and leave the printing to their
 * caller. The progress line writes at once, through PrintErrorControls and not PrintError, which
 * on a terminal would show its escape character as U+FFFD.
 */
#include "cli/terminal_output.h"

#include <algorithm>
#include <vector>

#include "cli/standard_output.h"
#include "project/row_table.h"
#include "support/display_text.h"

namespace {

/// Goes back to the start of the line and erases it (ANSI's EL).
constexpr std::string_view kEraseLine = "\r\x1B[K";

}  // namespace

std::string RowsForTerminal(const CRowTable& rows) {
    std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(rows.RowCount()));
    std::vector<std::size_t> widths(static_cast<std::size_t>(rows.ColumnCount()), 0);
    // All cells are decoded before a line is built, as a column's width is only known after its
    // last row.
    for (int row = 0; row < rows.RowCount(); ++row) {
        for (int column = 0; column < rows.ColumnCount(); ++column) {
            std::string text =
                TerminalText(rows.CellText(row, column), rows.CellCodePage(row, column));
            std::size_t& width = widths[static_cast<std::size_t>(column)];
            width = std::max(width, TerminalColumns(text));
            cells[static_cast<std::size_t>(row)].push_back(std::move(text));
        }
    }
    std::string out;
    for (const std::vector<std::string>& row : cells) {
        std::string line;
        for (std::size_t column = 0; column < row.size(); ++column) {
            line += row[column];
            if (column + 1 < row.size()) {
                // Counted in display columns, not bytes: a cell 4 wide in a column 9 wide gets 9 -
                // 4 + 2 = 7 blanks.
                line.append(widths[column] - TerminalColumns(row[column]) + 2, ' ');
            }
        }
        // For a line of blanks alone npos + 1 wraps to 0, and the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out.append(line).append("\n");
    }
    return out;
}

std::string LinesForTerminal(std::string_view lines, CodePage codePage) {
    std::string out;
    out.reserve(lines.size());
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        out += TerminalText(lines.substr(0, end), codePage);
        if (end == std::string_view::npos) {
            break;
        }
        out += '\n';
        lines.remove_prefix(end + 1);
    }
    return out;
}

void CProgressLine::Show(int done, int total) {
    if (!shown_ || total <= 0) {
        return;
    }
    // Widened first, as `done` * 100 would overflow a 32-bit int from 21,474,837 on.
    const int hundredth = static_cast<int>(static_cast<long long>(done) * 100 / total);
    // Output between two draws takes the line away; it comes back at the next hundredth, so
    // that a run that prints a line for each step does not draw the count as often.
    if (hundredth == lastHundredth_ && done != total) {
        return;
    }
    lastHundredth_ = hundredth;
    drawn_ = true;
    PrintErrorControls(std::string(kEraseLine) + std::to_string(done) + "/" +
                       std::to_string(total) + " " + what_);
}

void CProgressLine::Clear() {
    // The destructor comes here too; with no line drawn, nothing is written.
    if (drawn_) {
        PrintErrorControls(kEraseLine);
        drawn_ = false;
    }
}
