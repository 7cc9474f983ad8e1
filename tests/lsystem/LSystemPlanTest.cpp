// SPDX-License-Identifier: MIT
#include "lsystem/LSystemPlan.h"

#include <gtest/gtest.h>

#include "LSystemTestSupport.h"
#include "lsystem/LSystemWalk.h"

namespace {

// Multiplies nBase into 1 nExponent times, so an exponent of 0 gives 1. Power(1000, 12) = 10^36
// must fit in CLSystemCount without saturating.
CLSystemCount Power(CLSystemCount nBase, int nExponent) {
    CLSystemCount n = 1;
    for (int i = 0; i < nExponent; ++i) {
        n *= nBase;
    }
    return n;
}

// These are closed forms for the three grammars: 3·4^n, 4^n − 1 and 2^n. At level 0 they give 3, 0
// and 1. At level 30 the snowflake's 3·2^60 still fits in 64 bits.
TEST(LSystemPlanTest, CountsEveryLevelExactly) {
    const CLSystemPlan snowflake(ShippedEntry("Snowflake"));
    const CLSystemPlan hilbert(ShippedEntry("Hilbert"));
    const CLSystemPlan dragon(ShippedEntry("Dragon"));
    for (int nLevel = 0; nLevel <= 30; ++nLevel) {
        EXPECT_EQ(snowflake.Counts(nLevel).nSegments, 3 * Power(4, nLevel)) << nLevel;
        EXPECT_EQ(hilbert.Counts(nLevel).nSegments, Power(4, nLevel) - 1) << nLevel;
        EXPECT_EQ(dragon.Counts(nLevel).nSegments, Power(2, nLevel)) << nLevel;
    }
}

// Counts the tokens of the expansion written out at levels 0 to 4 as a cross-check. A draw counts
// both as a segment and as a move, and a plain move counts only as a move.
TEST(LSystemPlanTest, CountsAgreeWithTheExpansionWrittenOut) {
    for (const CShippedGrammar& grammar : ShippedGrammars()) {
        const CLSystemEntry entry = EntryOf(grammar.pszText);
        const CLSystemPlan plan(entry);
        for (int nLevel = 0; nLevel <= 4; ++nLevel) {
            CLSystemCount nSegments = 0, nMoves = 0;
            for (const CLSystemToken& token : ExpandWhole(entry, nLevel)) {
                nSegments += token.op == ELSystemOp::Draw ? 1 : 0;
                nMoves += token.op == ELSystemOp::Draw || token.op == ELSystemOp::Move ? 1 : 0;
            }
            EXPECT_EQ(plan.Counts(nLevel).nSegments, nSegments) << grammar.pszName << nLevel;
            EXPECT_EQ(plan.Counts(nLevel).nMoves, nMoves) << grammar.pszName << nLevel;
        }
    }
}

// The walk reads every symbol the count says it reads.
TEST(LSystemPlanTest, TheSymbolCountIsTheWalksWork) {
    // A sink for WalkFloat that only counts draws and never asks the walk to stop.
    struct CCounter {
        void Draw(double, double, double, double, int) { ++nDrawn; }
        bool Stopped() const { return false; }
        CLSystemCount nDrawn = 0;
    };
    for (const char* pszName : {"Plant", "Penrose", "FreeTree", "Weed"}) {
        const CLSystemPlan plan(ShippedEntry(pszName));
        for (int nLevel = 0; nLevel <= 5; ++nLevel) {
            CCounter counter;
            // The walk reads no more than the count: a limit at the count never cuts it.
            CWalkControl control;
            control.nMaxSymbols = plan.Counts(nLevel).nSymbols;
            EXPECT_EQ(WalkFloat(plan, nLevel, counter, control), EWalkEnd::Done) << pszName;
            // The count of drawn segments must agree with the plan's, so the symbol limit cut
            // nothing short.
            EXPECT_EQ(counter.nDrawn, plan.Counts(nLevel).nSegments) << pszName;
        }
    }
}

TEST(LSystemPlanTest, CountsHoldAtTheirLargestValueBeyond128Bits) {
    // Each level multiplies the count by 1000: level 13 is 10^39, beyond 2^128.
    const CLSystemEntry entry =
        EntryOf("Thousand {\nAngle 4\nAxiom F\nF=" + std::string(1000, 'F') + "\n}");
    const CLSystemPlan plan(entry);
    EXPECT_EQ(plan.Counts(12).nSegments, Power(1000, 12));
    // From level 13 on the count holds at kSaturatedCount instead of wrapping, up to
    // kMaxLSystemLevel.
    EXPECT_EQ(plan.Counts(13).nSegments, kSaturatedCount);
    EXPECT_EQ(plan.Counts(kMaxLSystemLevel).nSegments, kSaturatedCount);
    EXPECT_EQ(FormatLSystemCount(plan.Counts(2).nSegments), "1,000,000");
    // kSaturatedCount is formatted as a bound that starts at 2^128 = 340,282,…
    EXPECT_EQ(FormatLSystemCount(kSaturatedCount).substr(0, 14), "more than 340,");
    EXPECT_EQ(FormatLSystemCount(0), "0");
}

TEST(LSystemPlanTest, TheDeepestLevelStaysWithinTheSymbolLimit) {
    const CLSystemPlan dragon(ShippedEntry("Dragon"));
    // The deepest level is the largest one, up to the level asked for, whose symbol count fits
    // kMaxLSystemSymbols. The next level must go over the limit. A cap of 5 is reached before the
    // limit, so it gives 5.
    const int nDeepest = dragon.DeepestLevelWithin(kMaxLSystemLevel);
    EXPECT_LE(dragon.Counts(nDeepest).nSymbols, kMaxLSystemSymbols);
    EXPECT_GT(dragon.Counts(nDeepest + 1).nSymbols, kMaxLSystemSymbols);
    EXPECT_EQ(dragon.DeepestLevelWithin(5), 5);
    // A grammar that does not grow goes as deep as any level.
    const CLSystemPlan still(EntryOf("Still {\nAngle 4\nAxiom F+F\nF=F\n}"));
    // F=F keeps every level the same size as the axiom, so the symbol limit never binds.
    EXPECT_EQ(still.DeepestLevelWithin(kMaxLSystemLevel), kMaxLSystemLevel);
}

TEST(LSystemPlanTest, FreeAnglesAndScalingAreApproximate) {
    EXPECT_TRUE(CLSystemPlan(ShippedEntry("FreeTree")).IsApproximate());
    EXPECT_FALSE(CLSystemPlan(ShippedEntry("Penrose")).IsApproximate());
}

// The tables' box of a level is the box of every drawn point of the walk through it.
TEST(LSystemPlanTest, ThePreparedBoxIsTheWalksBox) {
    // A lattice sink that grows one box by both ends of every drawn segment. MayShow accepts
    // everything, so no part of the walk is skipped.
    struct CBoxer {
        void Draw(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int) {
            box.Add(x0, y0);
            box.Add(x1, y1);
        }
        bool MayShow(std::int64_t, std::int64_t, const CLatticeBox&) const { return true; }
        bool Stopped() const { return false; }
        CLatticeBox box;
    };
    for (const CShippedGrammar& grammar : ShippedGrammars()) {
        CLSystemPlan plan(EntryOf(grammar.pszText));
        // Approximate plans are skipped, since these tests use WalkLattice only on plans that are
        // not approximate.
        if (plan.IsApproximate()) {
            continue;
        }
        for (int nLevel = 0; nLevel <= 4; ++nLevel) {
            // The level must be prepared before its box can be read and compared with the walk's.
            ASSERT_TRUE(plan.PrepareLevel(nLevel)) << grammar.pszName;
            CBoxer boxer;
            ASSERT_EQ(WalkLattice(plan, nLevel, boxer, false), EWalkEnd::Done);
            EXPECT_EQ(plan.PreparedBox(nLevel), boxer.box) << grammar.pszName << " " << nLevel;
        }
    }
}

} // namespace
