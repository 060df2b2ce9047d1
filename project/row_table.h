#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/code_page.h"

/// A cell's place in the table; -1 in either part means no cell.
struct CellId {
    int row = -1;
    int column = -1;
    bool operator==(const CellId&) const = default;
};

/// What a row stands for.
enum class RowKind : std::uint8_t {
    kNone,    ///< a header row, or one made by hand
    kHelpId,  ///< a help ID of the header
    kPage,    ///< another page of the project folder
};

/// What the logic knows of a row beside the texts it shows, so that it never reads a display
/// text back: the kind of row, and whether the project file and the contents file list its page.
struct RowFacts {
    RowKind kind = RowKind::kNone;
    bool inProject = false;
    bool inContents = false;
    bool operator==(const RowFacts&) const = default;
};

/// Whether the view may draw the table.
enum class Drawing { kOff, kOn };
/// Whether the view works out its scroll ranges again as drawing is switched on.
enum class ScrollBars { kKept, kReset };

/// The order of a sort.
enum class SortOrder { kAscending, kDescending };

/// Text format of a cell that centres its text horizontally.
inline constexpr unsigned kTextFormatCentre = 1;

/// What a view showing a CRowTable is told. Structural changes come in pairs, before and after,
/// so that a view holding indexes can follow them; the rest are requests a view may act on.
class CRowTableView {
public:
    virtual ~CRowTableView() = default;

    virtual void TableAboutToBeReset() {}
    virtual void TableReset() {}
    virtual void RowsAboutToBeInserted(int /*first*/, int /*last*/) {}
    virtual void RowsInserted() {}
    virtual void RowsAboutToBeRemoved(int /*first*/, int /*last*/) {}
    virtual void RowsRemoved() {}
    virtual void CellChanged(int /*row*/, int /*column*/) {}
    virtual void FocusCellChanged() {}
    /// Drawing is switched off (no painting until it is switched on again) or on (the whole table
    /// is drawn anew, and the scroll ranges computed again where `scrollBars` says so).
    virtual void RedrawSwitched(Drawing /*drawing*/, ScrollBars /*scrollBars*/) {}
    /// Each of `columns` that is wider than zero is to be sized to its texts.
    virtual void AutoSizeColumnsRequested(const std::vector<int>& /*columns*/) {}
    /// The spare width of the view is to be spread over `columns`.
    virtual void ExpandColumnsToFitRequested(const std::vector<int>& /*columns*/) {}
};

/// The grid's cells as text: the one home of the table's semantics, which the command-line tool,
/// the tests and the window's grid all use. Cells hold bytes as they are; nothing is decoded.
class CRowTable {
public:
    CRowTable() = default;
    CRowTable(const CRowTable&) = delete;
    CRowTable& operator=(const CRowTable&) = delete;

    /// The view that is told of changes, or none. The table does not own it.
    void AttachView(CRowTableView* view) { view_ = view != nullptr ? view : &noView_; }

    void SetColumnCount(int count);
    /// Adds empty rows or removes rows at the end; the header rows are not protected here.
    void SetRowCount(int count);
    /// The first `count` rows are header rows, which DeleteNonFixedRows never removes.
    void SetFixedRowCount(int count) { fixedRows_ = count < 0 ? 0 : count; }

    /// A number that changes whenever a cell's text or format, the rows or their order change:
    /// what was read from the table at the same number still stands.
    std::uint64_t ChangeCount() const { return changes_; }

