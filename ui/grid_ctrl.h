#pragma once

#include <QTableView>
#include <optional>
#include <vector>

#include "dialog/column_spread.h"
#include "project/row_table.h"
#include "ui/row_table_model.h"

/// The grid: a table view showing a CRowTable, whose cells and semantics live in the table
/// itself. Cells are shown decoded (UTF-8 when valid, else Windows-1252); the table keeps bytes.
/// Row 0 of the table is the header row and appears as the view's horizontal header.
/// The view follows the table's redraw switch, auto-size and expand-to-fit requests, tells the
/// table of a column the user resizes, and keeps the table's focus cell in step with its current
/// cell. Tab leaves the grid as it leaves every other control; arrows, Home, End and the page
/// keys move within it (in list mode Home and End move to the first and last row, as
/// Ctrl+Home and Ctrl+End do). A column too narrow for its texts elides them and shows the
/// text whole in the cell's tooltip. Screen readers see it as a CGridAccessible, which tells its
/// column headers even while it has no rows.
class CGridCtrl : public QTableView {
    Q_OBJECT

public:
    /// Shows `table`, which must outlive the grid.
    explicit CGridCtrl(CRowTable& table, QWidget* parent = nullptr);
    ~CGridCtrl() override;

    /// Whether cells can be edited in place (never, in this tool; off by default).
    void SetEditable(bool editable);
    /// Whether a click on a header cell sorts the data rows by that column (ascending for a new
    /// column, the reverse of the last sort for the same one), clearing selection and focus.
    void SetHeaderSort(bool sortOnClick);
    /// Whole rows are selected, and a header click selects nothing.
    void SetListMode(bool listMode);
    /// What names a row for screen readers (CRowTableModel::SetRowName).
    void SetRowName(CRowTableModel::RowName rowName);
    /// The columns that give way, narrowed and elided, when the texts are wider than the grid
    /// (ColumnSpread::yielding); none by default, when a horizontal scroll bar shows the rest.
    void SetYieldingColumns(std::vector<int> columns) { yielding_ = std::move(columns); }

signals:
    /// A data cell was double-clicked (what the dialog hears as NM_DBLCLK).
    void GridDoubleClicked();
    /// Enter was pressed while a data cell was current.
    void GridEnterPressed();
    /// The table's focus cell may have moved to another row, or gone.
    void FocusRowChanged();
    /// The context menu was asked for at `globalPos` on the current row, which a right-click
    /// makes the row under the mouse.
    void RowMenuRequested(const QPoint& globalPos);

protected:
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnRedrawSwitched(Drawing drawing, ScrollBars scrollBars);
    void OnAutoSizeColumns(const std::vector<int>& columns);
    void OnExpandColumnsToFit(const std::vector<int>& columns);
    void OnSectionResized(int column);
    void SizeNewColumns(int first, int end);
    void PaintFocusMark();
    int SpreadableWidth() const;
    void OnHeaderPressed(int column);
    void OnHeaderEntered(int column);
    void OnHeaderClicked(int column);
    void OnHeaderHandleDoubleClicked(int column);
    void ShowSortIndicator();
    bool ShowElidedText(const QPoint& position, const QPoint& globalPosition);
    void OnCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void OnDoubleClicked(const QModelIndex& index);
    void FollowTableFocus();
    void ClearFocusCell();
    void MeasureWithFont();
    int AutoWidth(int column);
    int CellPadding() const;
    std::vector<int>& WantedWidths();
    void ApplyWantedWidths();

    CRowTable& table_;
    CRowTableModel* model_;
    bool headerSort_ = false;
    bool listMode_ = false;
    int pressedSection_ = -1;
    /// Set while the view is made to show the table's focus cell, so that it is not sent back.
    bool followingTable_ = false;
    /// Set while the grid sizes columns itself, so that only the user's resizing is reported.
    bool sizingColumns_ = false;
    /// The columns to spread the spare width over once the view has its size; none while no
    /// expansion waits for that.
    std::optional<std::vector<int>> expandWhenSized_;
    /// Column widths decided while drawing is off, applied when it is switched on; empty when
    /// none are waiting.
    std::vector<int> wantedWidths_;
    std::vector<int> yielding_;
};
