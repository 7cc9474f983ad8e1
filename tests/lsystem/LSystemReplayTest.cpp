// SPDX-License-Identifier: MIT
// The runs of leaves the exact walk replays by their steps (written-out expansions with swaps,
// half turns and moves; those with brackets or colour commands read token by token): each
// segment where a lattice turtle of the tests' own puts it, in order, and on a surface cropped
// across the picture exactly the lines of those segments mapped one by one.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "LSystemTestSupport.h"
#include "lsystem/LSystemDrawing.h"
#include "support/CroppedRecording.h"

namespace {

struct CColouredSegment {
    std::int64_t x0, y0, x1, y1;
    int nColour;

    friend bool operator==(const CColouredSegment&, const CColouredSegment&) = default;
};

// The segments of the expansion by a turtle on the plan's lattice: its steps are the plan's,
// the rest is read from the format's description (+ turns counter-clockwise, ! swaps + and -,
// | turns half way, [ ] keep and take back the state, C < > choose the colour).
std::vector<CColouredSegment> TestLatticeTurtle(const CLSystemEntry& entry,
                                                const CLatticeSteps& steps, int nLevel) {
    struct CState {
        std::int64_t x = 0, y = 0;
        int nDirection = 0;
        bool bSwapped = false;
        int nColour = 0;
    };
    const int m = steps.nDirections;
    std::vector<CColouredSegment> segments;
    std::vector<CState> kept;
    CState s;
    const auto turn = [&](int nBy) {
        s.nDirection = ((s.nDirection + (s.bSwapped ? -nBy : nBy)) % m + m) % m;
    };
    for (const CLSystemToken& token : ExpandWhole(entry, nLevel)) {
        switch (token.op) {
        case ELSystemOp::Draw:
        case ELSystemOp::Move: {
            const std::int64_t x = s.x + steps.dx[std::size_t(s.nDirection)];
            const std::int64_t y = s.y + steps.dy[std::size_t(s.nDirection)];
            if (token.op == ELSystemOp::Draw) {
                segments.push_back({s.x, s.y, x, y, s.nColour});
            }
            s.x = x;
            s.y = y;
            break;
        }
        case ELSystemOp::TurnLeft:
            turn(steps.nTurn);
            break;
        case ELSystemOp::TurnRight:
            turn(-steps.nTurn);
            break;
        case ELSystemOp::Reverse:
            s.nDirection = (s.nDirection + m / 2) % m;
            break;
        case ELSystemOp::Swap:
            s.bSwapped = !s.bSwapped;
            break;
        case ELSystemOp::Push:
            kept.push_back(s);
            break;
        case ELSystemOp::Pop:
            if (!kept.empty()) {
                s = kept.back();
                kept.pop_back();
            }
            break;
        case ELSystemOp::ColourSet:
            s.nColour = ((token.nValue % 16) + 16) % 16;
            break;
        case ELSystemOp::ColourAdd:
            s.nColour = (((s.nColour + token.nValue) % 16) + 16) % 16;
            break;
        default:
            break;
        }
    }
    return segments;
}

// Every segment the walk hands on, with its colour.
class CColouredRecorder {
public:
    void Draw(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int nColour) {
        segments.push_back({x0, y0, x1, y1, nColour});
    }
    bool MayShow(std::int64_t, std::int64_t, const CLatticeBox&) const { return true; }
    bool Stopped() const { return false; }

