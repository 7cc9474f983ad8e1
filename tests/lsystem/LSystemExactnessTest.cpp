// SPDX-License-Identifier: MIT
// The exact turtle: closed figures close to the last bit at every level, a vertex visited twice
// is the same vertex, every picture is where a turtle in doubles puts it to within a pixel,
// and the space-filling curves are one stroke for a pen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "LSystemTestSupport.h"
#include "lsystem/LSystemDrawing.h"
#include "platform/gdi/RecordingDC.h"
#include "support/CroppedRecording.h"
#include "support/VectorRecord.h"
#include "vector/VectorDC.h"

namespace {

struct CLatticeSegment {
    std::int64_t x0, y0, x1, y1;
};

// Every segment of the exact walk, in lattice units.
class CLatticeRecorder {
public:
    void Draw(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int) {
        segments.push_back({x0, y0, x1, y1});
    }
    bool MayShow(std::int64_t, std::int64_t, const CLatticeBox&) const { return true; }
    bool Stopped() const { return false; }

    std::vector<CLatticeSegment> segments;
};

std::vector<CLatticeSegment> ExactSegments(const CLSystemEntry& entry, int nLevel) {
    const CLSystemPlan plan(entry);
    EXPECT_FALSE(plan.IsApproximate());
    CLatticeRecorder recorder;
    EXPECT_EQ(WalkLattice(plan, nLevel, recorder, false), EWalkEnd::Done);
    return recorder.segments;
}

// A figure closes when its last segment ends where its first began.
void ExpectClosesAtEveryLevel(const CLSystemEntry& entry, int nDeepest) {
    for (int nLevel = 0; nLevel <= nDeepest; ++nLevel) {
        const std::vector<CLatticeSegment> segments = ExactSegments(entry, nLevel);
        ASSERT_FALSE(segments.empty());
        EXPECT_EQ(segments.back().x1, segments.front().x0) << entry.strName << " " << nLevel;
        EXPECT_EQ(segments.back().y1, segments.front().y0) << entry.strName << " " << nLevel;
        // Every segment begins where the one before ended: one walk, no gap.
        for (std::size_t i = 1; i < segments.size(); ++i) {
            ASSERT_EQ(segments[i].x0, segments[i - 1].x1);
            ASSERT_EQ(segments[i].y0, segments[i - 1].y1);
        }
    }
}

TEST(LSystemExactnessTest, TheSnowflakeClosesOnItsStartAtEveryLevel) {
    ExpectClosesAtEveryLevel(ShippedEntry("Snowflake"), 8);
}

TEST(LSystemExactnessTest, FiguresOf45And36DegreesCloseExactly) {
    ExpectClosesAtEveryLevel(ShippedEntry("Octagon"), 6);
    ExpectClosesAtEveryLevel(ShippedEntry("Pentagon"), 6);
    // A pentagram of 144-degree turns on the decagon's lattice, with bumps: the steps of its
    // sides sum to zero only through 1 + z + z^2 + z^3 + z^4 = 0 of the fifth roots of unity.
    ExpectClosesAtEveryLevel(EntryOf("Pentagram {\nAngle 10\nAxiom F++++F++++F++++F++++F\n"
                                     "F=F-F++F-F\n}"),
                             5);
    // Seven and nine sides, where no plain coordinates would do.
    ExpectClosesAtEveryLevel(EntryOf("Heptagon {\nAngle 7\nAxiom F+F+F+F+F+F+F\nF=F+F-F\n}"), 4);
    ExpectClosesAtEveryLevel(EntryOf("Nonagon {\nAngle 18\nAxiom F++F++F++F++F++F++F++F++F\n"
                                     "F=F-F++F-F\n}"),
                             4);
}

// A vertex the curve comes back to is the same lattice point; points apart are apart.
TEST(LSystemExactnessTest, AVertexVisitedTwiceIsTheSameVertex) {
    for (const auto& [pszName, nLevel] :
         {std::pair{"Terdragon", 5}, std::pair{"Dragon", 9}, std::pair{"Penrose", 3}}) {
        const CLSystemEntry entry = ShippedEntry(pszName);
        const std::vector<CLatticeSegment> exact = ExactSegments(entry, nLevel);
        const std::vector<CTestSegment> floating = TestTurtle(entry, nLevel);
        ASSERT_EQ(exact.size(), floating.size()) << pszName;
        int nMeetings = 0;
        for (std::size_t i = 0; i < exact.size(); ++i) {
            for (std::size_t j = i + 1; j < exact.size(); ++j) {
                const double fApart =
                    std::hypot(floating[i].x0 - floating[j].x0, floating[i].y0 - floating[j].y0);
                const bool bSame = exact[i].x0 == exact[j].x0 && exact[i].y0 == exact[j].y0;
                if (fApart < 1e-6) {
                    ++nMeetings;
                    ASSERT_TRUE(bSame) << pszName << " " << i << " " << j;
                } else if (fApart > 1e-3) {
                    ASSERT_FALSE(bSame) << pszName << " " << i << " " << j;
                }
            }
        }
        EXPECT_GT(nMeetings, 0) << pszName << " comes back to no vertex";
    }
}

// The lines a recording holds, in order.
std::vector<CRecordedLine> RecordedLines(const CRecordingDC& dc) {
    return LinesShowingIn(dc.Recording(),
                          CRect{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2});
}

struct CAgreementCase {
    const char* pszName;
    int nLevel;
};

class LSystemAgreementTest : public testing::TestWithParam<CAgreementCase> {};

// Drawn in a square of 600 pixels at a level whose steps are a few pixels long, every segment's
// ends are within a pixel of where the tests' own turtle in doubles, fitted the same way, puts
// them.
TEST_P(LSystemAgreementTest, EachSegmentIsWithinAPixelOfTheTestsTurtle) {
    constexpr int kSize = 600;
    const CLSystemEntry entry = ShippedEntry(GetParam().pszName);
    const int nLevel = GetParam().nLevel;
    const std::vector<CTestSegment> expected = TestTurtle(entry, nLevel);
    const CTestFit fit(expected, kSize);
    CRecordingDC dc;
    CLSystemPlan plan(entry);
    ASSERT_EQ(DrawLSystem(&dc, plan, nLevel, CRect{0, 0, kSize, kSize}, CLSystemPen{}),
              EWalkEnd::Done);
    const std::vector<CRecordedLine> lines = RecordedLines(dc);
    ASSERT_EQ(lines.size(), expected.size()) << GetParam().pszName;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const CTestSegment& s = expected[i];
        ASSERT_GE(std::hypot(fit.X(s.x1) - fit.X(s.x0), fit.Y(s.y1) - fit.Y(s.y0)), 2.0)
            << "choose a level whose steps are longer";
        EXPECT_NEAR(lines[i].from.x, fit.X(s.x0), 1.0) << GetParam().pszName << " " << i;
        EXPECT_NEAR(lines[i].from.y, fit.Y(s.y0), 1.0) << GetParam().pszName << " " << i;
        EXPECT_NEAR(lines[i].to.x, fit.X(s.x1), 1.0) << GetParam().pszName << " " << i;
        EXPECT_NEAR(lines[i].to.y, fit.Y(s.y1), 1.0) << GetParam().pszName << " " << i;
        EXPECT_EQ(lines[i].cr, LSystemColour(s.nColour, 0)) << GetParam().pszName << " " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, LSystemAgreementTest,
    testing::Values(
        CAgreementCase{"Snowflake", 3}, CAgreementCase{"KochCurve", 3},
        CAgreementCase{"QuadraticKochIsland", 2}, CAgreementCase{"MinkowskiSausage", 2},
        CAgreementCase{"QuadraticKochCurve", 3}, CAgreementCase{"Hilbert", 5},
        CAgreementCase{"Moore", 4}, CAgreementCase{"Peano", 3}, CAgreementCase{"Dragon", 10},
        CAgreementCase{"Terdragon", 5}, CAgreementCase{"Levy", 9}, CAgreementCase{"Gosper", 3},
        CAgreementCase{"SierpinskiArrowhead", 5}, CAgreementCase{"SierpinskiTriangle", 4},
        CAgreementCase{"SierpinskiSquare", 3}, CAgreementCase{"Crystal", 3},
        CAgreementCase{"Board", 3}, CAgreementCase{"Octagon", 2}, CAgreementCase{"Pentagon", 2},
        CAgreementCase{"Penrose", 3}, CAgreementCase{"Plant", 4}, CAgreementCase{"Bush", 3},
        CAgreementCase{"Weed", 4}, CAgreementCase{"FreeTree", 4}));

// Each walks its curve in one piece: every segment begins where the one before it ended.
TEST(LSystemExactnessTest, TheSpaceFillingCurvesAreOneWalk) {
    for (const auto& [pszName, nLevel] :
         {std::pair{"Hilbert", 6}, std::pair{"Dragon", 12}, std::pair{"Peano", 4},
          std::pair{"Gosper", 4}, std::pair{"Moore", 5}}) {
        const std::vector<CLatticeSegment> segments = ExactSegments(ShippedEntry(pszName), nLevel);
        for (std::size_t i = 1; i < segments.size(); ++i) {
            ASSERT_EQ(segments[i].x0, segments[i - 1].x1) << pszName << " " << i;
            ASSERT_EQ(segments[i].y0, segments[i - 1].y1) << pszName << " " << i;
        }
    }
}

// The plot report of the vector surface: the curve is one stroke, drawn without lifting the
// pen. (The dragon comes back to its vertices, where the vector surface's union of the pieces
// on a line runs straight through: it is one walk, but not one stroke there.)
TEST(LSystemExactnessTest, TheSpaceFillingCurvesAreOneStrokeForAPen) {
    for (const auto& [pszName, nLevel] : {std::pair{"Hilbert", 5}, std::pair{"Peano", 3},
                                          std::pair{"Gosper", 3}, std::pair{"Moore", 4}}) {
        constexpr int kSize = 600;
        CLSystemPlan plan(ShippedEntry(pszName));
        CVectorRecord record;
        CVectorDC dc(record, CRect{0, 0, kSize, kSize}, CPoint{}, true, 1);
        ASSERT_EQ(DrawLSystem(&dc, plan, nLevel, CRect{0, 0, kSize, kSize}, CLSystemPen{}),
                  EWalkEnd::Done);
        dc.Finish();
        EXPECT_EQ(dc.PlotOrderStats().nStrokes, 1u) << pszName;
        EXPECT_EQ(dc.PlotOrderStats().nPenLifts, 0u) << pszName;
        EXPECT_EQ(record.AllStrokes().size(), 1u) << pszName;
    }
}

} // namespace
