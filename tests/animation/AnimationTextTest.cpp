// SPDX-License-Identifier: MIT
// The animation's text: written and read back, its limits, its refusals, and the recipe reader
// taking its first keyframe.
#include <gtest/gtest.h>

#include "animation/AnimationText.h"
#include "explore/Recipe.h"
#include "support/RandomAnimation.h"

// Nineteen seeded random animations (seeds 1 to 19) each make a full round trip: formatted,
// parsed, compared as values, then formatted again.
TEST(AnimationTextTest, ReadsBackWhatItWrites) {
    for (std::uint32_t nSeed = 1; nSeed < 20; ++nSeed) {
        CAnimation animation = RandomAnimation(nSeed, 320, 240);
        for (CKeyframe& key : animation.keyframes) {
            // Each picture is first put through AsRecipeReadsIt before formatting, so that the
            // parsed animation can be compared with this one field for field.
            key.picture = AsRecipeReadsIt(key.picture);
        }
        const std::string strText = FormatAnimation(animation);
        const CAnimationResult read = ParseAnimation(strText);
        ASSERT_TRUE(read.animation) << read.strError << "\n" << strText;
        EXPECT_EQ(*read.animation, animation) << strText;
        // Formatting the parsed value must give back the very same text, so format and parse undo
        // each other in both directions for these inputs.
        EXPECT_EQ(FormatAnimation(*read.animation), strText);
        EXPECT_TRUE(HoldsAnimation(strText));
    }
}

// The recipe reader, given a whole animation text, must come back with a recipe whose picture
// equals the first keyframe's as the recipe reader reads it.
TEST(AnimationTextTest, TheRecipeReaderTakesTheFirstKeyframe) {
    const CAnimation animation = RandomAnimation(5, 320, 240);
    const CRecipeResult read = ParseRecipe(FormatAnimation(animation));
    ASSERT_TRUE(read.recipe) << read.strError;
    EXPECT_EQ(read.recipe->picture, AsRecipeReadsIt(animation.keyframes[0].picture));
}

// Times are read as whole milliseconds, with a trailing unit allowed: "1.005 s" gives 1005, and
// 3600 s gives 3600000. The refusals include an empty text, any sign, more than three decimals
// ("0.0001"), a point with no digit on one side, an exponent, a word, and anything past 3600 s
// ("3600.001").
TEST(AnimationTextTest, ReadsTimesToTheMillisecond) {
    EXPECT_EQ(ParseSeconds("2"), 2000);
    EXPECT_EQ(ParseSeconds("0.25"), 250);
    EXPECT_EQ(ParseSeconds("1.005 s"), 1005);
    EXPECT_EQ(ParseSeconds("3600"), 3600000);
    for (const char* pszBad : {"", "-1", "0.0001", "1.", ".5", "3600.001", "1e3", "x", "+1"}) {
        EXPECT_FALSE(ParseSeconds(pszBad)) << pszBad;
    }
    // Formatting drops trailing zeros and a bare point: 1500 gives "1.5", 2000 gives "2", 5 gives
    // "0.005".
    EXPECT_EQ(FormatSeconds(1500), "1.5");
    EXPECT_EQ(FormatSeconds(2000), "2");
    EXPECT_EQ(FormatSeconds(5), "0.005");
}

// Loose layout is read: a header in another case with spaces around it, CRLF line ends, a space
// before a colon, several blank lines, an unknown key passed over, and a lower-case recipe header.
TEST(AnimationTextTest, ReadsItsOwnLayoutLoosely) {
    const CAnimationResult read = ParseAnimation("  NIMBREL Animation \r\n"
                                                 "FPS : 12\r\n"
                                                 "Loop: Ping-Pong\r\n"
                                                 "\r\n"
                                                 "\r\n"
                                                 "Frame: 1\r\n"
                                                 "unknown: passed over\r\n"
                                                 "Hold: 1.5\r\n"
                                                 "nimbrel recipe\r\n"
                                                 "curve: hilbert\r\n"
                                                 "settings: 3,1,1,348,0,2,255,14803425,255,2\r\n"
                                                 "size: 64x48\r\n");
    ASSERT_TRUE(read.animation) << read.strError;
    EXPECT_EQ(read.animation->nFps, 12);
    EXPECT_EQ(read.animation->loop, ELoop::PingPong);
    // The header carries no size line, and the width read is 64, the keyframe's own size.
    EXPECT_EQ(read.animation->nWidth, 64);
    ASSERT_EQ(read.animation->keyframes.size(), 1u);
    // "Hold: 1.5" is read as 1500 ms.
    EXPECT_EQ(read.animation->keyframes[0].nHoldMs, 1500);
    EXPECT_EQ(read.animation->keyframes[0].picture.record.nLevel, 3);
}

