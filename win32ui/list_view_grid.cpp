/*
 * Shows a row table in an owner-data list view and carries changes both ways. The table calls the
 * view overrides after AttachView, and they update the count, highlight or drawing of the list;
 * the list's notifications come in through OnNotify, which supplies cell text and passes focus
 * moves and header clicks to the table. List items are counted from the first data row, so
 * crossing between the two always adds or subtracts FixedRowCount. The flag followingTable_ keeps
 * a highlight set on the table's behalf from returning as a user action.
 */
#include "win32ui/list_view_grid.h"

#include <algorithm>

#include "project/columns.h"
#include "support/display_text.h"
#include "support/wide_text_win32.h"

namespace {

/// Spare room beside a header's text, in pixels, so that the sort arrow does not cover it.
constexpr int kHeaderPadding = 24;

}  // namespace

// The list's messages are sent by their wide names: the ...W forms of the macros follow UNICODE,
// which this build does not define.
CListViewGrid::CListViewGrid(CRowTable& table, HWND list) : table_(table), list_(list) {
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    AddColumns();
    table_.AttachView(this);
    // Rows that were in the table before AttachView were never announced to this view, so the
    // count is fetched once here.
    FollowRowCount();
}

CListViewGrid::~CListViewGrid() {
    // The table outlives the grid, so it must let go of the pointer before the grid is gone.
    table_.AttachView(nullptr);
}

void CListViewGrid::AddColumns() {
    for (const ColumnFacts& column : kColumns) {
        std::wstring header = WideFromUtf8(column.header);
        LVCOLUMNW lvColumn{};
        lvColumn.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        lvColumn.pszText = header.data();
        // The width is the header text's pixel width plus the padding: a text of 60 pixels gives a
        // column of 84.
        lvColumn.cx = static_cast<int>(SendMessageW(list_, LVM_GETSTRINGWIDTHW, 0,
                                                    reinterpret_cast<LPARAM>(header.c_str()))) +
                      kHeaderPadding;
        lvColumn.iSubItem = column.column;
        SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column.column),
                     reinterpret_cast<LPARAM>(&lvColumn));
    }
}

// Never negative: 5 rows with 1 fixed row give 4 items, and an empty table with 1 fixed row gives
// 0 instead of -1.
int CListViewGrid::DataRows() const {
    return std::max(0, table_.RowCount() - table_.FixedRowCount());
}

void CListViewGrid::FollowRowCount() {
    ListView_SetItemCountEx(list_, DataRows(), 0);
    // The count can stay the same while the cells differ, so the whole list is marked for
    // repainting as well.
    InvalidateRect(list_, nullptr, FALSE);
}

// The count goes first, because the highlight can only be set on an item the list already knows
// of.
void CListViewGrid::TableReset() {
    FollowRowCount();
    FocusCellChanged();
    ShowSortArrow();
}

// While drawing is off the table is being filled row by row: the count follows once, when
// drawing comes back on.
void CListViewGrid::RowsInserted() {
    if (table_.IsRedrawAllowed()) {
        FollowRowCount();
    }
}

void CListViewGrid::RowsRemoved() {
    if (table_.IsRedrawAllowed()) {
        FollowRowCount();
    }
}

void CListViewGrid::CellChanged(int row, int /*column*/) {
    const int item = row - table_.FixedRowCount();
    // A change in a fixed row gives a negative item, which the list does not show. The column is
    // ignored because the list repaints whole items.
    if (item >= 0 && table_.IsRedrawAllowed()) {
        ListView_RedrawItems(list_, item, item);
    }
}

