#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QTableView>
#include <vector>

class CGridAccessibleChild;
struct GridPlace;

/// What a screen reader learns of the grid: the table, its header cells and its cells, laid out
/// as the toolkit's own accessible table lays them out (child 0 the corner, then a header cell
/// per column, then for each row its row header and its cells; the view numbers its focus and
/// selection events that way). Unlike the toolkit's, it also tells the column headers of a grid
/// without rows: AT-SPI asks for a column's header through the column's cell in row 0, and where
/// there is no row 0 that cell is the header itself. A cell that is not there is answered,
/// without a warning, by a stand-in that is in no row (CGridAccessibleNoCell), never by none.
///
/// The children are made when asked for and kept, following their rows, until what they show is
/// gone (a sort or a rebuild of the rows lets every cell go); header
/// cells given by a cell (columnHeaderCells, rowHeaderCells) are these same children.
class CGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit CGridAccessible(QTableView* view);
    ~CGridAccessible() override;

    /// The grid's place of `logicalIndex` (a child's index); an invalid place for none.
    GridPlace PlaceOf(int logicalIndex) const;
    /// The child at `place`, made when first asked for; none for a place outside the grid.
    QAccessibleInterface* ChildAt(GridPlace place) const;

    // QAccessibleInterface
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    QTableView* View() const;
    int LogicalIndex(GridPlace place) const;
    CGridAccessibleChild* MakeChild(GridPlace place) const;
    QAccessibleInterface* NoCell() const;
    bool Select(int row, int column, QItemSelectionModel::SelectionFlags flags);
    /// Keeps each child kept at the index of its place now; lets it go where what it showed is
    /// gone or another child is kept there.
    void FollowRows() const;
    void ForgetChild(int logicalIndex) const;

    /// The children made so far, by their logical index.
    mutable QHash<int, QAccessible::Id> children_;
    /// The stand-in for cells that are not there, once asked for; it is no child.
    mutable QAccessible::Id noCell_ = 0;
    std::vector<QMetaObject::Connection> modelConnections_;
};