    std::vector<CColouredSegment> segments;
};

struct CReplayCase {
    const char* pszName;
    std::string strGrammar; // a shipped grammar's name, or a grammar's text
    int nLevel;
};

void PrintTo(const CReplayCase& c, std::ostream* pOut) {
    *pOut << c.pszName << " level " << c.nLevel;
}

CLSystemEntry EntryOfCase(const CReplayCase& c) {
    return c.strGrammar.find('{') == std::string::npos ? ShippedEntry(c.strGrammar)
                                                       : EntryOf(c.strGrammar);
}

class LSystemReplayTest : public testing::TestWithParam<CReplayCase> {};

TEST_P(LSystemReplayTest, EverySegmentIsTheLatticeTurtlesInOrder) {
    const CLSystemEntry entry = EntryOfCase(GetParam());
    const CLSystemPlan plan(entry);
    ASSERT_FALSE(plan.IsApproximate());
    CColouredRecorder recorder;
    ASSERT_EQ(WalkLattice(plan, GetParam().nLevel, recorder, false), EWalkEnd::Done);
    const std::vector<CColouredSegment> expected =
        TestLatticeTurtle(entry, plan.Steps(), GetParam().nLevel);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(recorder.segments, expected);
}

// On a surface whose clip box crosses the picture, the lines handed to it are the turtle's
// segments mapped one by one, less those of no length and those that cannot show in the clip
// box, in order and in their pens.
TEST_P(LSystemReplayTest, ACroppedSurfaceGetsTheSegmentsThatShowThere) {
    const CLSystemEntry entry = EntryOfCase(GetParam());
    CLSystemPlan plan(entry);
    const std::vector<CColouredSegment> segments =
        TestLatticeTurtle(entry, plan.Steps(), GetParam().nLevel);
    CLatticeBox box;
    for (const CColouredSegment& s : segments) {
        box.Add(s.x0, s.y0);
        box.Add(s.x1, s.y1);
    }
    const CRect rcDraw{0, 0, 300, 240};
    const CLatticeFit fit(box, rcDraw);
    const CLSystemPen pen{RGB(20, 90, 160), 3};
    CRecordingDC mapped;
    for (const CColouredSegment& s : segments) {
        const CPoint a = fit.Map(s.x0, s.y0), b = fit.Map(s.x1, s.y1);
        if (a != b) {
            mapped.SelectObject(CPen{pen.nWidth, LSystemColour(s.nColour, pen.crCurve)});
            mapped.MoveTo(a.x, a.y);
            mapped.LineTo(b.x, b.y);
        }
    }
    const CRect rcEverywhere{-(1 << 29), -(1 << 29), 1 << 29, 1 << 29};
    for (const CRect& rcClip :
         {rcDraw, CRect{90, 70, 200, 150}, CRect{0, 117, 300, 121}, CRect{250, 0, 300, 60}}) {
        SCOPED_TRACE(testing::Message() << "clip " << rcClip.left << "," << rcClip.top);
        CCroppedRecordingDC cropped(rcClip);
        ASSERT_EQ(DrawLSystem(&cropped, plan, GetParam().nLevel, rcDraw, pen), EWalkEnd::Done);
        EXPECT_EQ(LinesShowingIn(cropped.Recording(), rcEverywhere),
                  LinesShowingIn(mapped.Recording(), rcClip));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LSystemReplayTest,
    testing::Values(
        CReplayCase{"Dragon", "Dragon", 11}, CReplayCase{"Hilbert", "Hilbert", 5},
        CReplayCase{"Gosper", "Gosper", 4}, CReplayCase{"Terdragon", "Terdragon", 7},
        CReplayCase{"Pentagon", "Pentagon", 3},
        // Brackets, rules that write nothing, colour commands: read token by token.
        CReplayCase{"Penrose", "Penrose", 4}, CReplayCase{"Plant", "Plant", 4},
        CReplayCase{"Weed", "Weed", 4},
        // Swaps, half turns and moves within the runs replayed.
        CReplayCase{"Swaps", "Swaps {\n Angle 8\n Axiom A\n A=F!+AG-B|F\n B=-F+!A+FM\n}", 8},
        // Runs replayed in a colour the pen does not have yet.
        CReplayCase{"Tinted", "Tinted {\n Angle 6\n Axiom C5A<3BC0A\n A=F+A-F-B\n B=F!+B|F\n}", 7},
        // Colour commands between the steps of a run.
        CReplayCase{"Colours", "Colours {\n Angle 4\n Axiom A\n A=F+C3F-A<2F-B\n B=FB+C1F\n}", 6}),
    [](const testing::TestParamInfo<CReplayCase>& info) { return info.param.pszName; });

} // namespace
