/*
 * Checks SpreadColumns, which fits a row of column widths to an available width. Spare width is
 * shared among the columns listed as widened, while missing width is taken from the yielding ones,
 * down to the width of their headers. The tests pass plain numbers, so no window is needed.
 */
#include "dialog/column_spread.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

// Eight columns as the grid has them; 2 and 3 (file name, page title) give way.
const std::vector<int> kEveryColumn = {0, 1, 2, 3, 4, 5, 6, 7};
const std::vector<int> kYielding = {2, 3};
// The lower bounds when columns give way: 60 for column 2 and 70 for column 3.
const std::vector<int> kHeaders = {40, 60, 60, 70, 40, 40, 45, 45};

TEST(ColumnSpreadTest, TheWidthIsSharedOutOrTakenFromTheYieldingColumns) {
    struct Case {
        const char* label;
        std::vector<int> widths;
        // A column absent from this list neither grows nor shrinks, even if it is a yielding one.
        // In the last case column 2 keeps 900, so column 3 alone gets 1400 - 1170 = 230.
        std::vector<int> widened;
        int available;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"spare width, shared out",
         {40, 60, 60, 70, 40, 40, 45, 45},
         kEveryColumn,
         416,
         {42, 62, 62, 72, 42, 42, 47, 47}},
        {"spare width, the pixels left over one each for the first",
         {40, 60, 60, 70, 40, 40, 45, 45},
         kEveryColumn,
         403,
         {41, 61, 61, 70, 40, 40, 45, 45}},
        {"spare width, a column sized by hand keeps its width",
         {40, 60, 60, 70, 40, 40, 45, 45},
         {0, 2, 3, 4, 5, 6, 7},
         414,
         {42, 60, 62, 72, 42, 42, 47, 47}},
        {"an exact fit",
         {40, 60, 60, 70, 40, 40, 45, 45},
         kEveryColumn,
         400,
         {40, 60, 60, 70, 40, 40, 45, 45}},
        {"a long page name gives way alone while it is the widest",
         {40, 60, 2000, 100, 40, 40, 45, 45},
         kEveryColumn,
         600,
         {40, 60, 230, 100, 40, 40, 45, 45}},
        {"name and title give way together once they are equal",
         {40, 60, 900, 500, 40, 40, 45, 45},
         kEveryColumn,
         570,
         {40, 60, 150, 150, 40, 40, 45, 45}},
        {"never below the header: the rest overflows",
         {40, 60, 900, 500, 40, 40, 45, 45},
         kEveryColumn,
         300,
         {40, 60, 60, 70, 40, 40, 45, 45}},
        {"a yielding column sized by hand keeps its width",
         {40, 60, 900, 500, 40, 40, 45, 45},
         {0, 1, 3, 4, 5, 6, 7},
         1400,
         {40, 60, 900, 230, 40, 40, 45, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<int> spread =
            SpreadColumns(c.widths, ColumnSpread{c.widened, kYielding, kHeaders}, c.available);
        EXPECT_EQ(spread, c.expected);
    }
}

TEST(ColumnSpreadTest, ColumnsOutsideTheTableAndColumnsWithoutWidthArePassedOver) {
    const std::vector<int> widths = {0, 50, 50};
    // Indexes -1 and 9 name no column, and column 0 has no width, so the spare 20 pixels go to the
    // other two, 10 each.
    EXPECT_EQ(SpreadColumns(widths, ColumnSpread{{-1, 0, 1, 2, 9}, {2, 9}, {}}, 120),
              (std::vector<int>{0, 60, 60}));
    // With no headers given, column 2 gives up all 40 missing pixels.
    EXPECT_EQ(SpreadColumns(widths, ColumnSpread{{1, 2}, {2, 9}, {}}, 60),
              (std::vector<int>{0, 50, 10}));
}

}  // namespace
