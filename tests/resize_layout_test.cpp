/*
 * Pins down how CResizeLayout shares a change of size among controls. A rule gives the shares of
 * dx that go to left and width, and of dy that go to top and height, out of a total of 100 unless
 * another is set. Add hands out indices, and Apply matches rectangles to rules by that index and
 * returns the new rectangles. The layout carries fractions of a pixel and extents below zero from
 * one Apply to the next, so several tests run a series of changes in which each result is the next
 * input.
 */
#include "dialog/resize_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// GoogleTest finds PrintTo by argument-dependent lookup, which would not look into the unnamed
// namespace below.
void PrintTo(const ControlRect& rect, std::ostream* out) {
    *out << "(" << rect.x << ", " << rect.y << ") " << rect.width << " x " << rect.height;
}

namespace {

/// One control's rule, its rectangle before and its rectangle expected after a change.
struct Moved {
    std::string name;
    ResizeRule rule;
    ControlRect before;
    ControlRect after;
};

/// Registers every control of `moved` in one layout, applies dx, dy once and checks each.
void ExpectOneLayout(const std::vector<Moved>& moved, int dx, int dy) {
    CResizeLayout layout;
    std::vector<ControlRect> present;
    for (const Moved& m : moved) {
        // The index must equal the rectangle's place in present, as Apply pairs the two by
        // position. A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_EQ(layout.Add(m.rule), static_cast<int>(present.size())) << m.name;
        present.push_back(m.before);
    }
    const std::vector<ControlRect> result = layout.Apply(present, dx, dy);
    ASSERT_EQ(result.size(), moved.size());
    for (size_t i = 0; i < moved.size(); ++i) {
        EXPECT_EQ(result[i], moved[i].after) << moved[i].name;
    }
}

/// Applies each change in turn to a single control and returns its rectangle after each.
std::vector<ControlRect> Steps(ResizeRule rule, ControlRect start,
                               const std::vector<std::pair<int, int>>& changes, int total = 100) {
    CResizeLayout layout(total);
    // EXPECT and not ASSERT, because GoogleTest's fatal checks can stand only in functions that
    // return void.
    EXPECT_EQ(layout.Add(rule), 0);
    std::vector<ControlRect> seen;
    std::vector<ControlRect> present = {start};
    for (const auto& [dx, dy] : changes) {
        // The rectangle fed back holds whole pixels and no negative extent, so whatever was cut
        // off must be remembered by the layout itself.
        present = layout.Apply(present, dx, dy);
        seen.push_back(present.at(0));
    }
    return seen;
}

TEST(ResizeLayout, TheMainDialogsRulesFollowAGrowthOf100By50) {
    const ResizeRule grid{0, 0, 100, 100};
    const ResizeRule bottomLeft{0, 100, 0, 0};
    const ResizeRule bottomRight{100, 100, 0, 0};
    ExpectOneLayout(
        {
            {"grid", grid, {10, 76, 763, 325}, {10, 76, 863, 375}},
            {"Quit", bottomLeft, {10, 417, 75, 26}, {10, 467, 75, 26}},
            {"Help", bottomLeft, {85, 417, 75, 26}, {85, 467, 75, 26}},
            {"Explore Project", bottomRight, {420, 417, 87, 26}, {520, 467, 87, 26}},
            {"Launch .hhp", bottomRight, {507, 417, 87, 26}, {607, 467, 87, 26}},
            {"HTML Edit", bottomRight, {594, 417, 87, 26}, {694, 467, 87, 26}},
            {"Add To Contents", bottomRight, {682, 417, 87, 26}, {782, 467, 87, 26}},
        },
        100, 50);
}

TEST(ResizeLayout, EachQuantityTakesItsOwnShareOfItsOwnChange) {
    // With dx 100 and dy -50, "half and half" moves x from 5 to 55 and y from 5 to -20, and widens
    // 20 to 70. The height would be 20 - 25 = -5 and stops at 0: positions may go negative,
    // extents may not.
    ExpectOneLayout(
        {
            {"left only", {40, 0, 0, 0}, {0, 0, 10, 10}, {40, 0, 10, 10}},
            {"top only", {0, 40, 0, 0}, {0, 0, 10, 10}, {0, -20, 10, 10}},
            {"width only", {0, 0, 40, 0}, {0, 0, 10, 10}, {0, 0, 50, 10}},
            {"height only", {0, 0, 0, 40}, {0, 0, 10, 10}, {0, 0, 10, 0}},
            {"half and half", {50, 50, 50, 50}, {5, 5, 20, 20}, {55, -20, 70, 0}},
            {"nothing", {0, 0, 0, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}},
        },
        100, -50);
}

TEST(ResizeLayout, NoChangeMovesNothing) {
    ExpectOneLayout({{"grid", {0, 0, 100, 100}, {7, 47, 509, 200}, {7, 47, 509, 200}},
                     {"half", {50, 50, 50, 50}, {1, 1, 1, 1}, {1, 1, 1, 1}}},
                    0, 0);
}

TEST(ResizeLayout, RepeatedSmallChangesAddUpWithoutDrift) {
    // Changes of one direction from a fresh rule: after each, every quantity is where one
    // change of the whole sum would have put it.
    struct Case {
        int percentage;
        int step;
        int count;
        int total;
    };
    // One direction per case, because after a turn the carried fraction can leave a control a
    // pixel away from where a single change would put it. In the half-pixel case of the shrinking
    // test, -11 and then +4 at 50% turn 100 into 96, while a single -7 would give 97.
    const std::vector<Case> cases = {
        {50, 3, 3, 100},   {50, -3, 3, 100},  {33, 1, 10, 100},   {33, -1, 10, 100},
        {1, 7, 30, 100},   {99, 1, 150, 100}, {1, 1, 10, 3},      {2, -1, 10, 3},
        {37, 13, 20, 100}, {25, 2, 9, 100},   {70, -11, 12, 100}, {100, 5, 4, 100},
    };
    for (const Case& c : cases) {
        const std::vector<std::pair<int, int>> changes(c.count, {c.step, c.step});
        const ControlRect start{10, 20, 1000, 2000};
        // Position and extent run in separate layouts, since a rule giving 99 to both left and
        // width would exceed the total and be refused.
        const std::vector<ControlRect> seen =
            Steps({c.percentage, c.percentage, 0, 0}, start, changes, c.total);
        const std::vector<ControlRect> grown =
            Steps({0, 0, c.percentage, c.percentage}, start, changes, c.total);
        for (int k = 0; k < c.count; ++k) {
            // Integer division drops the fraction toward zero for either sign. At 37% of 13 px the
            // sums are 481 and 962, so 4 and then 9 pixels; rounding each step by itself would
            // reach only 8.
            const int moved = c.percentage * c.step * (k + 1) / c.total;
            const std::string label = std::to_string(c.percentage) + "% of " +
                                      std::to_string(c.step) + " px, step " + std::to_string(k);
            EXPECT_EQ(seen[k], (ControlRect{10 + moved, 20 + moved, 1000, 2000})) << label;
            EXPECT_EQ(grown[k], (ControlRect{10, 20, 1000 + moved, 2000 + moved})) << label;
        }
    }
}

TEST(ResizeLayout, ComingBackToTheStartingSizeRestoresTheRectangle) {
    // In each journey the dx sum to zero, and so do the dy. The deepest shrink, 300, leaves the
    // 500 by 600 start above zero, so only the carried fractions are tested here.
    const std::vector<std::vector<std::pair<int, int>>> journeys = {
        {{7, 7}, {-3, -3}, {5, 5}, {-9, -9}},          {{-1, 2}, {-1, 2}, {-1, 2}, {3, -6}},
        {{1, -1}, {1, -1}, {-1, 1}, {1, -1}, {-2, 2}}, {{-300, -300}, {299, 299}, {1, 1}},
        {{13, 0}, {0, 13}, {-13, 0}, {0, -13}},
    };
    const std::vector<int> percentages = {1, 25, 33, 50, 67, 99, 100};
    const ControlRect start{30, 40, 500, 600};
    for (int p : percentages) {
        const ResizeRule rule{p, p, 100 - p, 100 - p};
        for (const auto& journey : journeys) {
            EXPECT_EQ(Steps(rule, start, journey).back(), start)
                << p << "% over a journey of " << journey.size() << " changes";
        }
    }
}

TEST(ResizeLayout, ShrinkingPastZeroAndGrowingBackRestoresTheExtent) {
    struct Case {
        std::string name;
        ResizeRule rule;
        ControlRect start;
        std::vector<std::pair<int, int>> changes;
        std::vector<ControlRect> expected;
    };
    // In the second case the width goes 30 - 50 = -20 and shows as 0. The next changes bring it to
    // -10, 0, 10 and 30, so growth shows only once the shortfall is paid back. In the half-pixel
    // case, x owes 5.5 and moves 5, to 95; the half left over makes the next +2 count as 1.5,
    // giving 96.
    const std::vector<Case> cases = {
        {"whole change, back in one step",
         {0, 0, 100, 100},
         {5, 5, 30, 20},
         {{-50, -50}, {50, 50}},
         {{5, 5, 0, 0}, {5, 5, 30, 20}}},
        {"whole change, the shortfall is paid back first",
         {0, 0, 100, 100},
         {5, 5, 30, 20},
         {{-50, -50}, {10, 10}, {10, 10}, {10, 10}, {20, 20}},
         {{5, 5, 0, 0}, {5, 5, 0, 0}, {5, 5, 0, 0}, {5, 5, 10, 0}, {5, 5, 30, 20}}},
        {"deeper on the way back",
         {0, 0, 100, 100},
         {0, 0, 30, 20},
         {{-40, -40}, {-25, -25}, {15, 15}, {50, 50}},
         {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 30, 20}}},
        {"half the change, with a left-over half pixel",
         {50, 50, 50, 50},
         {100, 100, 3, 2},
         {{-11, -11}, {4, 4}, {3, 3}, {4, 4}},
         {{95, 95, 0, 0}, {96, 96, 0, 0}, {98, 98, 1, 0}, {100, 100, 3, 2}}},
        {"only the width under zero",
         {0, 0, 100, 100},
         {0, 0, 10, 200},
         {{-30, -30}, {30, 30}},
         {{0, 0, 0, 170}, {0, 0, 10, 200}}},
    };
    for (const Case& c : cases) {
        const std::vector<ControlRect> seen = Steps(c.rule, c.start, c.changes);
        ASSERT_EQ(seen.size(), c.expected.size()) << c.name;
        for (size_t k = 0; k < seen.size(); ++k) {
            EXPECT_EQ(seen[k], c.expected[k]) << c.name << ", step " << k;
        }
    }
}

