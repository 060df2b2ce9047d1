#include "ui/grid_ctrl.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "project/row_table.h"
#include "ui/grid_accessible.h"
#include "ui/plain_enter.h"
#include "ui/row_table_model.h"

namespace {

/// Pixels of the frame that shows the grid has the focus without a current cell.
constexpr int kFocusMarkWidth = 2;

QAccessibleInterface* GridAccessibleFactory(const QString& className, QObject* object) {
    return className == QLatin1StringView(CGridCtrl::staticMetaObject.className())
               ? new CGridAccessible(static_cast<CGridCtrl*>(object))
               : nullptr;
}

}  // namespace

CGridCtrl::CGridCtrl(CRowTable& table, QWidget* parent)
    : QTableView(parent), table_(table), model_(new CRowTableModel(table, this)) {
    // The toolkit's own accessible table tells no column headers while the grid has no rows.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&GridAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setModel(model_);
    setWordWrap(false);
    // A table view keeps Tab for moving from cell to cell, which would trap the keyboard in the
    // grid: nothing else of the dialog could then be reached without the mouse.
    setTabKeyNavigation(false);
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
            &CGridCtrl::OnHeaderHandleDoubleClicked);
    connect(header, &QHeaderView::sectionResized, this, &CGridCtrl::OnSectionResized);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CGridCtrl::OnCurrentChanged);
    connect(this, &QAbstractItemView::doubleClicked, this, &CGridCtrl::OnDoubleClicked);
    connect(model_, &CRowTableModel::redrawSwitched, this, &CGridCtrl::OnRedrawSwitched);
    connect(model_, &CRowTableModel::autoSizeColumnsRequested, this, &CGridCtrl::OnAutoSizeColumns);
    connect(model_, &CRowTableModel::expandColumnsToFitRequested, this,
            &CGridCtrl::OnExpandColumnsToFit);
    connect(model_, &CRowTableModel::tableFocusChanged, this, &CGridCtrl::FollowTableFocus);
    connect(model_, &CRowTableModel::tableFocusChanged, this, &CGridCtrl::FocusRowChanged);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { wantedWidths_.clear(); });

    // A column starts as wide as its texts (at first its header's) rather than at a width of
    // the toolkit's: spread over the grid, the columns then fill it whatever its width.
    connect(header, &QHeaderView::sectionCountChanged, this,
            [this](int before, int now) { SizeNewColumns(before, now); });

    MeasureWithFont();
    SizeNewColumns(0, model_->columnCount());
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

void CGridCtrl::SetRowName(CRowTableModel::RowName rowName) {
    model_->SetRowName(std::move(rowName));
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
    viewport()->update();
}

void CGridCtrl::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void CGridCtrl::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
        // Beside the rows the menu is the dialog's own.
        if (!index.isValid()) {
            event->ignore();
            return;
        }
        if (index.row() != currentIndex().row()) {
            setCurrentIndex(index);
        }
    }
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        event->ignore();
        return;
    }
    const QRect cell = visualRect(current);
    emit RowMenuRequested(event->reason() == QContextMenuEvent::Mouse
                              ? event->globalPos()
                              : viewport()->mapToGlobal(cell.center()));
    event->accept();
}

bool CGridCtrl::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (ShowElidedText(help->pos(), help->globalPos())) {
            return true;
        }
    }
    return QTableView::viewportEvent(event);
}

bool CGridCtrl::ShowElidedText(const QPoint& position, const QPoint& globalPosition) {
    // Only a text cut short has a tip of its own; elsewhere the grid's tip shows.
    const QModelIndex index = indexAt(position);
    if (!index.isValid() ||
        std::find(yielding_.begin(), yielding_.end(), index.column()) == yielding_.end()) {
        return false;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (fontMetrics().horizontalAdvance(text) + CellPadding() <= columnWidth(index.column())) {
        return false;
    }
    QToolTip::showText(globalPosition, text, viewport(), visualRect(index));
    return true;
}

void CGridCtrl::keyPressEvent(QKeyEvent* event) {
    const bool homeOrEnd = event->key() == Qt::Key_Home || event->key() == Qt::Key_End;
    if (listMode_ && homeOrEnd && !(event->modifiers() & Qt::ControlModifier)) {
        // Whole rows are highlighted: Home and End go to the first and last of them, as their
        // Ctrl forms do, rather than to another cell of the row, which the highlight would not
        // show but a screen reader would read.
        QKeyEvent rowKey(event->type(), event->key(), event->modifiers() | Qt::ControlModifier,
                         event->text(), event->isAutoRepeat(), static_cast<ushort>(event->count()));
        QTableView::keyPressEvent(&rowKey);
        event->setAccepted(rowKey.isAccepted());
        return;
    }
    if (!IsPlainEnter(*event)) {
        QTableView::keyPressEvent(event);
        return;
    }
    // Enter is the key that opens what is highlighted, as the double click does; it stays with
    // the grid even without a current cell, rather than going on to the dialog.
    if (currentIndex().isValid()) {
        emit GridEnterPressed();
    }
    event->accept();
}

void CGridCtrl::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    PaintFocusMark();
}

void CGridCtrl::PaintFocusMark() {
    // The focus is shown on the current cell; without one (as the grid is entered, or after a
    // sort) the grid itself shows that the keys now go to it: a frame in the selection colour.
    if (!hasFocus() || currentIndex().isValid()) {
        return;
    }
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusMarkWidth));
    const int inset = kFocusMarkWidth / 2;
    painter.drawRect(viewport()->rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

void CGridCtrl::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    if (expandWhenSized_) {
        const std::vector<int> columns = std::move(*expandWhenSized_);
        expandWhenSized_.reset();
        OnExpandColumnsToFit(columns);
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
    ShowSortIndicator();
}

void CGridCtrl::ShowSortIndicator() {
    QHeaderView* header = horizontalHeader();
    header->setSortIndicatorShown(table_.LastSortColumn() >= 0);
    header->setSortIndicator(
        table_.LastSortColumn(),
        table_.LastSortOrder() == SortOrder::kAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CGridCtrl::ClearFocusCell() {
    clearSelection();
    selectionModel()->clearCurrentIndex();
}

void CGridCtrl::OnCurrentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (current.isValid() != previous.isValid()) {
        viewport()->update();  // the focus mark comes or goes
    }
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
