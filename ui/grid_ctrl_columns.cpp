// The grid's column widths: sized to the texts, the grid's width shared out among the columns
// (SpreadColumns), and the widths the user gives them by hand.

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "dialog/column_spread.h"
#include "project/row_table.h"
#include "ui/grid_ctrl.h"
#include "ui/row_table_model.h"

void CGridCtrl::SizeNewColumns(int first, int end) {
    const QScopedValueRollback<bool> sizing(sizingColumns_, true);
    for (int column = first; column < end; ++column) {
        setColumnWidth(column, AutoWidth(column));
    }
}

void CGridCtrl::OnRedrawSwitched(Drawing drawing, ScrollBars scrollBars) {
    if (drawing == Drawing::kOff) {
        setUpdatesEnabled(false);
        return;
    }
    ApplyWantedWidths();
    setUpdatesEnabled(true);
    viewport()->update();
    if (scrollBars == ScrollBars::kReset) {
        updateGeometries();
    }
}

void CGridCtrl::OnAutoSizeColumns(const std::vector<int>& columns) {
    std::vector<int>& widths = WantedWidths();
    for (const int column : columns) {
        if (column >= 0 && column < static_cast<int>(widths.size()) && widths[column] > 0) {
            widths[column] = AutoWidth(column);
        }
    }
    if (table_.IsRedrawAllowed()) {
        ApplyWantedWidths();
    }
}

void CGridCtrl::OnExpandColumnsToFit(const std::vector<int>& columns) {
    // The viewport is laid out only once the grid has been shown with its size (the dialog sets
    // its grid up before that); spread over the viewport of before, the columns would keep a gap
    // on the right.
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        expandWhenSized_ = columns;
        return;
    }
    // The table has no fixed columns, so whether they are included changes nothing.
    std::vector<int>& widths = WantedWidths();
    ColumnSpread spread{columns, yielding_, {}};
    for (int column = 0; column < model_->columnCount(); ++column) {
        spread.smallest.push_back(horizontalHeader()->sectionSizeHint(column));
    }
    widths = SpreadColumns(std::move(widths), spread, SpreadableWidth());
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
    const QScopedValueRollback<bool> sizing(sizingColumns_, true);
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

void CGridCtrl::OnSectionResized(int column) {
    if (!sizingColumns_) {
        table_.SetColumnSizedByHand(column);
    }
}

void CGridCtrl::OnHeaderHandleDoubleClicked(int column) {
    // The column takes its texts' width as the user's choice; the others close the gap or make
    // the room at once, as the next refresh would have them.
    setColumnWidth(column, AutoWidth(column));
    table_.AutoSizeColumns();
    table_.ExpandColumnsToFit();
}