TEST(ResizeLayout, RulesOutsideTheLimitsRegisterNothing) {
    struct Case {
        ResizeRule rule;
        int total;
        bool valid;
    };
    // Each share must lie between 0 and the total, and left plus width, like top plus height, may
    // reach the total but not pass it: 1 + 2 of 3 is accepted, 2 + 2 of 3 is not.
    const std::vector<Case> cases = {
        {{0, 0, 0, 0}, 100, true},     {{100, 100, 0, 0}, 100, true}, {{0, 0, 100, 100}, 100, true},
        {{50, 50, 50, 50}, 100, true}, {{-1, 0, 0, 0}, 100, false},   {{0, -1, 0, 0}, 100, false},
        {{0, 0, -1, 0}, 100, false},   {{0, 0, 0, -1}, 100, false},   {{101, 0, 0, 0}, 100, false},
        {{0, 101, 0, 0}, 100, false},  {{0, 0, 101, 0}, 100, false},  {{0, 0, 0, 101}, 100, false},
        {{51, 0, 50, 0}, 100, false},  {{0, 51, 0, 50}, 100, false},  {{100, 0, 1, 0}, 100, false},
        {{0, 1, 0, 100}, 100, false},  {{1, 1, 2, 2}, 3, true},       {{2, 0, 2, 0}, 3, false},
        {{4, 0, 0, 0}, 3, false},      {{0, 0, 0, 0}, -1, false},
    };
    for (const Case& c : cases) {
        CResizeLayout layout(c.total);
        const std::string label = std::to_string(c.rule.left) + "," + std::to_string(c.rule.top) +
                                  "," + std::to_string(c.rule.width) + "," +
                                  std::to_string(c.rule.height) + " of " + std::to_string(c.total);
        EXPECT_EQ(layout.Add(c.rule), c.valid ? 0 : -1) << label;
    }
}

