#pragma once

#include <QTableView>
#include <vector>

class CRowTable;
class CRowTableModel;

/// The grid: a table view showing a CRowTable, whose cells and semantics live in the table
/// itself. Cells are shown decoded (UTF-8 when valid, else Windows-1252); the table keeps bytes.
/// Row 0 of the table is the header row and appears as the view's horizontal header.
/// The view follows the table's redraw switch, auto-size and expand-to-fit requests, and keeps
/// the table's focus cell in step with its current cell.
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

signals:
    /// A data cell was double-clicked (what the dialog hears as NM_DBLCLK).
    void GridDoubleClicked();

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void OnRedrawSwitched(bool allowDrawing, bool resetScrollBars);
    void OnAutoSizeColumns();
    void OnExpandColumnsToFit();
    int SpreadableWidth() const;
    void OnHeaderPressed(int column);
    void OnHeaderEntered(int column);
    void OnHeaderClicked(int column);
    void OnCurrentChanged(const QModelIndex& current);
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
    /// Column widths decided while drawing is off, applied when it is switched on; empty when
    /// none are waiting.
    std::vector<int> wantedWidths_;
};
