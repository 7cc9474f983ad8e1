// SPDX-License-Identifier: MIT
// Segments joined into strokes at their shared ends: a path drawn in any order is one stroke,
// a loop is closed, where more than two meet they pair in drawing order, and no two strokes
// are left that could have been one.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "vector/StrokeJoin.h"

namespace {

// The segments between consecutive points, in the order given by nOrder (ranks of drawing).
std::vector<CSegmentUnion::CSpan> Spans(const std::vector<std::pair<CPoint, CPoint>>& segments) {
    std::vector<CSegmentUnion::CSpan> spans;
    for (const auto& [a, b] : segments) {
        spans.push_back({0, a, b, std::uint32_t(spans.size())});
    }
    return spans;
}

std::vector<std::vector<CPoint>> Points(const CStrokeList& strokes) {
    std::vector<std::vector<CPoint>> points;
    for (std::size_t i = 0; i < strokes.Count(); ++i) {
        points.emplace_back(strokes.Points(i), strokes.Points(i) + strokes.PointCount(i));
    }
    return points;
}

} // namespace

TEST(StrokeJoinTest, APathDrawnOutOfOrderIsOneStroke) {
    // Cells first, the lines between them last, as the Hilbert curve draws.
    const CPoint p[6] = {{0, 0}, {0, 2}, {2, 2}, {2, 4}, {5, 4}, {5, 0}};
    const auto spans =
        Spans({{p[3], p[4]}, {p[1], p[0]}, {p[4], p[5]}, {p[2], p[1]}, {p[2], p[3]}});
    const CStrokeList strokes = JoinIntoStrokes(spans.data(), spans.size());
    ASSERT_EQ(strokes.Count(), 1u);
    EXPECT_FALSE(strokes.IsClosed(0));
    std::vector<CPoint> points = Points(strokes)[0];
    if (!(points.front() == p[0])) {
        std::reverse(points.begin(), points.end());
    }
    EXPECT_EQ(points, std::vector<CPoint>(p, p + 6));
}

TEST(StrokeJoinTest, ALoopIsClosed) {
    const auto spans =
        Spans({{{0, 0}, {4, 0}}, {{4, 4}, {4, 0}}, {{0, 4}, {4, 4}}, {{0, 0}, {0, 4}}});
    const CStrokeList strokes = JoinIntoStrokes(spans.data(), spans.size());
    ASSERT_EQ(strokes.Count(), 1u);
    EXPECT_TRUE(strokes.IsClosed(0));
    EXPECT_EQ(strokes.PointCount(0), 4);
    EXPECT_EQ(strokes.First(0), strokes.Last(0));
}

TEST(StrokeJoinTest, WhereFourMeetTheyPairInDrawingOrder) {
    // In to the centre and out, twice: two strokes through the centre, as drawn.
    const CPoint c{5, 5};
    const auto spans = Spans({{{0, 5}, c}, {c, {5, 0}}, {{10, 5}, c}, {c, {5, 10}}});
    const auto points = Points(JoinIntoStrokes(spans.data(), spans.size()));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (std::vector<CPoint>{{0, 5}, c, {5, 0}}));
    EXPECT_EQ(points[1], (std::vector<CPoint>{{10, 5}, c, {5, 10}}));
}

TEST(StrokeJoinTest, AStrokeEndingOnAnotherLineStaysApart) {
    const auto spans = Spans({{{0, 0}, {10, 0}}, {{5, 0}, {5, 8}}});
    EXPECT_EQ(JoinIntoStrokes(spans.data(), spans.size()).Count(), 2u);
}

// Random segments on a small grid: every segment is drawn once by exactly one stroke, and no
// point is the end of two open strokes (they would have been joined there).
TEST(StrokeJoinTest, EverySegmentOnceAndNoStrokeLeftToJoin) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, 6);
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> unique;
    std::vector<std::pair<CPoint, CPoint>> segments;
    const auto key = [](CPoint a, CPoint b) {
        std::pair pa{a.x, a.y}, pb{b.x, b.y};
        return pa < pb ? std::pair(pa, pb) : std::pair(pb, pa);
    };
    while (segments.size() < 60) {
        const CPoint a{coordinate(random), coordinate(random)};
        const CPoint b{coordinate(random), coordinate(random)};
        if (!(a == b) && unique.insert(key(a, b)).second) {
            segments.push_back({a, b});
        }
    }
    const auto spans = Spans(segments);
    const CStrokeList strokes = JoinIntoStrokes(spans.data(), spans.size());
    std::multiset<std::pair<std::pair<int, int>, std::pair<int, int>>> drawn;
    std::map<std::pair<int, int>, int> openEnds;
    for (std::size_t i = 0; i < strokes.Count(); ++i) {
        const CPoint* p = strokes.Points(i);
        const int n = strokes.PointCount(i);
        for (int k = 1; k < n; ++k) {
            drawn.insert(key(p[k - 1], p[k]));
        }
        if (strokes.IsClosed(i)) {
            drawn.insert(key(p[n - 1], p[0]));
        } else {
            ++openEnds[{p[0].x, p[0].y}];
            ++openEnds[{p[n - 1].x, p[n - 1].y}];
        }
    }
    EXPECT_EQ(drawn, (std::multiset(unique.begin(), unique.end())));
    for (const auto& [point, nEnds] : openEnds) {
        EXPECT_EQ(nEnds, 1) << point.first << "," << point.second;
    }
}
