// SPDX-License-Identifier: MIT
// The credits' state machine stepped without a window: a text line scrolls in over as many
// ticks as it is high, an empty line over the height of the line before, a bitmap line over
// its bitmap's rows and one more, and a stopped roll stays where it stopped.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogcore/CreditsRoll.h"

namespace {

// Line feed lines are 4 rows high, every other text line 3.
int TestHeight(char chFormat) {
    return chFormat == '\n' ? 4 : 3;
}

// One tick and the paint after it, as the About box runs them; a bitmap is 2 rows high.
CCreditsRoll::EShow Step(CCreditsRoll& roll) {
    roll.Tick();
    const CCreditsRoll::EShow show = roll.Show();
    if (show == CCreditsRoll::EShow::NewBitmap) {
        roll.StartBitmap(2);
    }
    roll.TakeFirstPaint();
    roll.EndPaint();
    return show;
}

// The line index after each of the given number of steps.
std::vector<int> Indexes(CCreditsRoll& roll, int nSteps) {
    std::vector<int> indexes;
    for (int i = 0; i < nSteps; ++i) {
        Step(roll);
        indexes.push_back(roll.m_nCreditIndex);
    }
    return indexes;
}

TEST(CreditsRollTest, StartsWithTheWholeAreaAndNoLine) {
    CCreditsRoll roll({"Title\n"}, TestHeight);
    roll.Start();
    EXPECT_EQ(roll.m_nTick, 1);
    EXPECT_EQ(roll.m_nCreditIndex, 0);
    EXPECT_EQ(roll.m_nLineHeight, 16);
    EXPECT_EQ(roll.m_nScrolled, 0);
    EXPECT_EQ(roll.Show(), CCreditsRoll::EShow::Nothing);
    EXPECT_TRUE(roll.TakeFirstPaint());
    EXPECT_FALSE(roll.TakeFirstPaint());
}

TEST(CreditsRollTest, EachLineTakesItsHeightInTicks) {
    // The first line waits for the start's 16 rows; then the title's 4, the empty line's 4
    // (the height before it) and the text's 3, round again.
    CCreditsRoll roll({"Title\n", "", "text\t"}, TestHeight);
    roll.Start();
    const std::vector<int> expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 1};
    EXPECT_EQ(Indexes(roll, int(expected.size())), expected);
    EXPECT_EQ(roll.m_strCreditLine, "Title\n");
    EXPECT_EQ(roll.LineText(), "Title");
    EXPECT_EQ(roll.m_nScrolled, 1);
}

TEST(CreditsRollTest, ABitmapLineWaitsForItsRowsAndOneMore) {
    CCreditsRoll roll({"Logo\b", "after\f"}, TestHeight);
    roll.Start();
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(Step(roll), CCreditsRoll::EShow::Nothing);
    }
    EXPECT_EQ(Step(roll), CCreditsRoll::EShow::NewBitmap);
    EXPECT_EQ(roll.LineText(), "Logo");
    EXPECT_TRUE(roll.ShowsBitmapRows());
    EXPECT_EQ(Step(roll), CCreditsRoll::EShow::Bitmap);
    // The third row ends the bitmap line; the next tick takes the next line.
    EXPECT_EQ(Step(roll), CCreditsRoll::EShow::Bitmap);
    EXPECT_FALSE(roll.m_bBitmapLine);
    EXPECT_TRUE(roll.m_strCreditLine.empty());
    EXPECT_EQ(roll.m_nScrolled, 0);
    EXPECT_EQ(roll.m_nTick, 1);
    // No text line has given a height yet: the start's 16 rows.
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(Step(roll), CCreditsRoll::EShow::Nothing);
    }
    EXPECT_EQ(Step(roll), CCreditsRoll::EShow::Text);
    EXPECT_EQ(roll.m_strCreditLine, "after\f");
    EXPECT_EQ(roll.m_nLineHeight, 3);
}

TEST(CreditsRollTest, AStoppedRollStaysPut) {
    CCreditsRoll roll({"Title\n"}, TestHeight);
    roll.Start();
    Step(roll);
    roll.Stop();
    EXPECT_FALSE(roll.Tick());
    EXPECT_EQ(roll.m_nScrolled, 1);
    EXPECT_TRUE(roll.IsStopped());
}

} // namespace
