/*
 * Answers accessibility queries about a table view by turning model rows and columns into places,
 * places into child indexes, and those into interfaces made on demand. Row 0 and column 0 of the
 * places hold the headers, so a model cell lies one further along both ways. Lookups by index, by
 * screen point, by focus, by selection or by table cell end in ChildAt, which keeps the ids of
 * registered children in one hash. Changes of the model run FollowRows, which files the children
 * under their new indexes. Selection requests are checked against the view's mode and behaviour
 * before they reach its selection model.
 */
#include "ui/grid_accessible.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <utility>

#include "ui/grid_accessible_cells.h"

namespace {

// Gives null for a null child and for an interface of another kind, so callers need only one test.
const CGridAccessibleChild* AsGridChild(const QAccessibleInterface* child) {
    return dynamic_cast<const CGridAccessibleChild*>(child);
}

/// The child registered as `id`; none where it has been deleted (and its id perhaps given to
/// another interface since).
CGridAccessibleChild* KeptChild(QAccessible::Id id) {
    return dynamic_cast<CGridAccessibleChild*>(QAccessible::accessibleInterface(id));
}

}  // namespace

CGridAccessible::CGridAccessible(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {
    // Without an accessibility client the view sends no word of rows moving (modelChange), so
    // the children follow the model itself.
    const QAbstractItemModel* model = view->model();
    // The view must have its model by now, since the connections below are made only here.
    if (model == nullptr) {
        return;
    }
    const auto follow = [this] { FollowRows(); };
    // The context object is the view, which can outlive this interface, while the slot captures
    // `this`; the handles are kept so that the destructor can cut the connections.
    modelConnections_ = {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, view, follow),
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, follow),
        QObject::connect(model, &QAbstractItemModel::columnsInserted, view, follow),
        QObject::connect(model, &QAbstractItemModel::columnsRemoved, view, follow),
        QObject::connect(model, &QAbstractItemModel::modelReset, view, follow),
        QObject::connect(model, &QAbstractItemModel::layoutChanged, view, follow),
    };
}

CGridAccessible::~CGridAccessible() {
    for (const QMetaObject::Connection& connection : modelConnections_) {
        QObject::disconnect(connection);
    }
    // ForgetChild takes the entry out of the hash even when its interface is already gone, so the
    // loop ends.
    while (!children_.isEmpty()) {
        ForgetChild(children_.cbegin().key());
    }
    if (KeptChild(noCell_) != nullptr) {
        QAccessible::deleteAccessibleInterface(noCell_);
    }
}

QTableView* CGridAccessible::View() const {
    return static_cast<QTableView*>(widget());
}

QString CGridAccessible::text(QAccessible::Text t) const {
    // The grid's own name and description only: a table takes no name from its children.
    switch (t) {
        case QAccessible::Name:
            return View()->accessibleName();
        case QAccessible::Description:
            return View()->accessibleDescription();
        default:
            return QAccessibleWidget::text(t);
    }
}

int CGridAccessible::rowCount() const {
    return View()->model() != nullptr ? View()->model()->rowCount(View()->rootIndex()) : 0;
}

int CGridAccessible::columnCount() const {
    return View()->model() != nullptr ? View()->model()->columnCount(View()->rootIndex()) : 0;
}

// The extra row and column are the headers: a model with 3 columns and no rows still has 1 * 4 = 4
// children, the corner and three column headers.
int CGridAccessible::childCount() const {
    return View()->model() != nullptr ? (rowCount() + 1) * (columnCount() + 1) : 0;
}

// Numbers places row by row, headers included. With 3 columns a row is 4 wide, so the cell in
// model row 1, column 2 is at place (2, 3) and gets 2 * 4 + 3 = 11. A place may equal rowCount()
// or columnCount(), because places are one ahead of the model.
int CGridAccessible::LogicalIndex(GridPlace place) const {
    if (!place.IsValid() || place.row > rowCount() || place.column > columnCount()) {
        return -1;
    }
    return place.row * (columnCount() + 1) + place.column;
}

// Undoes LogicalIndex: with 3 columns, 11 gives row 11 / 4 = 2 and column 11 % 4 = 3. The range
// check also keeps out every index when there is no model.
GridPlace CGridAccessible::PlaceOf(int logicalIndex) const {
    if (logicalIndex < 0 || logicalIndex >= childCount()) {
        return {};
    }
    const int width = columnCount() + 1;
    return {logicalIndex / width, logicalIndex % width};
}

QAccessibleInterface* CGridAccessible::child(int index) const {
    return ChildAt(PlaceOf(index));
}

QAccessibleInterface* CGridAccessible::ChildAt(GridPlace place) const {
    const int index = LogicalIndex(place);
    if (index < 0) {
        return nullptr;
    }
    // A kept id counts only if its interface is still alive and still stands at this place;
    // otherwise the entry is dropped and a new child made, so a stale child is never returned for
    // another cell.
    if (const auto known = children_.constFind(index); known != children_.constEnd()) {
        CGridAccessibleChild* child = KeptChild(known.value());
        if (child != nullptr && child->Place() == place) {
            return child;
        }
        ForgetChild(index);
    }
    CGridAccessibleChild* child = MakeChild(place);
    // Registering hands the interface to the toolkit's cache, which owns it from then on; the hash
    // holds just the id, and deletion must go through QAccessible.
    children_.insert(index, QAccessible::registerAccessibleInterface(child));
    return child;
}

