/*
 * Answers what assistive tools ask about a table view's cells and headers, and about a place where
 * no cell is. Cells and row headers hold a persistent index, column headers a plain column number;
 * text, state and geometry are read from the view and its model at each query. Place() turns what
 * is held into grid coordinates, and isValid() rests on it. Related headers are found by asking
 * the grid's interface for the child at a place, so these objects keep no pointers to one another.
 */
#include "ui/grid_accessible_cells.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include "ui/grid_accessible.h"

namespace {

/// A name from an accessible text where the model gives one, else from the text shown.
QString NameFrom(const QVariant& accessibleText, const QVariant& displayText) {
    // A role the model does not answer gives an invalid variant, whose string is empty, so it
    // falls back just as an empty accessible text does.
    const QString name = accessibleText.toString();
    return name.isEmpty() ? displayText.toString() : name;
}

/// `header` alone; an empty list for none.
QList<QAccessibleInterface*> ListOf(QAccessibleInterface* header) {
    return header != nullptr ? QList<QAccessibleInterface*>{header}
                             : QList<QAccessibleInterface*>{};
}

/// `rect` of `widget` on the screen.
QRect OnScreen(const QWidget* widget, const QRect& rect) {
    // Only the corner is mapped, so `rect` must be in the coordinates of `widget` itself.
    return {widget->mapToGlobal(rect.topLeft()), rect.size()};
}

}  // namespace

bool CGridAccessibleChild::isValid() const {
    // The view is tested separately because a cell's Place() looks only at its index, which
    // depends on the model and not on the view.
    return view_ != nullptr && Place().IsValid();
}

