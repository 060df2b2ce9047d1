#pragma once

#include <vector>

/// How the columns of a grid share its width.
struct ColumnSpread {
    /// The columns that take a share of spare width; the others (sized by the user) keep theirs.
    std::vector<int> widened;
    /// The columns that give way, in this order of preference, when the texts are wider than
    /// the grid: they are narrowed (their texts elided) so that the others stay in view.
    std::vector<int> yielding;
    /// Per column, the width below which it never gives way (its header's, say).
    std::vector<int> smallest;
};

/// `widths` (each column's width for its texts) fitted to `available` pixels: spare width is
/// shared out among `spread.widened` (the left-over pixels one each from the first); an excess
/// is taken from the widest of the yielding columns that are also widened, down to their
/// smallest widths, until the rest fits or none can give more. Columns outside the table are
/// passed over.
std::vector<int> SpreadColumns(std::vector<int> widths, const ColumnSpread& spread, int available);