// Expects a place that LogicalIndex has accepted, and a view with a model. Place (0, 0) is the
// corner, the rest of row 0 the column headers, and the rest of column 0 the row headers.
CGridAccessibleChild* CGridAccessible::MakeChild(GridPlace place) const {
    QTableView* view = View();
    if (place.row == 0) {
        return place.column == 0 ? new CGridAccessibleHeader(view)
                                 : new CGridAccessibleHeader(view, place.column - 1);
    }
    // A row header is tied to the first cell of its row, so column 0 must not become -1 here.
    const int column = place.column == 0 ? 0 : place.column - 1;
    const QModelIndex cell = view->model()->index(place.row - 1, column, view->rootIndex());
    if (place.column == 0) {
        return new CGridAccessibleHeader(view, cell);
    }
    return new CGridAccessibleCell(view, cell);
}

// For an index without an entry, take() gives id 0, which belongs to no interface, so nothing is
// deleted.
void CGridAccessible::ForgetChild(int logicalIndex) const {
    const QAccessible::Id id = children_.take(logicalIndex);
    if (KeptChild(id) != nullptr) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

int CGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const CGridAccessibleChild* gridChild = AsGridChild(child);
    // A child of another grid is refused, as its place would give a plausible but wrong index
    // here.
    return gridChild != nullptr && gridChild->View() == View() ? LogicalIndex(gridChild->Place())
                                                               : -1;
}

QAccessibleInterface* CGridAccessible::childAt(int x, int y) const {
    const QPoint onScreen(x, y);
    const QHeaderView* header = View()->horizontalHeader();
    // A hidden header still has a geometry, so its rectangle may be tested only while it shows.
    if (header->isVisible()) {
        const QPoint inHeader = header->viewport()->mapFromGlobal(onScreen);
        if (header->viewport()->rect().contains(inHeader)) {
            // The logical index is the model's column even where the user has moved the sections.
            const int column = header->logicalIndexAt(inHeader);
            return column >= 0 ? ChildAt({0, column + 1}) : nullptr;
        }
    }
    const QWidget* viewport = View()->viewport();
    const QPoint inViewport = viewport->mapFromGlobal(onScreen);
    const QModelIndex index =
        viewport->rect().contains(inViewport) ? View()->indexAt(inViewport) : QModelIndex();
    // Points in neither viewport, and points on no cell, give null.
    return index.isValid() ? ChildAt({index.row() + 1, index.column() + 1}) : nullptr;
}

QAccessibleInterface* CGridAccessible::focusChild() const {
    const QModelIndex current = View()->currentIndex();
    return current.isValid() ? ChildAt({current.row() + 1, current.column() + 1}) : nullptr;
}

void* CGridAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        // The cast picks the table base of this object; with two bases, a plain `this` turned into
        // void* could point to the wrong one.
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* CGridAccessible::cellAt(int row, int column) const {
    if (column < 0 || column >= columnCount() || row < 0) {
        return NoCell();
    }
    if (row < rowCount()) {
        return ChildAt({row + 1, column + 1});
    }
    // AT-SPI asks for a column's header through the column's first cell; with no rows, the
    // header stands in for that cell.
    return row == 0 && rowCount() == 0 ? ChildAt({0, column + 1}) : NoCell();
}

QAccessibleInterface* CGridAccessible::NoCell() const {
    if (CGridAccessibleChild* known = KeptChild(noCell_)) {
        return known;
    }
    auto* noCell = new CGridAccessibleNoCell(View());
    noCell_ = QAccessible::registerAccessibleInterface(noCell);
    return noCell;
}

QString CGridAccessible::columnDescription(int column) const {
    return View()->model() != nullptr
               ? View()->model()->headerData(column, Qt::Horizontal).toString()
               : QString();
}

QString CGridAccessible::rowDescription(int row) const {
    return View()->model() != nullptr ? View()->model()->headerData(row, Qt::Vertical).toString()
                                      : QString();
}

int CGridAccessible::selectedCellCount() const {
    const QItemSelectionModel* selection = View()->selectionModel();
    return selection != nullptr ? static_cast<int>(selection->selectedIndexes().size()) : 0;
}

QList<QAccessibleInterface*> CGridAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    if (const QItemSelectionModel* selection = View()->selectionModel()) {
        for (const QModelIndex& index : selection->selectedIndexes()) {
            cells.append(ChildAt({index.row() + 1, index.column() + 1}));
        }
    }
    return cells;
}

int CGridAccessible::selectedColumnCount() const {
    return static_cast<int>(selectedColumns().size());
}