QWindow* CGridAccessibleChild::window() const {
    return view_ != nullptr ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* CGridAccessibleChild::parent() const {
    return view_ != nullptr ? QAccessible::queryAccessibleInterface(view_) : nullptr;
}

CGridAccessible* CGridAccessibleChild::Grid() const {
    // The cast gives null where the view is served by another kind of interface, so callers must
    // test the result even while the view exists.
    return view_ != nullptr
               ? dynamic_cast<CGridAccessible*>(QAccessible::queryAccessibleInterface(view_))
               : nullptr;
}

GridPlace CGridAccessibleCell::Place() const {
    if (!index_.isValid()) {
        return {};
    }
    // The persistent index moves with its row: model cell (4, 2) is at place (5, 3), and at (4, 3)
    // once a row above it is removed.
    return {index_.row() + 1, index_.column() + 1};
}

QString CGridAccessibleCell::text(QAccessible::Text t) const {
    if (!index_.isValid()) {
        return {};
    }
    switch (t) {
        case QAccessible::Name:
            return NameFrom(index_.data(Qt::AccessibleTextRole), index_.data(Qt::DisplayRole));
        case QAccessible::Description:
            return index_.data(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
    }
}

QAccessible::State CGridAccessibleCell::state() const {
    QAccessible::State state;
    QTableView* view = View();
    if (view == nullptr || !index_.isValid()) {
        state.invalid = true;
        return state;
    }
    // Both rectangles are in screen coordinates. A hidden view makes rect() null, which intersects
    // nothing, so its cells count as invisible too.
    state.invisible = !OnScreen(view, view->rect()).intersects(rect());
    state.selected = isSelected();
    // Focused means being the view's current cell, whether or not the view has the keyboard focus.
    state.focused = view->currentIndex() == index_;
    const Qt::ItemFlags flags = index_.flags();
    if ((flags & Qt::ItemIsSelectable) != 0) {
        state.selectable = true;
        state.focusable = true;
        state.multiSelectable = view->selectionMode() == QAbstractItemView::MultiSelection;
        state.extSelectable = view->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    state.editable = (flags & Qt::ItemIsEditable) != 0;
    return state;
}

QRect CGridAccessibleCell::rect() const {
    QTableView* view = View();
    if (view == nullptr || !view->isVisible() || !index_.isValid()) {
        return {};
    }
    // visualRect() counts from the viewport, so mapping from the view instead would be off by the
    // headers and the frame.
    return OnScreen(view->viewport(), view->visualRect(index_));
}

// The cast to the exact interface must come before the conversion to void*: with several bases
// each one lies at its own address, and the caller casts the pointer straight back to the
// interface it asked for.
void* CGridAccessibleCell::interface_cast(QAccessible::InterfaceType type) {
    switch (type) {
        case QAccessible::TableCellInterface:
            return static_cast<QAccessibleTableCellInterface*>(this);
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface*>(this);
        default:
            return nullptr;
    }
}

bool CGridAccessibleCell::isSelected() const {
    QTableView* view = View();
    return view != nullptr && index_.isValid() && view->selectionModel() != nullptr &&
           view->selectionModel()->isSelected(index_);
}

QList<QAccessibleInterface*> CGridAccessibleCell::columnHeaderCells() const {
    CGridAccessible* grid = Grid();
    // Places are one ahead of model numbers: a cell in model column 2 asks for the child at (0,
    // 3).
    QAccessibleInterface* header =
        grid != nullptr && index_.isValid() ? grid->ChildAt({0, index_.column() + 1}) : nullptr;
    return ListOf(header);
}

QList<QAccessibleInterface*> CGridAccessibleCell::rowHeaderCells() const {
    CGridAccessible* grid = Grid();
    QAccessibleInterface* header =
        grid != nullptr && index_.isValid() ? grid->ChildAt({index_.row() + 1, 0}) : nullptr;
    return ListOf(header);
}

QAccessibleInterface* CGridAccessibleCell::table() const {
    return parent();
}

void CGridAccessibleCell::doAction(const QString& actionName) {
    if (actionName == toggleAction() && isValid()) {
        Select(!isSelected());
    }
}

void CGridAccessibleCell::Select(bool select) {
    QTableView* view = View();
    CGridAccessible* grid = Grid();
    // Grid() is null whenever the view is, so this test also guards the use of `view`.
    if (grid == nullptr || view->selectionMode() == QAbstractItemView::NoSelection) {
        return;
    }
    // Whole rows and columns go through the grid, by model numbers and not places, since selecting
    // one index in the selection model would mark that cell alone.
    switch (view->selectionBehavior()) {
        case QAbstractItemView::SelectRows:
            select ? grid->selectRow(index_.row()) : grid->unselectRow(index_.row());
            return;
        case QAbstractItemView::SelectColumns:
            select ? grid->selectColumn(index_.column()) : grid->unselectColumn(index_.column());
            return;
        case QAbstractItemView::SelectItems:
            break;
    }
    QItemSelectionModel* selection = view->selectionModel();
    if (select) {
        // The selection model knows nothing of the view's mode, and Select adds to what is there;
        // without clearing first, two cells would end up selected.
        if (view->selectionMode() == QAbstractItemView::SingleSelection) {
            view->clearSelection();
        }
        selection->select(index_, QItemSelectionModel::Select);
        return;
    }
    // Where only one cell can be selected, the user cannot leave none selected either.
    const bool several = view->selectionMode() == QAbstractItemView::MultiSelection ||
                         view->selectionMode() == QAbstractItemView::ExtendedSelection;
    // In contiguous mode with three cells selected, 3 > 1 lets one go and two remain; in single
    // mode with one selected, nothing changes.
    if (several || selection->selectedIndexes().size() > 1) {
        selection->select(index_, QItemSelectionModel::Deselect);
    }
}

GridPlace CGridAccessibleHeader::Place() const {
    QTableView* view = View();
    if (view == nullptr || view->model() == nullptr) {
        return {};
    }
    switch (kind_) {
        case Kind::kCorner:
            return {0, 0};
        case Kind::kColumn:
            // The column number does not follow its column as the row's index does: it stands for
            // a position. With three columns, column 2 is at (0, 3) and column 3 has no place.
            return column_ < view->model()->columnCount() ? GridPlace{0, column_ + 1} : GridPlace{};
        case Kind::kRow:
            return row_.isValid() ? GridPlace{row_.row() + 1, 0} : GridPlace{};
    }
    return {};
}

QHeaderView* CGridAccessibleHeader::Header() const {
    QTableView* view = View();
    if (view == nullptr || kind_ == Kind::kCorner) {
        return nullptr;
    }
    return kind_ == Kind::kColumn ? view->horizontalHeader() : view->verticalHeader();
}

// The corner falls in with the rows here and in Orientation(), giving section -1, so callers must
// rule it out first, as text() does directly and rect() through a null Header().
int CGridAccessibleHeader::Section() const {
    return kind_ == Kind::kColumn ? column_ : row_.row();
}

Qt::Orientation CGridAccessibleHeader::Orientation() const {
    return kind_ == Kind::kColumn ? Qt::Horizontal : Qt::Vertical;
}

QString CGridAccessibleHeader::text(QAccessible::Text t) const {
    if (!isValid() || kind_ == Kind::kCorner) {
        return {};
    }
    // A valid header implies a view with a model, as Place() is invalid without either.
    const QAbstractItemModel* model = View()->model();
    switch (t) {
        case QAccessible::Name:
            return NameFrom(model->headerData(Section(), Orientation(), Qt::AccessibleTextRole),
                            model->headerData(Section(), Orientation(), Qt::DisplayRole));
        case QAccessible::Description:
            return model->headerData(Section(), Orientation(), Qt::AccessibleDescriptionRole)
                .toString();
        default:
            return {};
    }
}

QAccessible::Role CGridAccessibleHeader::role() const {
    switch (kind_) {
        case Kind::kColumn:
            return QAccessible::ColumnHeader;
        case Kind::kRow:
            return QAccessible::RowHeader;
        case Kind::kCorner:
            break;
    }
    return QAccessible::Pane;
}

QAccessible::State CGridAccessibleHeader::state() const {
    QAccessible::State state;
    if (const QHeaderView* header = Header()) {
        // Visibility does not touch validity: the row headers of a grid that hides its vertical
        // header are invisible, yet still valid and named.
        state.invisible = !header->testAttribute(Qt::WA_WState_Visible);
        state.disabled = !header->isEnabled();
    }
    state.invalid = !isValid();
    return state;
}

QRect CGridAccessibleHeader::rect() const {
    const QHeaderView* header = Header();
    if (header == nullptr || !header->isVisible() || !isValid()) {
        return {};
    }
    const int start = header->sectionViewportPosition(Section());
    const int size = header->sectionSize(Section());
    // The start already allows for scrolling: a column 80 wide that begins at 300, scrolled by
    // 120, in a header 24 high gives (180, 0, 80, 24).
    const QRect section = Orientation() == Qt::Horizontal ? QRect(start, 0, size, header->height())
                                                          : QRect(0, start, header->width(), size);
    return OnScreen(header->viewport(), section);
}

void* CGridAccessibleHeader::interface_cast(QAccessible::InterfaceType type) {
    // Row headers and the corner give no table cell interface, so the cell methods below serve
    // column headers.
    return type == QAccessible::TableCellInterface && kind_ == Kind::kColumn
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
}

QList<QAccessibleInterface*> CGridAccessibleHeader::columnHeaderCells() const {
    // The grid's child for this column's header, which is this header itself.
    CGridAccessible* grid = Grid();
    QAccessibleInterface* header = grid != nullptr && isValid() ? grid->ChildAt(Place()) : nullptr;
    return ListOf(header);
}

QAccessibleInterface* CGridAccessibleHeader::table() const {
    return parent();
}

QAccessible::State CGridAccessibleNoCell::state() const {
    QAccessible::State state;
    state.invalid = true;
    return state;
}

void* CGridAccessibleNoCell::interface_cast(QAccessible::InterfaceType type) {
    // The table cell is handed out although the state is invalid; there is no action interface, so
    // nothing can be toggled here.
    return type == QAccessible::TableCellInterface
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
}
