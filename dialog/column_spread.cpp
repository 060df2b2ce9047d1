/*
 * Fits the column widths of a grid to the width available. SpreadColumns compares the sum of the
 * widths with it and either shares out what is spare or takes away the excess; when both are equal
 * the widths stay. Column numbers outside the table are dropped before a width is read through
 * them.
 */
#include "dialog/column_spread.h"

#include <algorithm>
#include <numeric>

namespace {

bool InTable(const std::vector<int>& widths, int column) {
    return column >= 0 && column < static_cast<int>(widths.size());
}

// A column for which `smallest` has no entry may shrink to 0.
int Smallest(const ColumnSpread& spread, int column) {
    return column < static_cast<int>(spread.smallest.size()) ? spread.smallest[column] : 0;
}

void ShareOut(std::vector<int>& widths, const std::vector<int>& columns, int spare) {
    std::vector<int> taking;
    // A column of width 0 takes no share, so it stays at 0.
    std::copy_if(columns.begin(), columns.end(), std::back_inserter(taking),
                 [&](int column) { return InTable(widths, column) && widths[column] > 0; });
    if (taking.empty()) {
        return;
    }
    const int count = static_cast<int>(taking.size());
    // 11 spare pixels for 3 columns: 3 for each, and the 2 left over make it 4, 4 and 3.
    int leftOver = spare % count;
    for (const int column : taking) {
        widths[column] += spare / count + (leftOver-- > 0 ? 1 : 0);
    }
}

/// Narrows the widest yielding column, step by step, to the width of the next widest, so that
/// the long texts give way first and the short ones keep theirs as long as they can.
void TakeAway(std::vector<int>& widths, const ColumnSpread& spread, int excess) {
    std::vector<int> giving;
    for (const int column : spread.yielding) {
        if (InTable(widths, column) && std::find(spread.widened.begin(), spread.widened.end(),
                                                 column) != spread.widened.end()) {
            giving.push_back(column);
        }
    }
    // Widths 100 and 60 with an excess of 50: the first cut takes 40 and makes them equal, then
    // they give single pixels in turn down to 55 and 55.
    while (excess > 0) {
        int widest = -1;
        int next = 0;
        for (const int column : giving) {
            const int room = widths[column] - Smallest(spread, column);
            // A column at its smallest width also stays out of `next`, so it does not hold up
            // wider ones.
            if (room <= 0) {
                continue;
            }
            if (widest < 0 || widths[column] > widths[widest]) {
                if (widest >= 0) {
                    next = std::max(next, widths[widest]);
                }
                widest = column;
            } else {
                next = std::max(next, widths[column]);
            }
        }
        if (widest < 0) {
            return;
        }
        const int floor = std::max(next, Smallest(spread, widest));
        // At least 1, or two equally wide columns would cut nothing and the loop would not end.
        // The smallest width still holds, as `widest` has room for a pixel.
        const int cut = std::min(excess, std::max(widths[widest] - floor, 1));
        widths[widest] -= cut;
        excess -= cut;
    }
}

}  // namespace

std::vector<int> SpreadColumns(std::vector<int> widths, const ColumnSpread& spread, int available) {
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    if (total < available) {
        ShareOut(widths, spread.widened, available - total);
    } else if (total > available) {
        TakeAway(widths, spread, total - available);
    }
    return widths;
}