TEST(ResizeLayout, ARefusedRuleLeavesTheOthersInStep) {
    CResizeLayout layout;
    EXPECT_EQ(layout.Add({0, 0, 100, 100}), 0);
    EXPECT_EQ(layout.Add({60, 0, 50, 0}), -1);
    EXPECT_EQ(layout.Add({100, 100, 0, 0}), 1);
    // The refused rule took no index, so the second rectangle follows the rule added last. The
    // third has no rule and comes back unchanged.
    const std::vector<ControlRect> result =
        layout.Apply({{0, 0, 10, 10}, {20, 20, 5, 5}, {40, 40, 5, 5}}, 10, 20);
    EXPECT_EQ(result, (std::vector<ControlRect>{{0, 0, 20, 30}, {30, 40, 5, 5}, {40, 40, 5, 5}}));
}

TEST(ResizeLayout, ControlsWithoutARectangleKeepTheirRemainders) {
    CResizeLayout layout;
    layout.Add({0, 0, 50, 0});
    layout.Add({0, 0, 50, 0});
    // The second control is left out of the first layout, so its half pixel is not spent yet.
    EXPECT_EQ(layout.Apply({{0, 0, 10, 10}}, 1, 0), (std::vector<ControlRect>{{0, 0, 10, 10}}));
    // The first control's two halves now make a pixel, 10 to 11. The second has had one half so
    // far and stays at 10, so fractions are kept for each control separately.
    EXPECT_EQ(layout.Apply({{0, 0, 10, 10}, {0, 0, 10, 10}}, 1, 0),
              (std::vector<ControlRect>{{0, 0, 11, 10}, {0, 0, 10, 10}}));
}

}  // namespace
