/*
 * Keeps, per column, the width of each cell, the widest of them and how many cells share it.
 * Changes to the table only mark work: touched rows go on a waiting list, or the whole column is
 * flagged for a rescan once no measured cell is left at the widest. The measuring function runs
 * only inside Widest, which settles that work first. While the flag is down, a row is on the
 * waiting list exactly when its width is unmeasured.
 */
#include "ui/column_text_widths.h"

#include <algorithm>
#include <utility>

CColumnTextWidths::CColumnTextWidths(Measure measure) : measure_(std::move(measure)) {}

void CColumnTextWidths::Reset(int rows, int columns) {
    rows_ = std::max(rows, 0);
    // A fresh column has its rescan flag set, so the first Widest visits every row without a
    // waiting list.
    columns_.assign(static_cast<std::size_t>(std::max(columns, 0)), Column{});
    for (Column& column : columns_) {
        column.widths.assign(static_cast<std::size_t>(rows_), kUnmeasured);
    }
}

void CColumnTextWidths::Invalidate() {
    Reset(rows_, ColumnCount());
}

void CColumnTextWidths::RowsInserted(int first, int count) {
    if (count <= 0) {
        return;
    }
    first = std::clamp(first, 0, rows_);
    const bool appended = first == rows_;
    rows_ += count;
    for (Column& column : columns_) {
        column.widths.insert(column.widths.begin() + first, static_cast<std::size_t>(count),
                             kUnmeasured);
        if (column.rescan) {
            continue;
        }
        // Rows come one by one at the end while a project is read in; only an insertion in
        // front of waiting rows moves them.
        if (!appended) {
            for (int& row : column.pending) {
                if (row >= first) {
                    row += count;
                }
            }
        }
        // Added only after the waiting rows have moved, or the new ones would be shifted too: with
        // rows 2 and 5 waiting, three rows inserted at 4 give 2, 8, 4, 5, 6.
        for (int row = first; row < first + count; ++row) {
            column.pending.push_back(row);
        }
    }
}

void CColumnTextWidths::RowsRemoved(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, rows_ - 1);
    if (first > last) {
        return;
    }
    const int count = last - first + 1;
    rows_ -= count;
    for (Column& column : columns_) {
        const auto begin = column.widths.begin() + first;
        const auto end = begin + count;
        if (!column.rescan) {
            // With widths 40, 70, 70, 55, removing row 1 leaves one cell at 70, so 70 stands;
            // removing rows 1 and 2 leaves none and forces a rescan. Unmeasured cells never match,
            // as the widest is never negative.
            column.atWidest -= static_cast<int>(std::count(begin, end, column.widest));
            // Unless another cell is as wide as the widest that went, nobody knows the new
            // widest without looking at every cell; the widths kept make that look cheap.
            column.rescan = column.atWidest <= 0;
        }
        column.widths.erase(begin, end);
        if (column.rescan) {
            column.pending.clear();
            continue;
        }
        std::erase_if(column.pending, [&](int row) { return row >= first && row <= last; });
        for (int& row : column.pending) {
            if (row > last) {
                row -= count;
            }
        }
    }
}

void CColumnTextWidths::CellChanged(int row, int column) {
    if (row < 0 || row >= rows_ || column < 0 || column >= ColumnCount()) {
        return;
    }
    MarkUnmeasured(columns_[static_cast<std::size_t>(column)], row);
}

void CColumnTextWidths::MarkUnmeasured(Column& column, int row) const {
    int& width = column.widths[static_cast<std::size_t>(row)];
    if (width == kUnmeasured) {
        return;  // already waiting to be measured
    }
    // The count is lowered only while no rescan is due; after that it is stale until Rescan starts
    // it again.
    if (!column.rescan && width == column.widest && --column.atWidest == 0) {
        column.rescan = true;
        column.pending.clear();
    }
    width = kUnmeasured;
    if (!column.rescan) {
        column.pending.push_back(row);
    }
}

int CColumnTextWidths::Widest(int index) {
    if (index < 0 || index >= ColumnCount()) {
        return 0;
    }
    Column& column = columns_[static_cast<std::size_t>(index)];
    if (column.rescan) {
        Rescan(column, index);
        return column.widest;
    }
    for (const int row : column.pending) {
        int& width = column.widths[static_cast<std::size_t>(row)];
        if (width == kUnmeasured) {
            // A negative result becomes 0, so that a measured cell cannot pass for an unmeasured
            // one.
            width = std::max(measure_(row, index), 0);
            Count(column, width);
        }
    }
    column.pending.clear();
    return column.widest;
}

void CColumnTextWidths::Rescan(Column& column, int index) {
    column.widest = 0;
    column.atWidest = 0;
    for (int row = 0; row < rows_; ++row) {
        int& width = column.widths[static_cast<std::size_t>(row)];
        if (width == kUnmeasured) {
            width = std::max(measure_(row, index), 0);
        }
        // Widths already known are counted again too, because the tally restarted from zero.
        Count(column, width);
    }
    column.pending.clear();
    column.rescan = false;
}

void CColumnTextWidths::Count(Column& column, int width) const {
    if (width > column.widest) {
        column.widest = width;
        column.atWidest = 1;
    } else if (width == column.widest) {
        ++column.atWidest;
    }
}
