#include "ui/row_table_model.h"

#include <QFontMetrics>
#include <algorithm>
#include <string>
#include <utility>

#include "support/display_text.h"

namespace {

/// The table's row 0 is the header; the model's rows are the table's rows below it.
constexpr int kHeaderRows = 1;

int TableRow(int modelRow) {
    return modelRow + kHeaderRows;
}

// Gives -1 for the header row, which makes IndexOf invalid, and also for the row count of an empty
// table, which callers raise to 0.
int ModelRow(int tableRow) {
    return tableRow - kHeaderRows;
}

QVariant AlignmentOf(unsigned textFormat) {
    const Qt::Alignment alignment =
        (textFormat & kTextFormatCentre) != 0 ? Qt::AlignHCenter : Qt::AlignLeft;
    return static_cast<int>(alignment | Qt::AlignVCenter);
}

}  // namespace

CRowTableModel::CRowTableModel(CRowTable& table, QObject* parent)
    : QAbstractTableModel(parent),
      table_(table),
      widths_([this](int row, int column) { return MeasureCell(TableRow(row), column); }),
      textWidth_([metrics = QFontMetrics(QFont())](const QString& text) {
          return metrics.horizontalAdvance(text);
      }) {
    widths_.Reset(std::max(ModelRow(table_.RowCount()), 0), table_.ColumnCount());
    // Attached last, when widths_ already has the table's size, so that a notice from the table
    // finds it ready.
    table_.AttachView(this);
}

// The table outlives the model, so it must let go of this view or its next change would call a
// destroyed object.
CRowTableModel::~CRowTableModel() {
    table_.AttachView(nullptr);
}

// Both stores have to go: with only widths_ invalidated, measuring again would find the old widths
// in widthOfText_.
void CRowTableModel::SetTextWidth(std::function<int(const QString&)> textWidth) {
    textWidth_ = std::move(textWidth);
    widthOfText_.clear();
    widths_.Invalidate();
}

// Takes a table row. The raw bytes are the key, so a recurring text is decoded and measured only
// the first time.
int CRowTableModel::MeasureCell(int row, int column) {
    const std::string& bytes = table_.CellText(row, column);
    if (bytes.empty()) {
        return 0;
    }
    if (const auto known = widthOfText_.find(bytes); known != widthOfText_.end()) {
        return known->second;
    }
    // Texts that left the table stay behind; a table's worth of them is plenty.
    const std::size_t cells = static_cast<std::size_t>(table_.RowCount()) *
                              static_cast<std::size_t>(table_.ColumnCount());
    // With 11 rows and 4 columns the store is emptied at the first unknown text after it has
    // passed 44 + 1024 = 1068 entries.
    if (widthOfText_.size() > cells + 1024) {
        widthOfText_.clear();
    }
    const int width = textWidth_(DisplayText(row, column));
    widthOfText_.emplace(bytes, width);
    return width;
}

CellId CRowTableModel::CellOf(const QModelIndex& index) {
    if (!index.isValid()) {
        return {};
    }
    return {TableRow(index.row()), index.column()};
}

QModelIndex CRowTableModel::IndexOf(CellId cell) const {
    return index(ModelRow(cell.row), cell.column);
}

QString CRowTableModel::DisplayText(int row, int column) const {
    const std::string text =
        DisplayUtf8(table_.CellText(row, column), table_.CellCodePage(row, column));
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A valid parent is a cell, and cells have no children in a table model.
int CRowTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(ModelRow(table_.RowCount()), 0);
}

int CRowTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.ColumnCount();
}

QVariant CRowTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const CellId cell = CellOf(index);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return DisplayText(cell.row, cell.column);
        case Qt::TextAlignmentRole:
            return AlignmentOf(table_.CellTextFormat(cell.row, cell.column));
        default:
            return {};
    }
}

