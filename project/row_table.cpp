/*
 * Keeps a grid in three parallel stores (texts by row, formats in one flat array, facts by row)
 * that have to be resized and reordered together, or a row would show another row's format or
 * facts. A change of the rows or columns warns the view, raises the change count, alters the
 * stores and then tells the view that it is done. Where the focus cell may have moved or gone, it
 * passes through MoveFocus last, when the table is whole again. The view pointer is never null, as
 * an empty view stands in, so calls go unchecked.
 */
#include "project/row_table.h"

#include <algorithm>
#include <numeric>

#include "project/columns.h"
#include "support/display_text.h"

namespace {

// CellText returns a reference, so the text for a cell outside the table has to outlive the call.
const std::string kNoText;
const RowFacts kNoFacts;

}  // namespace

bool CRowTable::Contains(int row, int column) const {
    return row >= 0 && row < RowCount() && column >= 0 && column < columns_;
}

void CRowTable::SetColumnCount(int count) {
    view_->TableAboutToBeReset();
    ++changes_;
    const int before = columns_;
    columns_ = count < 0 ? 0 : count;
    sizedByHand_.resize(static_cast<std::size_t>(columns_), false);
    // The column count is the stride of the flat array, so changing it moves the cells of every
    // row but the first. Going from 3 to 4 columns, the cell at row 2, column 1 moves from index 7
    // to index 9.
    std::vector<unsigned> formats(rows_.size() * static_cast<std::size_t>(columns_), 0);
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        rows_[row].resize(static_cast<std::size_t>(columns_));
        // Only the columns both widths have are copied; when narrowing, a copy of the old width
        // would spill into the next row's formats, and past the end at the last row.
        const auto kept = static_cast<std::size_t>(std::min(before, columns_));
        std::copy_n(
            formats_.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(before)),
            kept,
            formats.begin() +
                static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(columns_)));
    }
    formats_ = std::move(formats);
    view_->TableReset();
    // Passing the focus cell to itself tests it against the new size: it is cleared if its column
    // is gone, and the view hears nothing if it still stands.
    MoveFocus(focus_);
}

void CRowTable::SetRowCount(int count) {
    view_->TableAboutToBeReset();
    ++changes_;
    rows_.resize(static_cast<std::size_t>(count < 0 ? 0 : count), MakeRow());
    formats_.resize(rows_.size() * static_cast<std::size_t>(columns_), 0);
    facts_.resize(rows_.size());
    view_->TableReset();
    MoveFocus(focus_);
}

const std::string& CRowTable::CellText(int row, int column) const {
    if (!Contains(row, column)) {
        return kNoText;
    }
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

bool CRowTable::SetCellText(int row, int column, const std::string& text) {
    if (!Contains(row, column)) {
        return false;
    }
    std::string& cell = rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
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
            ExpandColumnsToFit();
        }
    }
    return true;
}

int CRowTable::InsertRow(const std::string& text, int position) {
    // With 5 rows, -1 and 6 both become 5, the place below the last row.
    const int index = (position < 0 || position > RowCount()) ? RowCount() : position;
    view_->RowsAboutToBeInserted(index, index);
    ++changes_;
    Row row = MakeRow();
    // A table without columns has no cell to take the text; the row is still added.
    if (!row.empty()) {
        row.front() = text;
    }
    rows_.insert(rows_.begin() + index, std::move(row));
    formats_.insert(formats_.begin() + static_cast<std::ptrdiff_t>(FormatIndex(index, 0)),
                    static_cast<std::size_t>(columns_), 0);
    facts_.insert(facts_.begin() + index, RowFacts{});
    view_->RowsInserted();
    // No focus is row -1, which is below any index, so it stays none. A focus in row 4 moves to
    // row 5 when a row is inserted at 2.
    if (focus_.row >= index) {
        MoveFocus({focus_.row + 1, focus_.column});
    }
    return index;
}

void CRowTable::DeleteNonFixedRows() {
    // The fixed row count is set without regard to the rows there are, so it may exceed them.
    const int first = std::min(fixedRows_, RowCount());
    if (first == RowCount()) {
        return;
    }
    view_->RowsAboutToBeRemoved(first, RowCount() - 1);
    ++changes_;
    rows_.erase(rows_.begin() + first, rows_.end());
    formats_.resize(FormatIndex(first, 0));
    facts_.resize(static_cast<std::size_t>(first));
    view_->RowsRemoved();
    MoveFocus(focus_);
}

