#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "project/row_table.h"
#include "ui/column_text_widths.h"

/// The Qt model of a CRowTable: the table's rows below its header row are the model's rows, the
/// header row gives the horizontal header's texts. It is the table's view (it attaches itself),
/// so every change of the table reaches Qt as it happens and the table's semantics stay in the
/// table. Cells are decoded only here, for display.
///
/// While the table's drawing is switched off, cell changes are gathered and announced as one
/// change when drawing is switched on; rows inserted or removed are announced at once, so that
/// the model never disagrees with the table about which rows exist.
class CRowTableModel : public QAbstractTableModel, private CRowTableView {
    Q_OBJECT

public:
    /// Shows `table`, which must outlive the model.
    explicit CRowTableModel(CRowTable& table, QObject* parent = nullptr);
    ~CRowTableModel() override;

    /// Whether cells take edits (given in UTF-8) in place; off by default.
    void SetEditable(bool editable) { editable_ = editable; }
    /// How wide a text is drawn; every cell is measured anew with it.
    void SetTextWidth(std::function<int(const QString&)> textWidth);
    /// What names a table row, in the table's bytes (for screen readers, which announce a row by
    /// its header). None by default.
    using RowName = std::function<std::string(const CRowTable& table, int row)>;
    void SetRowName(RowName rowName) { rowName_ = std::move(rowName); }
    /// The widest text of `column` over all rows below the header, by the text width.
    int WidestText(int column) { return widths_.Widest(column); }

    /// The table cell of a model index; no cell for an invalid index.
    static CellId CellOf(const QModelIndex& index);
    /// The model index of a table cell; invalid for the header row or a cell outside the table.
    QModelIndex IndexOf(CellId cell) const;
    /// The text shown for a table cell.
    QString DisplayText(int row, int column) const;
    /// Whether the table is in the middle of inserting, removing or resetting rows; the view's
    /// own reactions to that (a current index moving on) are not the user's doing.
    bool IsChangingRows() const { return changingRows_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    /// The table's redraw switch; cell changes gathered while it was off are announced first.
    void redrawSwitched(Drawing drawing, ScrollBars scrollBars);
    void autoSizeColumnsRequested(const std::vector<int>& columns);
    void expandColumnsToFitRequested(const std::vector<int>& columns);
    /// The table's focus cell may differ from what the view shows: it was set, or rows were
    /// inserted, removed or reordered.
    void tableFocusChanged();

private:
    /// Cells changed while drawing was off, as one rectangle of table cells.
    struct ChangedCells {
        bool any = false;
        int firstRow = 0;
        int lastRow = 0;
        int firstColumn = 0;
        int lastColumn = 0;
    };
    /// What the structural change under way is announced as.
    enum class RowChange { kNone, kInsert, kRemove, kReset };

    void TableAboutToBeReset() override;
    void TableReset() override;
    void RowsAboutToBeInserted(int first, int last) override;
    void RowsInserted() override;
    void RowsAboutToBeRemoved(int first, int last) override;
    void RowsRemoved() override;
    void CellChanged(int row, int column) override;
    void FocusCellChanged() override;
    void RedrawSwitched(Drawing drawing, ScrollBars scrollBars) override;
    void AutoSizeColumnsRequested(const std::vector<int>& columns) override;
    void ExpandColumnsToFitRequested(const std::vector<int>& columns) override;

    int MeasureCell(int row, int column);
    QVariant RowHeader(int row) const;
    void BeginReset();
    void EndReset();
    void NoteChangedCell(int row, int column);
    void ShiftChangedCells(int first, int inserted);
    void DropChangedCells(int first, int last);
    void AnnounceChangedCells();

    CRowTable& table_;
    CColumnTextWidths widths_;
    std::function<int(const QString&)> textWidth_;
    /// Widths of the texts measured lately, by their bytes: most texts of a column recur
    /// (types, flags, dates), and a sort or a rebuild brings the same texts back.
    std::unordered_map<std::string, int> widthOfText_;
    ChangedCells changed_;
    RowChange rowChange_ = RowChange::kNone;
    int changeFirst_ = 0;
    int changeLast_ = 0;
    bool changingRows_ = false;
    bool editable_ = false;
    RowName rowName_;
};