QVariant CRowTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The rows are not numbered: the header row is the table's only header. Screen readers
    // still hear a name for each row.
    if (orientation == Qt::Vertical) {
        return role == Qt::AccessibleTextRole ? RowHeader(TableRow(section)) : QVariant();
    }
    // An empty table has no row 0 to read the header text from.
    if (section < 0 || section >= table_.ColumnCount() || table_.RowCount() < kHeaderRows) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return DisplayText(0, section);
        case Qt::TextAlignmentRole:
            return AlignmentOf(table_.CellTextFormat(0, section));
        default:
            return {};
    }
}

QVariant CRowTableModel::RowHeader(int row) const {
    if (row < kHeaderRows || row >= table_.RowCount()) {
        return {};
    }
    if (!rowName_) {
        return {};
    }
    const std::string name = DisplayUtf8(rowName_(table_, row), table_.TextCodePage());
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

Qt::ItemFlags CRowTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (editable_) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

// While drawing is off an edit can succeed before the views hear of it, because CellChanged only
// gathers it.
bool CRowTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!editable_ || role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return false;
    }
    const CellId cell = CellOf(index);
    // The table tells of the change itself, which announces it to the views.
    return table_.SetCellText(cell.row, cell.column, value.toString().toStdString());
}

void CRowTableModel::BeginReset() {
    // Set before Qt's begin call, which already signals the views, so that their reactions find
    // IsChangingRows true.
    changingRows_ = true;
    rowChange_ = RowChange::kReset;
    beginResetModel();
}

void CRowTableModel::EndReset() {
    // The views read everything again after a reset, so gathered cell changes have nothing left to
    // tell.
    changed_ = {};
    widths_.Reset(std::max(ModelRow(table_.RowCount()), 0), table_.ColumnCount());
    // Views react inside this call and may ask for widths, so widths_ is resized before it;
    // changingRows_ falls only after it, and the focus signal comes last, when the views have the
    // new rows.
    endResetModel();
    rowChange_ = RowChange::kNone;
    changingRows_ = false;
    emit tableFocusChanged();
}

void CRowTableModel::TableAboutToBeReset() {
    BeginReset();
}

void CRowTableModel::TableReset() {
    EndReset();
}

void CRowTableModel::RowsAboutToBeInserted(int first, int last) {
    changeFirst_ = first;
    changeLast_ = last;
    if (first < kHeaderRows) {
        // A row put in front of the header row becomes the header: every row moves.
        BeginReset();
        return;
    }
    changingRows_ = true;
    rowChange_ = RowChange::kInsert;
    // Both ends are inclusive: table rows 3 to 4 are announced as model rows 2 to 3.
    beginInsertRows(QModelIndex(), ModelRow(first), ModelRow(last));
}

void CRowTableModel::RowsInserted() {
    // Anything but kInsert means that the first call chose a reset, which must be closed as one.
    if (rowChange_ != RowChange::kInsert) {
        EndReset();
        return;
    }
    const int count = changeLast_ - changeFirst_ + 1;
    widths_.RowsInserted(ModelRow(changeFirst_), count);
    ShiftChangedCells(changeFirst_, count);
    endInsertRows();
    rowChange_ = RowChange::kNone;
    changingRows_ = false;
    emit tableFocusChanged();
}

void CRowTableModel::RowsAboutToBeRemoved(int first, int last) {
    changeFirst_ = first;
    changeLast_ = last;
    // Removing the header row makes the next remaining row the header, so every model row changes
    // its meaning.
    if (first < kHeaderRows) {
        BeginReset();
        return;
    }
    changingRows_ = true;
    rowChange_ = RowChange::kRemove;
    beginRemoveRows(QModelIndex(), ModelRow(first), ModelRow(last));
}

void CRowTableModel::RowsRemoved() {
    if (rowChange_ != RowChange::kRemove) {
        EndReset();
        return;
    }
    widths_.RowsRemoved(ModelRow(changeFirst_), ModelRow(changeLast_));
    DropChangedCells(changeFirst_, changeLast_);
    endRemoveRows();
    rowChange_ = RowChange::kNone;
    changingRows_ = false;
    emit tableFocusChanged();
}

