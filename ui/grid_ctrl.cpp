#include "ui/grid_ctrl.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "project/row_table.h"
#include "ui/row_table_model.h"

CGridCtrl::CGridCtrl(CRowTable& table, QWidget* parent)
    : QTableView(parent), table_(table), model_(new CRowTableModel(table, this)) {
    setModel(model_);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    // The table view selects columns from header presses itself, which list mode must be able
    // to stop; and it sizes a column to its contents by asking cells, where the grid knows the
    // widths already. The grid does both its own way.
    disconnect(header, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(header, &QHeaderView::sectionEntered, this, nullptr);
    disconnect(header, &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    connect(header, &QHeaderView::sectionPressed, this, &CGridCtrl::OnHeaderPressed);
    connect(header, &QHeaderView::sectionEntered, this, &CGridCtrl::OnHeaderEntered);
    connect(header, &QHeaderView::sectionClicked, this, &CGridCtrl::OnHeaderClicked);
    connect(header, &QHeaderView::sectionHandleDoubleClicked, this,
            [this](int column) { setColumnWidth(column, AutoWidth(column)); });

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CGridCtrl::OnCurrentChanged);
    connect(this, &QAbstractItemView::doubleClicked, this, &CGridCtrl::OnDoubleClicked);
    connect(model_, &CRowTableModel::redrawSwitched, this, &CGridCtrl::OnRedrawSwitched);
    connect(model_, &CRowTableModel::autoSizeColumnsRequested, this, &CGridCtrl::OnAutoSizeColumns);
    connect(model_, &CRowTableModel::expandColumnsToFitRequested, this,
            &CGridCtrl::OnExpandColumnsToFit);
    connect(model_, &CRowTableModel::tableFocusChanged, this, &CGridCtrl::FollowTableFocus);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { wantedWidths_.clear(); });

    MeasureWithFont();
    SetEditable(false);
    setUpdatesEnabled(table_.IsRedrawAllowed());
}

CGridCtrl::~CGridCtrl() = default;

void CGridCtrl::SetEditable(bool editable) {
    model_->SetEditable(editable);
    setEditTriggers(editable
                        ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed
                        : QAbstractItemView::NoEditTriggers);
}

void CGridCtrl::SetHeaderSort(bool sortOnClick) {
    headerSort_ = sortOnClick;
}

void CGridCtrl::SetListMode(bool listMode) {
    listMode_ = listMode;
    setSelectionBehavior(listMode ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setSelectionMode(listMode ? QAbstractItemView::SingleSelection
                              : QAbstractItemView::ExtendedSelection);
    horizontalHeader()->setHighlightSections(!listMode);
    ClearFocusCell();
}

void CGridCtrl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        MeasureWithFont();
    }
    QTableView::changeEvent(event);
}

void CGridCtrl::focusInEvent(QFocusEvent* event) {
    // The view makes its first cell current when it gains the focus without one. The table's
    // focus cell is what the commands act on, so it only moves when the user picks a cell (an
    // arrow key picks the first one).
    const QScopedValueRollback<bool> following(followingTable_, true);
    const bool hadCurrent = currentIndex().isValid();
    QTableView::focusInEvent(event);
    if (!hadCurrent && currentIndex().isValid()) {
        selectionModel()->clearCurrentIndex();
    }
}

void CGridCtrl::MeasureWithFont() {
    // Measured as the item delegate lays a text out: its exact width, rounded up.
    model_->SetTextWidth([metrics = QFontMetricsF(font())](const QString& text) {
        return static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
    });
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this) + 1;
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2 * margin + 2);
}

void CGridCtrl::OnRedrawSwitched(bool allowDrawing, bool resetScrollBars) {
    if (!allowDrawing) {
        setUpdatesEnabled(false);
        return;
    }
    ApplyWantedWidths();
    setUpdatesEnabled(true);
    viewport()->update();
    if (resetScrollBars) {
        updateGeometries();
    }
}

void CGridCtrl::OnAutoSizeColumns() {
    std::vector<int>& widths = WantedWidths();
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        if (widths[column] > 0) {
            widths[column] = AutoWidth(column);
        }
    }
    if (table_.IsRedrawAllowed()) {
        ApplyWantedWidths();
    }
}

