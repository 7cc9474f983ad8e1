// SPDX-License-Identifier: MIT
// The plotting order: the nearest stroke end next, entered there; never more travel than the
// drawing's own order; and the figures of a pen's path.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "vector/PlotOrder.h"

namespace {

// Each polyline becomes one open stroke, in the order given, so stroke indices match the outer
// vector's positions.
CStrokeList Strokes(const std::vector<std::vector<CPoint>>& polylines) {
    CStrokeList strokes;
    for (const std::vector<CPoint>& polyline : polylines) {
        strokes.Begin();
        for (CPoint pt : polyline) {
            strokes.Add(pt);
        }
        strokes.End(false);
    }
    return strokes;
}

// The order is replayed on a pen that starts at ptPen, and the pen's tallies are returned; a
// reversed step hands the same points to DrawReversed, so the pen enters that stroke at its last
// point.
CPlotStats Follow(const CStrokeList& strokes, const std::vector<CPlotStep>& order, CPoint ptPen) {
    CPenPath path(ptPen);
    for (const CPlotStep& step : order) {
        const std::size_t i = step.nStroke;
        if (step.bReversed) {
            path.DrawReversed(strokes.Points(i), strokes.PointCount(i), strokes.IsClosed(i));
        } else {
            path.Draw(strokes.Points(i), strokes.PointCount(i), strokes.IsClosed(i));
        }
    }
    return path.Stats();
}

} // namespace

TEST(PlotOrderTest, GoesToTheNearestEndAndEntersThere) {
    // Drawn far, near, middle: plotted near, middle (entered at its right end), far.
    const CStrokeList strokes =
        Strokes({{{100, 0}, {110, 0}}, {{1, 0}, {5, 0}}, {{40, 0}, {20, 0}}});
    // Traced from (0,0): stroke 1's end (1,0) is nearest, so 1 of travel and 4 of drawing leave
    // the pen at (5,0). Stroke 2's (20,0) is 15 away and stroke 0's (100,0) is 95 away, so stroke
    // 2 is entered reversed and drawn 20 to (40,0). Stroke 0 is then 60 away and 10 long.
    const std::vector<CPlotStep> order = OrderForPlotting(strokes, {0, 0});
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].nStroke, 1u);
    EXPECT_FALSE(order[0].bReversed);
    EXPECT_EQ(order[1].nStroke, 2u);
    EXPECT_TRUE(order[1].bReversed);
    EXPECT_EQ(order[2].nStroke, 0u);
    const CPlotStats stats = Follow(strokes, order, {0, 0});
    EXPECT_DOUBLE_EQ(stats.fTravel, 1 + 15 + 60);
    EXPECT_DOUBLE_EQ(stats.fDrawing, 4 + 20 + 10);
    EXPECT_EQ(stats.nStrokes, 3u);
    // Three moves are expected to count as two lifts, the first being the move off the starting
    // position.
    EXPECT_EQ(stats.nPenLifts, 2u);
}

// Greedy is not always shorter; the order chosen never travels more than the given one.
TEST(PlotOrderTest, NeverTravelsMoreThanTheDrawingOrder) {
    // A fixed seed makes the fifty tries the same on every run.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coordinate(0, 1000);
    for (int nTry = 0; nTry < 50; ++nTry) {
        std::vector<std::vector<CPoint>> polylines;
        // The stroke counts run 1, 8, 15 and so on up to 344, so both tiny and crowded drawings
        // are tried.
        for (int i = 0; i < 1 + nTry * 7; ++i) {
            polylines.push_back({{coordinate(random), coordinate(random)},
                                 {coordinate(random), coordinate(random)}});
        }
        const CStrokeList strokes = Strokes(polylines);
        std::vector<CPlotStep> given;
        for (std::uint32_t i = 0; i < strokes.Count(); ++i) {
            given.push_back({i, false});
        }
        const std::vector<CPlotStep> order = OrderForPlotting(strokes, {0, 0});
        std::vector<bool> seen(strokes.Count());
        for (const CPlotStep& step : order) {
            ASSERT_FALSE(seen[step.nStroke]);
            seen[step.nStroke] = true;
        }
        // With no index seen twice and as many steps as strokes, the order is a permutation of all
        // strokes.
        ASSERT_EQ(order.size(), strokes.Count());
        EXPECT_LE(Follow(strokes, order, {0, 0}).fTravel,
                  Follow(strokes, given, {0, 0}).fTravel + 1e-9);
    }
}

TEST(PlotOrderTest, ThePenPathCountsLiftsOnlyWhereItMoves) {
    CPenPath path({0, 0});
    const CPoint first[] = {{0, 0}, {3, 4}};
    const CPoint joined[] = {{3, 4}, {3, 10}};
    const CPoint apart[] = {{6, 14}, {6, 20}, {0, 20}};
    const CPoint loop[] = {{10, 10}, {13, 10}, {13, 14}};
    path.Draw(first, 2, false);
    path.Draw(joined, 2, false);
    path.Draw(apart, 3, false);
    // Reversing a closed loop still starts it at (10,10), so the move from (0,20) is hypot(10,
    // 10). The loop draws 3 + 4 + 5 = 12 with its closing side.
    path.DrawReversed(loop, 3, true);
    const CPlotStats& stats = path.Stats();
    EXPECT_EQ(stats.nStrokes, 4u);
    // The joined stroke starts where the first ended, so only the moves to apart and to loop count
    // as lifts.
    EXPECT_EQ(stats.nPenLifts, 2u);
    EXPECT_DOUBLE_EQ(stats.fDrawing, 5 + 6 + 6 + 6 + 12);
    EXPECT_DOUBLE_EQ(stats.fTravel, 5 + std::hypot(10.0, 10.0));
}