const RowFacts& CRowTable::Facts(int row) const {
    // Both arms are const lvalues of the same type, so this yields a reference to the stored facts
    // and not to a temporary copy.
    return row >= 0 && row < RowCount() ? facts_[static_cast<std::size_t>(row)] : kNoFacts;
}

bool CRowTable::SetFacts(int row, const RowFacts& facts) {
    if (row < 0 || row >= RowCount()) {
        return false;
    }
    // The change count stays as it is, so a caller comparing it does not see that facts alone were
    // changed.
    facts_[static_cast<std::size_t>(row)] = facts;
    return true;
}

unsigned CRowTable::CellTextFormat(int row, int column) const {
    if (!Contains(row, column)) {
        return 0;
    }
    return formats_[FormatIndex(row, column)];
}

bool CRowTable::SetCellTextFormat(int row, int column, unsigned format) {
    if (!Contains(row, column)) {
        return false;
    }
    unsigned& cell = formats_[FormatIndex(row, column)];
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

void CRowTable::SortRows(int column, SortOrder order) {
    // Worked out first because the vector of row numbers below hides the parameter of the same
    // name.
    const bool ascending = order == SortOrder::kAscending;
    const int first = std::min(fixedRows_, RowCount());
    view_->TableAboutToBeReset();
    ++changes_;
    if (column >= 0 && column < columns_) {
        // The rows are put in order by their numbers, which then take the texts, the formats
        // and the facts along.
        const auto key = static_cast<std::size_t>(column);
        std::vector<std::size_t> order(rows_.size() - static_cast<std::size_t>(first));
        std::iota(order.begin(), order.end(), static_cast<std::size_t>(first));
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            // Descending swaps the operands instead of negating the result: equal texts then
            // compare false both ways, as the sort requires, and keep their order in either
            // direction.
            return ascending ? rows_[a][key] < rows_[b][key] : rows_[b][key] < rows_[a][key];
        });
        std::vector<Row> rows;
        std::vector<unsigned> formats(
            formats_.begin(),
            formats_.begin() + static_cast<std::ptrdiff_t>(FormatIndex(first, 0)));
        std::vector<RowFacts> facts(facts_.begin(), facts_.begin() + first);
        rows.reserve(rows_.size());
        formats.reserve(formats_.size());
        facts.reserve(facts_.size());
        for (int row = 0; row < first; ++row) {
            rows.push_back(std::move(rows_[static_cast<std::size_t>(row)]));
        }
        for (const std::size_t row : order) {
            // Each old row number occurs once, so its texts can be moved out; the formats and
            // facts are still read from the old stores by that number.
            rows.push_back(std::move(rows_[row]));
            facts.push_back(facts_[row]);
            const auto start = formats_.begin() +
                               static_cast<std::ptrdiff_t>(FormatIndex(static_cast<int>(row), 0));
            formats.insert(formats.end(), start, start + columns_);
        }
        rows_ = std::move(rows);
        formats_ = std::move(formats);
        facts_ = std::move(facts);
    }
    view_->TableReset();
    MoveFocus({});
}

void CRowTable::SortOnHeaderClick(int column) {
    // Clicks on columns 2, 2, 2 and 0 sort ascending, descending, ascending and ascending. A
    // direct call of SortRows leaves this memory alone.
    const bool again = column == lastSortColumn_ && lastSortOrder_ == SortOrder::kAscending;
    lastSortColumn_ = column;
    lastSortOrder_ = again ? SortOrder::kDescending : SortOrder::kAscending;
    SortRows(column, lastSortOrder_);
}

void CRowTable::SetRedraw(Drawing drawing, ScrollBars scrollBars) {
    redraw_ = drawing == Drawing::kOn;
    view_->RedrawSwitched(drawing, scrollBars);
}

void CRowTable::AutoSizeColumns() {
    view_->AutoSizeColumnsRequested(AutoSizedColumns());
}

void CRowTable::ExpandColumnsToFit() {
    view_->ExpandColumnsToFitRequested(AutoSizedColumns());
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

CodePage CRowTable::CellCodePage(int row, int column) const {
    // The column is tested first, so only file names are checked as UTF-8. A name with the bytes
    // C3 BC is valid and reads as it is; one with a lone FC is not and takes the table's code
    // page.
    return column == kColumnFileName && IsValidUtf8(CellText(row, column)) ? kNoCodePage
                                                                           : codePage_;
}

void CRowTable::SetTextCodePage(CodePage codePage) {
    if (codePage == codePage_) {
        return;
    }
    view_->TableAboutToBeReset();
    codePage_ = codePage;
    // No stored byte changes, but what was decoded from the cells no longer stands, so the count
    // goes up.
    ++changes_;
    view_->TableReset();
}