// Every case must be refused with an error. The cases are an empty text, a bare recipe header with
// its curve, an animation with no keyframes, fps of 0 or 241, a width of 16385, an unknown loop, a
// line without a colon, a first frame numbered 2, a hold before any frame, a negative hold, a move
// past 3600 s, an unknown ease, a frame with no recipe, an unknown curve, frames numbered 1 then
// 3, a NUL byte, and a trailing block of kMaxRecipeBytes characters.
TEST(AnimationTextTest, RefusesWhatItCannotRead) {
    const std::string strRecipe = "Nimbrel recipe\ncurve: koch\n"
                                  "settings: 5,1,1,289,0,3,65535,14803425,15780518,2\n";
    const std::string cases[] = {
        "",
        "Nimbrel recipe\ncurve: koch\n",
        "Nimbrel animation\n",
        "Nimbrel animation\nfps: 0\n\nframe: 1\n" + strRecipe,
        "Nimbrel animation\nfps: 241\n\nframe: 1\n" + strRecipe,
        "Nimbrel animation\nsize: 16385x10\n\nframe: 1\n" + strRecipe,
        "Nimbrel animation\nloop: forever\n\nframe: 1\n" + strRecipe,
        "Nimbrel animation\nno colon\n\nframe: 1\n" + strRecipe,
        "Nimbrel animation\n\nframe: 2\n" + strRecipe,
        "Nimbrel animation\n\nhold: 1\n" + strRecipe,
        "Nimbrel animation\n\nframe: 1\nhold: -1\n" + strRecipe,
        "Nimbrel animation\n\nframe: 1\nmove: 3601\n" + strRecipe,
        "Nimbrel animation\n\nframe: 1\nease: bouncy\n" + strRecipe,
        "Nimbrel animation\n\nframe: 1\nhold: 1\n",
        "Nimbrel animation\n\nframe: 1\nNimbrel recipe\ncurve: nosuch\nsettings: 1\n",
        "Nimbrel animation\n\nframe: 1\n" + strRecipe + "\nframe: 3\n" + strRecipe,
        "Nimbrel animation\n\nframe: 1\n" + strRecipe + std::string(1, '\0'),
        "Nimbrel animation\n\nframe: 1\n" + strRecipe + "\n" + std::string(kMaxRecipeBytes, '#'),
    };
    for (const std::string& text : cases) {
        const CAnimationResult read = ParseAnimation(text);
        EXPECT_FALSE(read.animation) << text;
        EXPECT_FALSE(read.strError.empty()) << text;
        // The error must fit on one line: it may hold no newline.
        EXPECT_EQ(read.strError.find('\n'), std::string::npos) << read.strError;
    }
}

// kMaxKeyframes + 1 complete keyframes must be refused, and the error must contain "200", the
// limit as this test expects it.
TEST(AnimationTextTest, RefusesMoreKeyframesThanItHolds) {
    std::string strText = "Nimbrel animation\n";
    for (int i = 1; i <= kMaxKeyframes + 1; ++i) {
        strText += "\nframe: " + std::to_string(i) +
                   "\nNimbrel recipe\ncurve: koch\nsettings: 5,1,1,289,0,3,65535,14803425,"
                   "15780518,2\n";
    }
    const CAnimationResult read = ParseAnimation(strText);
    EXPECT_FALSE(read.animation);
    EXPECT_NE(read.strError.find("200"), std::string::npos) << read.strError;
}