    int ColumnCount() const { return columns_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int FixedRowCount() const { return fixedRows_; }

    /// The cell's text; the empty text when the cell lies outside the table.
    const std::string& CellText(int row, int column) const;
    /// Puts `text` into the cell; false, and no change, when the cell does not exist. A new text
    /// while drawing is on has the columns sized (AutoSizeColumns, ExpandColumnsToFit) at once.
    bool SetCellText(int row, int column, const std::string& text);
    /// Inserts a row whose column 0 holds `text` and whose other cells are empty, before the row
    /// at `position`, or below the last row when `position` is -1 (or beyond the table).
    /// Returns the index of the new row.
    int InsertRow(const std::string& text, int position = -1);
    /// Removes every row below the header rows.
    void DeleteNonFixedRows();

    /// The row's facts; the default facts outside the table. They go with the row as its texts
    /// do; setting them changes no text.
    const RowFacts& Facts(int row) const;
    /// Sets the row's facts; false when the row does not exist.
    bool SetFacts(int row, const RowFacts& facts);

    /// The cell's text format (0 unless set); 0 outside the table.
    unsigned CellTextFormat(int row, int column) const;
    /// Sets the cell's text format, leaving its text alone; false when the cell does not exist.
    bool SetCellTextFormat(int row, int column, unsigned format);

    CellId FocusCell() const { return focus_; }
    /// Makes the cell the current one; a header cell or one outside the table clears the focus
    /// cell. Every change of the focus cell, also one that follows inserted, removed or sorted
    /// rows, is told to the view.
    void SetFocusCell(CellId cell);

    /// Sorts the rows below the header by the texts of `column`, byte by byte and
    /// case-sensitively (equal texts keep their order), in `order`, and clears the focus cell.
    void SortRows(int column, SortOrder order);
    /// What a click on the header of `column` does: ascending for a column other than the last
    /// sorted one, the reverse of the last sort for the same column.
    void SortOnHeaderClick(int column);
    /// The column that SortOnHeaderClick sorted last, and in which order; -1 before any.
    int LastSortColumn() const { return lastSortColumn_; }
    SortOrder LastSortOrder() const { return lastSortOrder_; }

    /// The code page the cells' bytes were written in (the project file's language), by which
    /// every view decodes them (DisplayUtf8); kNoCodePage until one is set.
    CodePage TextCodePage() const { return codePage_; }
    /// The code page to decode the cell at (`row`, `column`) by: TextCodePage, except for a file
    /// name that is valid UTF-8, which the file system gave as UTF-8 whatever the language of
    /// the project's files (kNoCodePage then, so that it reads as it is).
    CodePage CellCodePage(int row, int column) const;
    /// Sets it; a change resets the view, as every text it shows may read otherwise now.
    void SetTextCodePage(CodePage codePage);

    void SetRedraw(Drawing drawing, ScrollBars scrollBars = ScrollBars::kKept);
    bool IsRedrawAllowed() const { return redraw_; }
    /// Has the view size every column that the user has not sized by hand to its texts.
    void AutoSizeColumns();
    /// Has the view spread its spare width over the columns that the user has not sized by hand.
    void ExpandColumnsToFit();
    /// The user gave `column` its width: the table's sizing leaves it alone from now on, until
    /// ForgetHandSizedColumns. Nothing happens for a column outside the table.
    void SetColumnSizedByHand(int column);
    /// Whether the user gave `column` its width; false outside the table.
    bool IsColumnSizedByHand(int column) const;
    /// The table sizes every column again.
    void ForgetHandSizedColumns();

private:
    /// A row's texts. The formats are held apart (formats_): a text is all that most cells
    /// have, and a table of many thousand rows is held for as long as the tool runs.
    using Row = std::vector<std::string>;

    bool Contains(int row, int column) const;
    void MoveFocus(CellId cell);
    Row MakeRow() const { return Row(static_cast<std::size_t>(columns_)); }
    std::vector<int> AutoSizedColumns() const;

    /// The cell at `row` and `column` of formats_.
    std::size_t FormatIndex(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column);
    }

    std::vector<Row> rows_;
    /// The cells' text formats, row after row.
    std::vector<unsigned> formats_;
    /// One a row.
    std::vector<RowFacts> facts_;
    int columns_ = 0;
    std::vector<bool> sizedByHand_;  ///< one a column
    std::uint64_t changes_ = 0;
    int fixedRows_ = 0;
    CellId focus_;
    int lastSortColumn_ = -1;
    SortOrder lastSortOrder_ = SortOrder::kDescending;
    bool redraw_ = true;
    CodePage codePage_ = kNoCodePage;
    CRowTableView noView_;  ///< told of everything while no view is attached
    CRowTableView* view_ = &noView_;
};
