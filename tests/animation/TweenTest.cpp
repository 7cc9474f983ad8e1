// SPDX-License-Identifier: MIT
// Records between two: growth a level at a time, numbers and colours rounded, the fold code
// switched whole.
#include <gtest/gtest.h>

#include <map>

#include "animation/Tween.h"

// Growth up (1 to 6), down (6 to 1) and standing still (3 to 3) are each sampled at 600 equal
// steps of t in [0, 1). Every level between the ends, both ends included, must show up exactly 600
// / levels times: from 1 to 6 each of the six levels shows 100 times, and 3 to 3 shows level 3 all
// 600 times. At t = 1 the result is the end level.
TEST(TweenTest, GrowthShowsEveryLevelForAnEqualShare) {
    for (const auto& [nFrom, nTo] : {std::pair(1, 6), std::pair(6, 1), std::pair(3, 3)}) {
        std::map<int, int> shown;
        for (int i = 0; i < 600; ++i) {
            ++shown[TweenLevel(nFrom, nTo, i / 600.0)];
        }
        EXPECT_EQ(TweenLevel(nFrom, nTo, 1), nTo);
        const int nLevels = std::abs(nTo - nFrom) + 1;
        EXPECT_EQ(int(shown.size()), nLevels);
        for (const auto& [nLevel, nCount] : shown) {
            EXPECT_EQ(nCount, 600 / nLevels) << nFrom << " to " << nTo << ", level " << nLevel;
        }
    }
}

// A quarter of the way from 0 to 10 gives 3, and from 10 to 0 it gives 7, so both directions round
// the 2.5 step away from the start. INT_MIN to INT_MAX at t = 1 must give INT_MAX exactly, even
// though the span is wider than an int. Colours are tweened per channel: halfway from 0 to 255 is
// 127.5, which gives 128.
TEST(TweenTest, NumbersAndColoursAreRoundedFromTheirStraightLine) {
    EXPECT_EQ(TweenInteger(0, 10, 0.25), 3);
    EXPECT_EQ(TweenInteger(10, 0, 0.25), 7);
    EXPECT_EQ(TweenInteger(-5, 5, 0.5), 0);
    EXPECT_EQ(TweenInteger(INT_MIN, INT_MAX, 1), INT_MAX);
    EXPECT_EQ(TweenInteger(INT_MAX, INT_MIN, 1), INT_MIN);
    EXPECT_EQ(TweenColour(RGB(0, 100, 255), RGB(255, 0, 255), 0.5), RGB(128, 50, 255));
    EXPECT_EQ(TweenColour(RGB(1, 2, 3), RGB(200, 100, 50), 0), RGB(1, 2, 3));
    EXPECT_EQ(TweenColour(RGB(1, 2, 3), RGB(200, 100, 50), 1), RGB(200, 100, 50));
}

TEST(TweenTest, TheFoldCodeAndItsCountSwitchHalfWay) {
    CParameterRecord from, to;
    from.strFoldCode = "1011";
    from.nParam1 = 4;
    to.strFoldCode = "110011";
    to.nParam1 = 6;
    const CParameterRecord before = TweenRecord(from, to, 0.49, true);
    const CParameterRecord after = TweenRecord(from, to, 0.5, true);
    EXPECT_EQ(before.strFoldCode, from.strFoldCode);
    EXPECT_EQ(before.nParam1, 4);
    EXPECT_EQ(after.strFoldCode, to.strFoldCode);
    EXPECT_EQ(after.nParam1, 6);
    // A curve not drawn from the code moves its first parameter like any number.
    EXPECT_EQ(TweenRecord(from, to, 0.49, false).nParam1, 5);
}

TEST(TweenTest, TheRecordIsEachKeyframeAtItsEnds) {
    CParameterRecord from, to;
    int nValue = 1;
    // Seven integer members are set through member pointers. From takes 1 to 7, and to takes 3 ×
    // the incremented counter with alternating sign (6, -9, 12, ...), so no member is equal at
    // both ends.
    for (int CParameterRecord::*pMember :
         {&CParameterRecord::nLevel, &CParameterRecord::nFrame, &CParameterRecord::nGrain,
          &CParameterRecord::nParam1, &CParameterRecord::nParam2, &CParameterRecord::nParam3,
          &CParameterRecord::nFading}) {
        from.*pMember = nValue++;
        to.*pMember = 3 * nValue * (nValue % 2 == 0 ? 1 : -1);
    }
    from.crCurve = RGB(1, 2, 3);
    to.crCurve = RGB(200, 0, 3);
    from.crSecond = RGB(8, 8, 8);
    to.crSecond = RGB(8, 80, 8);
    // At t = 0 and t = 1 the whole record, colours included, must equal the matching end exactly.
    EXPECT_EQ(TweenRecord(from, to, 0, false), from);
    EXPECT_EQ(TweenRecord(from, to, 1, false), to);
}

// An own curve's grammar has no way between: the frames keep the nearer keyframe's, whole.
TEST(TweenTest, TheGrammarIsTheNearerRecords) {
    CParameterRecord from, to;
    from.strGrammar = "A {\nAngle 4\nAxiom F\nF=F+F-F\n}";
    from.nLevel = 1;
    to.strGrammar = "B {\nAngle 6\nAxiom F\nF=F++F\n}";
    to.nLevel = 5;
    // Two different grammars: at 0.25 the frame keeps from's grammar, and at 0.75 it takes to's.
    EXPECT_EQ(TweenRecord(from, to, 0.25, false).strGrammar, from.strGrammar);
    EXPECT_EQ(TweenRecord(from, to, 0.75, false).strGrammar, to.strGrammar);
    // With one grammar on both sides the level grows as usual: halfway from 1 to 5 gives 3.
    to.strGrammar = from.strGrammar;
    const CParameterRecord between = TweenRecord(from, to, 0.5, false);
    EXPECT_EQ(between.strGrammar, from.strGrammar);
    EXPECT_EQ(between.nLevel, 3);
}
