#pragma once

#include <functional>
#include <vector>

/// The widest text of each column of a table, kept up to date from the table's changes, so that
/// sizing the columns to their texts costs little more than one look per column. A cell is
/// measured when a width is next asked for after it changed, at most once however often it
/// changed in between; a reset (or a font change) has every cell measured again.
/// Knows nothing of fonts or widgets: the measuring is handed in.
class CColumnTextWidths {
public:
    /// The width in pixels of the text of the cell in `row`, `column` as it is now.
    using Measure = std::function<int(int row, int column)>;

    explicit CColumnTextWidths(Measure measure);

    /// The table now has `rows` rows and `columns` columns, none of them measured.
    void Reset(int rows, int columns);
    /// Every cell is to be measured again, as after a reset of the same size.
    void Invalidate();
    /// `count` rows were inserted before row `first` (at the end when `first` is the old count).
    void RowsInserted(int first, int count);
    /// The rows `first` to `last` (both included) were removed.
    void RowsRemoved(int first, int last);
    /// The text of the cell changed; nothing happens for a cell outside the table.
    void CellChanged(int row, int column);

    /// The widest text of `column`, measuring what changed since the last call; 0 for a column
    /// without rows or outside the table.
    int Widest(int column);

    int RowCount() const { return rows_; }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }

private:
    static constexpr int kUnmeasured = -1;

    struct Column {
        std::vector<int> widths;   ///< per row, kUnmeasured until measured
        std::vector<int> pending;  ///< rows to measure, unless `rescan` covers them all
        int widest = 0;
        int atWidest = 0;    ///< how many measured cells are exactly `widest` wide
        bool rescan = true;  ///< `widest` is to be found again from every cell
    };

    void Count(Column& column, int width) const;
    void Rescan(Column& column, int index);
    void MarkUnmeasured(Column& column, int row) const;

    Measure measure_;
    std::vector<Column> columns_;
    int rows_ = 0;
};