// Header cells take no part in the widths and are announced at once, even while drawing is off.
void CRowTableModel::CellChanged(int row, int column) {
    if (row < kHeaderRows) {
        emit headerDataChanged(Qt::Horizontal, column, column);
        return;
    }
    // Told even while drawing is off, so that WidestText does not answer from an outdated width.
    widths_.CellChanged(ModelRow(row), column);
    if (table_.IsRedrawAllowed()) {
        const QModelIndex cell = IndexOf({row, column});
        emit dataChanged(cell, cell);
    } else {
        NoteChangedCell(row, column);
    }
}

void CRowTableModel::FocusCellChanged() {
    emit tableFocusChanged();
}

void CRowTableModel::RedrawSwitched(Drawing drawing, ScrollBars scrollBars) {
    if (drawing == Drawing::kOn) {
        AnnounceChangedCells();
    }
    emit redrawSwitched(drawing, scrollBars);
}

void CRowTableModel::AutoSizeColumnsRequested(const std::vector<int>& columns) {
    emit autoSizeColumnsRequested(columns);
}

void CRowTableModel::ExpandColumnsToFitRequested(const std::vector<int>& columns) {
    emit expandColumnsToFitRequested(columns);
}

// Keeps only the bounding rectangle: changes at row 2, column 1 and row 5, column 3 announce rows
// 2 to 5, columns 1 to 3, including cells that did not change.
void CRowTableModel::NoteChangedCell(int row, int column) {
    if (!changed_.any) {
        changed_ = {true, row, row, column, column};
        return;
    }
    changed_.firstRow = std::min(changed_.firstRow, row);
    changed_.lastRow = std::max(changed_.lastRow, row);
    changed_.firstColumn = std::min(changed_.firstColumn, column);
    changed_.lastColumn = std::max(changed_.lastColumn, column);
}

// Each edge at or below the insertion moves down. For rows 2 to 5, two rows inserted at 4 stretch
// the range to 2 to 7, and at 2 they move it to 4 to 7.
void CRowTableModel::ShiftChangedCells(int first, int inserted) {
    if (!changed_.any) {
        return;
    }
    if (changed_.firstRow >= first) {
        changed_.firstRow += inserted;
    }
    if (changed_.lastRow >= first) {
        changed_.lastRow += inserted;
    }
}

void CRowTableModel::DropChangedCells(int first, int last) {
    if (!changed_.any) {
        return;
    }
    const int removed = last - first + 1;
    // An edge above the removed rows stays, one below moves up, and one among them takes `inside`:
    // the first row left after the gap for the top edge, the last one before it for the bottom
    // edge. Removing 5 to 8 from a range of 3 to 6 leaves 3 to 4; removing 3 to 6 gives 3 to 2,
    // which is empty.
    const auto after = [&](int row, int inside) {
        return row < first ? row : (row > last ? row - removed : inside);
    };
    changed_.firstRow = after(changed_.firstRow, first);
    changed_.lastRow = after(changed_.lastRow, first - 1);
    changed_.any = changed_.firstRow <= changed_.lastRow;
}

void CRowTableModel::AnnounceChangedCells() {
    if (!changed_.any) {
        return;
    }
    // Cleared before the signal and the early return, so that one rectangle is not announced
    // twice.
    changed_.any = false;
    // A corner outside the table would give an invalid index, so the rectangle is cut to the
    // table's present size.
    const int lastRow = std::min(changed_.lastRow, table_.RowCount() - 1);
    const int lastColumn = std::min(changed_.lastColumn, table_.ColumnCount() - 1);
    if (changed_.firstRow > lastRow || changed_.firstColumn > lastColumn) {
        return;
    }
    emit dataChanged(IndexOf({changed_.firstRow, changed_.firstColumn}),
                     IndexOf({lastRow, lastColumn}));
}
