#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "project/row_table.h"

/// What the user did in the grid that the dialog's logic hears of.
enum class GridEvent { kNone, kDoubleClick, kHighlightChanged };

/// The grid on Windows: a list view in report mode and owner-data mode over the project's row
/// table. The list holds no item: it asks for each cell it draws (OnGetDispInfo), so the rows
/// cost the table's memory alone. It follows every change the table tells of, and tells the
/// table of the user's highlight and header clicks.
class CListViewGrid : private CRowTableView {
public:
    /// `table` must outlive the grid; `list` is the dialog's list view control.
    CListViewGrid(CRowTable& table, HWND list);
    ~CListViewGrid() override;
    CListViewGrid(const CListViewGrid&) = delete;
    CListViewGrid& operator=(const CListViewGrid&) = delete;

    HWND Window() const { return list_; }

    /// A notification of the list (WM_NOTIFY); true when it was the grid's. `event` tells
    /// what of it the dialog's logic is to hear.
    bool OnNotify(const NMHDR& header, GridEvent& event);

private:
    void TableReset() override;
    void RowsInserted() override;
    void RowsRemoved() override;
    void CellChanged(int row, int column) override;
    void FocusCellChanged() override;
    void RedrawSwitched(Drawing drawing, ScrollBars scrollBars) override;
    void AutoSizeColumnsRequested(const std::vector<int>& columns) override;
    void ExpandColumnsToFitRequested(const std::vector<int>& columns) override;

    void AddColumns();
    /// The list's item count follows the table's data rows.
    void FollowRowCount();
    void OnGetDispInfo(NMLVDISPINFOW& info);
    /// Whether the highlight moved.
    bool OnItemChanged(const NMLISTVIEW& change);
    void OnColumnClick(int column);
    void ShowSortArrow();
    int DataRows() const;

    CRowTable& table_;
    HWND list_;
    /// The text of the cell the list asked for last, which it reads before it asks again.
    std::wstring shownText_;
    /// While the grid moves the list's highlight to the table's focus cell.
    bool followingTable_ = false;
};
