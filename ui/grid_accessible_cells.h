#pragma once

#include <QAccessible>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

class CGridAccessible;

/// A place among the grid's accessible children: row 0 holds the corner and the column headers,
/// column 0 the corner and the row headers; the model's cell (r, c) is at (r + 1, c + 1).
struct GridPlace {
    int row = -1;
    int column = -1;

    bool IsValid() const { return row >= 0 && column >= 0; }
    bool operator==(const GridPlace&) const = default;
};

/// What the grid's children share: the view they belong to, the grid's interface as their
/// parent, no children of their own, and their place (which follows their row as rows come
/// and go; invalid once what they show is gone).
class CGridAccessibleChild : public QAccessibleInterface {
public:
    explicit CGridAccessibleChild(QTableView* view) : view_(view) {}

    /// Where the child is now; invalid when its row or column is gone.
    virtual GridPlace Place() const = 0;
    QTableView* View() const { return view_; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    /// The grid's interface; none once the view is gone.
    CGridAccessible* Grid() const;

private:
    QPointer<QTableView> view_;
};

/// A cell of a data row: named by its text, selectable as the view selects (a whole row in
/// list mode), with its column's header and its row's header.
class CGridAccessibleCell : public CGridAccessibleChild,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface {
public:
    CGridAccessibleCell(QTableView* view, const QModelIndex& index)
        : CGridAccessibleChild(view), index_(index) {}

    GridPlace Place() const override;

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    QRect rect() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return index_.column(); }
    int rowIndex() const override { return index_.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    void Select(bool select);

    QPersistentModelIndex index_;
};

/// The corner, a column's header or a row's header, named by the model's header data. A column
/// header is also the cell that stands for its column where the grid has no rows (so it answers
/// as a table cell whose column header is itself, in no row).
class CGridAccessibleHeader : public CGridAccessibleChild, public QAccessibleTableCellInterface {
public:
    /// The corner above the row headers.
    explicit CGridAccessibleHeader(QTableView* view) : CGridAccessibleChild(view) {}
    /// The header of `column`.
    CGridAccessibleHeader(QTableView* view, int column)
        : CGridAccessibleChild(view), kind_(Kind::kColumn), column_(column) {}
    /// The header of the row of `index`.
    CGridAccessibleHeader(QTableView* view, const QModelIndex& index)
        : CGridAccessibleChild(view), kind_(Kind::kRow), row_(index) {}

    GridPlace Place() const override;

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QRect rect() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    enum class Kind { kCorner, kColumn, kRow };

    QHeaderView* Header() const;
    int Section() const;
    Qt::Orientation Orientation() const;

    Kind kind_ = Kind::kCorner;
    int column_ = -1;
    QPersistentModelIndex row_;
};

/// What the grid answers for a cell that is not there (a row beyond the last, or a column that
/// does not exist): no row, no column, not selected, no headers. The toolkit's AT-SPI bridge
/// takes the table cell of the answer without looking (Table.IsSelected, GetRowHeader,
/// GetRowExtentAt ...), so with no answer at all a client asking about a row that a refresh has
/// just removed would crash the tool.
class CGridAccessibleNoCell : public CGridAccessibleChild, public QAccessibleTableCellInterface {
public:
    explicit CGridAccessibleNoCell(QTableView* view) : CGridAccessibleChild(view) {}

    GridPlace Place() const override { return {}; }

    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    QRect rect() const override { return {}; }
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return -1; }
    int rowIndex() const override { return -1; }
    int columnExtent() const override { return 0; }
    int rowExtent() const override { return 0; }
    QAccessibleInterface* table() const override { return parent(); }
};