void CListViewGrid::FocusCellChanged() {
    const int wanted = table_.FocusCell().row - table_.FixedRowCount();
    const int current = ListView_GetNextItem(list_, -1, LVNI_FOCUSED);
    // Any negative value means no highlight, so two different negative values count as equal too.
    if (wanted == current || (wanted < 0 && current < 0)) {
        return;
    }
    // The list sends LVN_ITEMCHANGED before the state calls below return; the flag makes
    // OnItemChanged drop those notices, which would otherwise write half-finished moves back into
    // the table's focus cell.
    followingTable_ = true;
    // Index -1 addresses all items, so the old highlight is cleared wherever it is.
    ListView_SetItemState(list_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (wanted >= 0) {
        ListView_SetItemState(list_, wanted, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list_, wanted, FALSE);
    }
    followingTable_ = false;
}

void CListViewGrid::RedrawSwitched(Drawing drawing, ScrollBars /*scrollBars*/) {
    SendMessageW(list_, WM_SETREDRAW, drawing == Drawing::kOn, 0);
    if (drawing == Drawing::kOn) {
        FollowRowCount();
    }
}

void CListViewGrid::AutoSizeColumnsRequested(const std::vector<int>& columns) {
    // The list's own sizing asks for every row's text, which owner data makes slow at many
    // thousand rows: the header's width is the floor, the visible rows' texts decide above it.
    for (const int column : columns) {
        if (!table_.IsColumnSizedByHand(column)) {
            ListView_SetColumnWidth(list_, column, LVSCW_AUTOSIZE_USEHEADER);
        }
    }
}

void CListViewGrid::ExpandColumnsToFitRequested(const std::vector<int>& /*columns*/) {}

bool CListViewGrid::OnNotify(const NMHDR& header, GridEvent& event) {
    event = GridEvent::kNone;
    if (header.hwndFrom != list_) {
        return false;
    }
    switch (header.code) {
        case LVN_GETDISPINFOW:
            // The list reads the answer from the very structure it sent, so the const of the
            // general handler signature has to come off here.
            OnGetDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
            return true;
        case LVN_ITEMCHANGED:
            if (OnItemChanged(*reinterpret_cast<const NMLISTVIEW*>(&header))) {
                event = GridEvent::kHighlightChanged;
            }
            return true;
        case LVN_COLUMNCLICK:
            OnColumnClick(reinterpret_cast<const NMLISTVIEW*>(&header)->iSubItem);
            return true;
        case NM_DBLCLK:
            // A double-click on the empty area below the rows carries item -1 and is no event for
            // the dialog.
            if (reinterpret_cast<const NMITEMACTIVATE*>(&header)->iItem >= 0) {
                event = GridEvent::kDoubleClick;
            }
            return true;
        default:
            return false;
    }
}

void CListViewGrid::OnGetDispInfo(NMLVDISPINFOW& info) {
    if ((info.item.mask & LVIF_TEXT) == 0) {
        return;
    }
    const int row = info.item.iItem + table_.FixedRowCount();
    const int column = info.item.iSubItem;
    shownText_ =
        WideFromUtf8(DisplayUtf8(table_.CellText(row, column), table_.CellCodePage(row, column)));
    info.item.pszText = shownText_.data();
}

bool CListViewGrid::OnItemChanged(const NMLISTVIEW& change) {
    // Only a flip of the focus bit counts: going from focused to focused and selected leaves just
    // the selection bit in the XOR, and is ignored.
    if (followingTable_ || ((change.uNewState ^ change.uOldState) & LVIS_FOCUSED) == 0) {
        return false;
    }
    // A move can be reported as one item losing the focus and another gaining it, so the list is
    // asked for the present state instead of trusting a single notice.
    const int focused = ListView_GetNextItem(list_, -1, LVNI_FOCUSED);
    table_.SetFocusCell(focused < 0 ? CellId{}
                                    : CellId{focused + table_.FixedRowCount(), kColumnType});
    return true;
}

void CListViewGrid::OnColumnClick(int column) {
    table_.SortOnHeaderClick(column);
    // Sorting can put another record at the highlighted position, so the focus cell is cleared
    // instead of silently naming a different row.
    table_.SetFocusCell(CellId{});
    ShowSortArrow();
    InvalidateRect(list_, nullptr, FALSE);
}

void CListViewGrid::ShowSortArrow() {
    const HWND header = ListView_GetHeader(list_);
    for (int column = 0; column < kColumnCount; ++column) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column),
                     reinterpret_cast<LPARAM>(&item));
        // The format was read first so that its other bits, such as the alignment, survive. Both
        // arrows are cleared on every column, which also removes the arrow of the previous sort.
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (column == table_.LastSortColumn()) {
            item.fmt |= table_.LastSortOrder() == SortOrder::kAscending ? HDF_SORTUP : HDF_SORTDOWN;
        }
        SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(column),
                     reinterpret_cast<LPARAM>(&item));
    }
}