void CGridCtrl::OnExpandColumnsToFit() {
    // The table has no fixed columns, so whether they are included changes nothing.
    std::vector<int>& widths = WantedWidths();
    int total = 0;
    int widened = 0;
    for (const int width : widths) {
        if (width > 0) {
            total += width;
            ++widened;
        }
    }
    const int spare = SpreadableWidth() - total;
    if (widened > 0 && spare > 0) {
        int leftOver = spare % widened;
        for (int& width : widths) {
            if (width > 0) {
                width += spare / widened + (leftOver > 0 ? 1 : 0);
                --leftOver;
            }
        }
    }
    if (table_.IsRedrawAllowed()) {
        ApplyWantedWidths();
    }
}

int CGridCtrl::SpreadableWidth() const {
    // The vertical scroll bar comes or goes only once the event loop has run; the width is taken
    // as it will be then, so that the columns do not overflow by the bar's width until the next
    // expansion.
    int width = viewport()->width();
    const QScrollBar* bar = verticalScrollBar();
    if (verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded) {
        return width;
    }
    int height = viewport()->height();
    if (horizontalScrollBar()->isVisibleTo(this)) {
        height += horizontalScrollBar()->height();  // filled columns need no horizontal bar
    }
    const bool needed = verticalHeader()->length() > height;
    const bool shown = bar->isVisibleTo(this);
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    if (needed && !shown) {
        width -= extent;
    } else if (!needed && shown) {
        width += bar->width();
    }
    return width;
}

std::vector<int>& CGridCtrl::WantedWidths() {
    if (wantedWidths_.empty()) {
        for (int column = 0; column < model_->columnCount(); ++column) {
            wantedWidths_.push_back(columnWidth(column));
        }
    }
    return wantedWidths_;
}

void CGridCtrl::ApplyWantedWidths() {
    if (static_cast<int>(wantedWidths_.size()) == model_->columnCount()) {
        for (int column = 0; column < model_->columnCount(); ++column) {
            const int width = wantedWidths_[static_cast<std::size_t>(column)];
            if (columnWidth(column) != width) {
                setColumnWidth(column, width);
            }
        }
    }
    wantedWidths_.clear();
}

int CGridCtrl::AutoWidth(int column) {
    return std::max(model_->WidestText(column) + CellPadding(),
                    horizontalHeader()->sectionSizeHint(column));
}

int CGridCtrl::CellPadding() const {
    // What the item delegate puts around a text, and the grid line.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return 2 * margin + (showGrid() ? 1 : 0);
}

void CGridCtrl::OnHeaderPressed(int column) {
    pressedSection_ = column;
    if (!listMode_) {
        selectColumn(column);
    }
}

void CGridCtrl::OnHeaderEntered(int column) {
    if (listMode_ || pressedSection_ < 0 || selectionMode() == QAbstractItemView::SingleSelection ||
        model_->rowCount() == 0) {
        return;
    }
    const QItemSelection columns(
        model_->index(0, std::min(pressedSection_, column)),
        model_->index(model_->rowCount() - 1, std::max(pressedSection_, column)));
    selectionModel()->select(columns, QItemSelectionModel::ClearAndSelect);
}

void CGridCtrl::OnHeaderClicked(int column) {
    pressedSection_ = -1;
    if (!headerSort_) {
        return;
    }
    table_.SortOnHeaderClick(column);
    ClearFocusCell();
}

void CGridCtrl::ClearFocusCell() {
    clearSelection();
    selectionModel()->clearCurrentIndex();
}

void CGridCtrl::OnCurrentChanged(const QModelIndex& current) {
    // While rows come and go the view moves its current index on by itself; the table keeps its
    // own focus cell then, which the view follows afterwards.
    if (followingTable_ || model_->IsChangingRows()) {
        return;
    }
    table_.SetFocusCell(CRowTableModel::CellOf(current));
}

void CGridCtrl::FollowTableFocus() {
    const QModelIndex wanted = model_->IndexOf(table_.FocusCell());
    if (wanted == currentIndex()) {
        return;
    }
    const QScopedValueRollback<bool> following(followingTable_, true);
    if (wanted.isValid()) {
        setCurrentIndex(wanted);
    } else {
        ClearFocusCell();
    }
}

void CGridCtrl::OnDoubleClicked(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    if (currentIndex() != index) {
        setCurrentIndex(index);
    }
    emit GridDoubleClicked();
}
