#include "project/row_table.h"

#include <algorithm>

namespace {

const std::string kNoText;

}  // namespace

bool CRowTable::Contains(int row, int column) const {
    return row >= 0 && row < RowCount() && column >= 0 && column < columns_;
}

void CRowTable::SetColumnCount(int count) {
    view_->TableAboutToBeReset();
    ++changes_;
    columns_ = count < 0 ? 0 : count;
    sizedByHand_.resize(static_cast<std::size_t>(columns_), false);
    for (Row& row : rows_) {
        row.resize(static_cast<std::size_t>(columns_));
    }
    view_->TableReset();
    MoveFocus(focus_);
}

void CRowTable::SetRowCount(int count) {
    view_->TableAboutToBeReset();
    ++changes_;
    rows_.resize(static_cast<std::size_t>(count < 0 ? 0 : count), MakeRow());
    view_->TableReset();
    MoveFocus(focus_);
}

const std::string& CRowTable::CellText(int row, int column) const {
    if (!Contains(row, column)) {
        return kNoText;
    }
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].text;
}

bool CRowTable::SetCellText(int row, int column, const std::string& text) {
    if (!Contains(row, column)) {
        return false;
    }
    std::string& cell = rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].text;
    // The refresh sets most cells to the text they already hold; telling the view of those
    // would only make it repaint what it shows.
    if (cell != text) {
        ++changes_;
        cell = text;
        view_->CellChanged(row, column);
        // Whoever switches drawing off sizes the columns before switching it on (the rebuild,
        // the refresh); a text set while it is on, such as the name of a page just made,
        // would be shown cut short until the next refresh.
        if (redraw_) {
            AutoSizeColumns();
            ExpandColumnsToFit(true);
        }
    }
    return true;
}

int CRowTable::InsertRow(const std::string& text, int position) {
    const int index = (position < 0 || position > RowCount()) ? RowCount() : position;
    view_->RowsAboutToBeInserted(index, index);
    ++changes_;
    Row row = MakeRow();
    if (!row.empty()) {
        row.front().text = text;
    }
    rows_.insert(rows_.begin() + index, std::move(row));
    view_->RowsInserted();
    if (focus_.row >= index) {
        MoveFocus({focus_.row + 1, focus_.column});
    }
    return index;
}

void CRowTable::DeleteNonFixedRows() {
    const int first = std::min(fixedRows_, RowCount());
    if (first == RowCount()) {
        return;
    }
    view_->RowsAboutToBeRemoved(first, RowCount() - 1);
    ++changes_;
    rows_.erase(rows_.begin() + first, rows_.end());
    view_->RowsRemoved();
    MoveFocus(focus_);
}

unsigned CRowTable::CellTextFormat(int row, int column) const {
    if (!Contains(row, column)) {
        return 0;
    }
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].format;
}

bool CRowTable::SetCellTextFormat(int row, int column, unsigned format) {
    if (!Contains(row, column)) {
        return false;
    }
    unsigned& cell = rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].format;
    if (cell != format) {
        ++changes_;
        cell = format;
        view_->CellChanged(row, column);
    }
    return true;
}

void CRowTable::SetFocusCell(CellId cell) {
    MoveFocus(cell);
}

void CRowTable::MoveFocus(CellId cell) {
    const bool canHoldFocus = cell.row >= fixedRows_ && Contains(cell.row, cell.column);
    const CellId next = canHoldFocus ? cell : CellId{};
    if (next != focus_) {
        focus_ = next;
        view_->FocusCellChanged();
    }
}

void CRowTable::SortRows(int column, bool ascending) {
    const int first = std::min(fixedRows_, RowCount());
    view_->TableAboutToBeReset();
    ++changes_;
    if (column >= 0 && column < columns_) {
        const auto key = static_cast<std::size_t>(column);
        std::stable_sort(rows_.begin() + first, rows_.end(), [&](const Row& a, const Row& b) {
            return ascending ? a[key].text < b[key].text : b[key].text < a[key].text;
        });
    }
    view_->TableReset();
    MoveFocus({});
}

void CRowTable::SortOnHeaderClick(int column) {
    const bool ascending = column == lastSortColumn_ ? !lastSortAscending_ : true;
    lastSortColumn_ = column;
    lastSortAscending_ = ascending;
    SortRows(column, ascending);
}

void CRowTable::SetRedraw(bool allowDrawing, bool resetScrollBars) {
    redraw_ = allowDrawing;
    view_->RedrawSwitched(allowDrawing, resetScrollBars);
}

void CRowTable::AutoSizeColumns() {
    view_->AutoSizeColumnsRequested(AutoSizedColumns());
}

void CRowTable::ExpandColumnsToFit(bool includeFixedColumns) {
    view_->ExpandColumnsToFitRequested(AutoSizedColumns(), includeFixedColumns);
}

std::vector<int> CRowTable::AutoSizedColumns() const {
    std::vector<int> columns;
    for (int column = 0; column < columns_; ++column) {
        if (!IsColumnSizedByHand(column)) {
            columns.push_back(column);
        }
    }
    return columns;
}

void CRowTable::SetColumnSizedByHand(int column) {
    if (column >= 0 && column < columns_) {
        sizedByHand_[static_cast<std::size_t>(column)] = true;
    }
}

bool CRowTable::IsColumnSizedByHand(int column) const {
    return column >= 0 && column < columns_ && sizedByHand_[static_cast<std::size_t>(column)];
}

void CRowTable::ForgetHandSizedColumns() {
    sizedByHand_.assign(sizedByHand_.size(), false);
}