int CGridAccessible::selectedRowCount() const {
    return static_cast<int>(selectedRows().size());
}

// Lists only columns selected in all their rows; a column with a few selected cells does not
// count.
QList<int> CGridAccessible::selectedColumns() const {
    QList<int> columns;
    if (const QItemSelectionModel* selection = View()->selectionModel()) {
        for (const QModelIndex& index : selection->selectedColumns()) {
            columns.append(index.column());
        }
    }
    return columns;
}

QList<int> CGridAccessible::selectedRows() const {
    QList<int> rows;
    if (const QItemSelectionModel* selection = View()->selectionModel()) {
        for (const QModelIndex& index : selection->selectedRows()) {
            rows.append(index.row());
        }
    }
    return rows;
}

bool CGridAccessible::isColumnSelected(int column) const {
    const QItemSelectionModel* selection = View()->selectionModel();
    return selection != nullptr && selection->isColumnSelected(column, View()->rootIndex());
}

bool CGridAccessible::isRowSelected(int row) const {
    const QItemSelectionModel* selection = View()->selectionModel();
    return selection != nullptr && selection->isRowSelected(row, View()->rootIndex());
}

// Refuses where the view could not show a whole row selected: when it selects by columns, or when
// it allows one single cell and a row has several. With one column, a row is one cell and may be
// selected.
bool CGridAccessible::selectRow(int row) {
    const QTableView* view = View();
    if (view->selectionBehavior() == QAbstractItemView::SelectColumns ||
        (view->selectionMode() == QAbstractItemView::SingleSelection &&
         view->selectionBehavior() == QAbstractItemView::SelectItems && columnCount() > 1)) {
        return false;
    }
    return Select(row, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

bool CGridAccessible::selectColumn(int column) {
    const QTableView* view = View();
    if (view->selectionBehavior() == QAbstractItemView::SelectRows ||
        (view->selectionMode() == QAbstractItemView::SingleSelection &&
         view->selectionBehavior() == QAbstractItemView::SelectItems && rowCount() > 1)) {
        return false;
    }
    return Select(0, column, QItemSelectionModel::Select | QItemSelectionModel::Columns);
}

bool CGridAccessible::unselectRow(int row) {
    // Where only one row can be selected, the user cannot leave none selected either.
    if (View()->selectionMode() == QAbstractItemView::SingleSelection && selectedRowCount() == 1) {
        return false;
    }
    return Select(row, 0, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

// The test counts the selected columns without looking at which one is asked for, so in single
// selection any request is refused while exactly one is selected.
bool CGridAccessible::unselectColumn(int column) {
    if (View()->selectionMode() == QAbstractItemView::SingleSelection &&
        selectedColumnCount() == 1) {
        return false;
    }
    return Select(0, column, QItemSelectionModel::Deselect | QItemSelectionModel::Columns);
}

// The index names one cell, and the Rows or Columns flag widens it to the whole line. Returns
// false, changing nothing, for a cell outside the model or a view that allows no selection.
bool CGridAccessible::Select(int row, int column, QItemSelectionModel::SelectionFlags flags) {
    QTableView* view = View();
    QItemSelectionModel* selection = view->selectionModel();
    const QModelIndex index = view->model() != nullptr
                                  ? view->model()->index(row, column, view->rootIndex())
                                  : QModelIndex();
    if (!index.isValid() || selection == nullptr ||
        view->selectionMode() == QAbstractItemView::NoSelection) {
        return false;
    }
    if ((flags & QItemSelectionModel::Select) != 0 &&
        view->selectionMode() == QAbstractItemView::SingleSelection) {
        // The selection model does not know the view's mode and would add to what is there: with
        // row 2 selected, selecting row 4 would leave both.
        view->clearSelection();
    }
    selection->select(index, flags);
    return true;
}

// The same change may run FollowRows again through the model's signal; the second run finds the
// children already in place and changes nothing.
void CGridAccessible::modelChange(QAccessibleTableModelChangeEvent* event) {
    // The client hears of the change before the model's signal reaches this interface.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged) {
        FollowRows();
    }
}

// Files each child under the index of the place it reports now. Even a child that stays put can
// need a new index: at place (1, 1), going from 2 to 3 columns turns 1 * 3 + 1 = 4 into 1 * 4 + 1
// = 5. A separate hash is filled so that new indexes cannot overwrite entries not yet visited.
void CGridAccessible::FollowRows() const {
    QHash<int, QAccessible::Id> moved;
    for (auto kept = children_.cbegin(); kept != children_.cend(); ++kept) {
        const CGridAccessibleChild* child = KeptChild(kept.value());
        if (child == nullptr) {
            continue;
        }
        const int index = LogicalIndex(child->Place());
        // A deleted child is left out of the new hash, so no id of it remains; of two children
        // claiming one index, the first visited stays.
        if (index < 0 || moved.contains(index)) {
            QAccessible::deleteAccessibleInterface(kept.value());
        } else {
            moved.insert(index, kept.value());
        }
    }
    children_ = std::move(moved);
}
