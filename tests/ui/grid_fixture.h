#pragma once

// A grid as the dialog sets it up, over a table of its own, for the grid's tests.

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "project/columns.h"
#include "project/row_table.h"
#include "ui/grid_ctrl.h"

/// Paints as usual, and notes every cell it is asked to paint that the model does not have or
/// that shows another text than the table holds.
class CheckingDelegate : public QStyledItemDelegate {
public:
    explicit CheckingDelegate(const CRowTable& table) : table_(table) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        ++painted;
        const QAbstractItemModel* model = index.model();
        if (index.row() >= model->rowCount() || index.column() >= model->columnCount()) {
            faults << QString("cell %1,%2 painted beyond the model")
                          .arg(index.row())
                          .arg(index.column());
        } else if (index.data().toString().toStdString() !=
                   table_.CellText(index.row() + 1, index.column())) {
            faults << QString("cell %1,%2 painted with a stale text")
                          .arg(index.row())
                          .arg(index.column());
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

    mutable int painted = 0;
    mutable QStringList faults;

private:
    const CRowTable& table_;
};

/// The table as the dialog sets it up, shown by a grid with the dialog's settings.
struct Grid {
    Grid() {
        table.SetColumnCount(kColumnCount);
        table.SetRowCount(1);
        table.SetFixedRowCount(1);
        for (int column = 0; column < kColumnCount; ++column) {
            table.SetCellText(0, column, std::string(ColumnHeader(column)));
        }
        grid = std::make_unique<CGridCtrl>(table);
        tester = std::make_unique<QAbstractItemModelTester>(
            grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid->setItemDelegate(&delegate);
        grid->SetEditable(false);
        table.ExpandColumnsToFit();
        grid->SetHeaderSort(true);
        grid->SetListMode(true);
        grid->resize(640, 300);
        grid->show();
    }
    ~Grid() { grid->setItemDelegate(nullptr); }

    /// Appends a row with these texts from column 0 on.
    int Add(const std::vector<std::string>& texts) {
        const int row = table.InsertRow(texts.empty() ? std::string() : texts.front());
        for (std::size_t column = 1; column < texts.size(); ++column) {
            table.SetCellText(row, static_cast<int>(column), texts[column]);
        }
        return row;
    }
    QModelIndex Index(int tableRow, int column) const {
        return grid->model()->index(tableRow - 1, column);
    }
    QString Shown(int tableRow, int column) const {
        return Index(tableRow, column).data().toString();
    }
    QStringList ShownColumn(int column) const {
        QStringList texts;
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            texts << grid->model()->index(row, column).data().toString();
        }
        return texts;
    }
    /// Whether the model holds exactly the table's rows below the header, text for text.
    bool ShowsTable() const {
        if (grid->model()->rowCount() != std::max(table.RowCount() - 1, 0) ||
            grid->model()->columnCount() != table.ColumnCount()) {
            return false;
        }
        for (int row = 1; row < table.RowCount(); ++row) {
            for (int column = 0; column < table.ColumnCount(); ++column) {
                if (Shown(row, column).toStdString() != table.CellText(row, column)) {
                    return false;
                }
            }
        }
        return true;
    }
    QPoint CellCentre(int tableRow, int column) const {
        return grid->visualRect(Index(tableRow, column)).center();
    }
    void ClickHeader(int column) const {
        QHeaderView* header = grid->horizontalHeader();
        const QPoint centre(
            header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    }
    int TotalWidth() const {
        int total = 0;
        for (int column = 0; column < kColumnCount; ++column) {
            total += grid->columnWidth(column);
        }
        return total;
    }
    /// Lets the view lay itself out, as the event loop does between two ticks, and paints it
    /// even while the table's drawing is off, as a message box shown in the middle of a refresh
    /// might have it painted: whatever state the table is in, every cell painted must exist.
    void Settle() const {
        QCoreApplication::processEvents();
        const bool updates = grid->updatesEnabled();
        grid->setUpdatesEnabled(true);
        grid->viewport()->repaint();
        grid->setUpdatesEnabled(updates);
        QCoreApplication::processEvents();
    }

    CRowTable table;
    CheckingDelegate delegate{table};
    std::unique_ptr<CGridCtrl> grid;
    std::unique_ptr<QAbstractItemModelTester> tester;
};
