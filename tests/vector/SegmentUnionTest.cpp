// SPDX-License-Identifier: MIT
// The union of line pieces: what lies on one line in one style and overlaps or touches is
// one segment, exactly; anything else stays apart; the first drawn comes first.
#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "vector/SegmentUnion.h"

namespace {

struct CPiece {
    CPoint a, b;
    std::uint32_t nStyle = 0;
};

std::string Text(const CSegmentUnion::CSpan& span) {
    return std::to_string(span.nStyle) + ":" + std::to_string(span.a.x) + "," +
           std::to_string(span.a.y) + "-" + std::to_string(span.b.x) + "," +
           std::to_string(span.b.y);
}

std::vector<std::string> UnionOf(const std::vector<CPiece>& pieces) {
    CSegmentUnion segments;
    for (const CPiece& piece : pieces) {
        segments.Add(piece.nStyle, piece.a, piece.b);
    }
    std::vector<std::string> texts;
    for (const CSegmentUnion::CSpan& span : segments.Take()) {
        texts.push_back(Text(span));
    }
    return texts;
}

struct CUnionCase {
    const char* pszName;
    std::vector<CPiece> pieces;
    std::vector<std::string> expected;
};

class SegmentUnionCase : public ::testing::TestWithParam<CUnionCase> {};

} // namespace

TEST_P(SegmentUnionCase, GivesTheFewestSegments) {
    EXPECT_EQ(UnionOf(GetParam().pieces), GetParam().expected) << GetParam().pszName;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentUnionCase,
    ::testing::Values(
        CUnionCase{"a repeat leaves one", {{{0, 0}, {10, 0}}, {{0, 0}, {10, 0}}}, {"0:0,0-10,0"}},
        CUnionCase{"a piece drawn back leaves one",
                   {{{0, 0}, {10, 0}}, {{10, 0}, {0, 0}}},
                   {"0:0,0-10,0"}},
        CUnionCase{
            "a line drawn in steps", {{{0, 0}, {5, 5}}, {{5, 5}, {10, 10}}}, {"0:0,0-10,10"}},
        CUnionCase{
            "a piece inside a longer one", {{{0, 0}, {10, 0}}, {{3, 0}, {7, 0}}}, {"0:0,0-10,0"}},
        CUnionCase{"overlapping pieces", {{{6, 0}, {0, 0}}, {{4, 0}, {10, 0}}}, {"0:0,0-10,0"}},
        CUnionCase{"pieces apart on one line",
                   {{{0, 0}, {3, 0}}, {{5, 0}, {9, 0}}},
                   {"0:0,0-3,0", "0:5,0-9,0"}},
        CUnionCase{
            "parallel lines", {{{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}}, {"0:0,0-10,0", "0:0,1-10,1"}},
        CUnionCase{"a turn at a shared point",
                   {{{0, 0}, {10, 0}}, {{10, 0}, {20, 5}}},
                   {"0:0,0-10,0", "0:10,0-20,5"}},
        CUnionCase{"a piece of no length", {{{3, 3}, {3, 3}}}, {}},
        CUnionCase{"a direction with a common factor",
                   {{{0, 0}, {2, 4}}, {{3, 6}, {2, 4}}},
                   {"0:0,0-3,6"}},
        CUnionCase{"upright pieces", {{{5, 10}, {5, 0}}, {{5, 10}, {5, 20}}}, {"0:5,0-5,20"}},
        CUnionCase{"rising to the right", {{{0, 9}, {3, 6}}, {{6, 3}, {3, 6}}}, {"0:0,9-6,3"}},
        CUnionCase{"styles kept apart",
                   {{{0, 0}, {10, 0}, 1}, {{0, 0}, {10, 0}, 0}},
                   {"1:0,0-10,0", "0:0,0-10,0"}},
        CUnionCase{"the first drawn first",
                   {{{0, 5}, {1, 5}}, {{0, 0}, {4, 0}}, {{1, 5}, {2, 5}}},
                   {"0:0,5-2,5", "0:0,0-4,0"}},
        CUnionCase{"far coordinates",
                   {{{-(1 << 27), 7}, {1 << 27, 7}}, {{0, 7}, {(1 << 28), 7}}},
                   {"0:-134217728,7-268435456,7"}}));

// Random pieces on a small grid: the union covers exactly the lattice points the pieces cover
// on each line, its segments of one line neither overlap nor touch, and each lies on a line
// of a piece.
TEST(SegmentUnionTest, CoversWhatThePiecesCoverAndNoMore) {
    std::mt19937 random(27);
    std::uniform_int_distribution<int> coordinate(0, 24);
    CSegmentUnion segments;
    // A line: the primitive direction and the offset; a point on it: its x, or y if upright.
    using CLineKey = std::tuple<int, int, long long>;
    const auto lineOf = [](CPoint a, CPoint b) {
        int dx = b.x - a.x, dy = b.y - a.y;
        const int g = std::gcd(std::abs(dx), std::abs(dy));
        dx /= g;
        dy /= g;
        if (dx < 0 || (dx == 0 && dy < 0)) {
            dx = -dx, dy = -dy;
        }
        return CLineKey{dx, dy, (long long)dy * a.x - (long long)dx * a.y};
    };
    std::map<CLineKey, std::set<int>> covered;
    const auto cover = [&covered, &lineOf](CPoint a, CPoint b) {
        const CLineKey key = lineOf(a, b);
        const int g = std::gcd(std::abs(b.x - a.x), std::abs(b.y - a.y));
        const int sx = (b.x - a.x) / g, sy = (b.y - a.y) / g;
        for (int i = 0; i <= g; ++i) {
            covered[key].insert(std::get<0>(key) != 0 ? a.x + i * sx : a.y + i * sy);
        }
    };
    for (int n = 0; n < 5000; ++n) {
        const CPoint a{coordinate(random), coordinate(random)};
        const CPoint b{a.x + coordinate(random) / 4 - 3, a.y + coordinate(random) / 4 - 3};
        segments.Add(0, a, b);
        if (!(a == b)) {
            cover(a, b);
        }
    }
    std::map<CLineKey, std::set<int>> expected = covered;
    covered.clear();
    const std::vector<CSegmentUnion::CSpan> spans = segments.Take();
    std::map<CLineKey, std::vector<std::pair<int, int>>> byLine;
    for (const CSegmentUnion::CSpan& span : spans) {
        cover(span.a, span.b);
        const CLineKey key = lineOf(span.a, span.b);
        byLine[key].push_back(std::get<0>(key) != 0 ? std::pair(span.a.x, span.b.x)
                                                    : std::pair(span.a.y, span.b.y));
    }
    EXPECT_EQ(covered, expected);
    for (auto& [key, ranges] : byLine) {
        std::sort(ranges.begin(), ranges.end());
        for (std::size_t i = 1; i < ranges.size(); ++i) {
            EXPECT_LT(ranges[i - 1].second, ranges[i].first) << "segments of one line touch";
        }
    }
}

// A deep curve draws its few lines again and again: more pieces than are gathered before a
// merge leave the same few segments.
TEST(SegmentUnionTest, ManyRepeatsLeaveTheFewSegments) {
    CSegmentUnion segments;
    for (int n = 0; n < 1500000; ++n) {
        const int i = n % 16;
        segments.Add(0, {i, 0}, {i, 100});
        segments.Add(0, {0, i + n % 7}, {50, i + n % 7});
    }
    EXPECT_EQ(segments.Take().size(), 16u + 22u);
    EXPECT_TRUE(segments.IsEmpty());
}
