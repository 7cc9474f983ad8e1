// SPDX-License-Identifier: MIT
// Every frame is what its own recipe draws: the frames of random animations of every curve,
// drawn from their descriptions and from their recipes read back, pixel for pixel.
#include <gtest/gtest.h>

#include <vector>

#include "animation/FrameDetail.h"
#include "animation/Frames.h"
#include "animation/Templates.h"
#include "animation/Timeline.h"
#include "explore/Recipe.h"
#include "fractals/FractalCatalog.h"
#include "lsystem/ShippedGrammars.h"
#include "platform/ui/ViewHost.h"
#include "raster/RasterDC.h"
#include "support/RandomAnimation.h"

namespace {

std::vector<std::uint32_t> Draw(const CPictureDescription& picture) {
    CRasterDC dc(picture.nWidth, picture.nHeight);
    dc.SetDeviceOrigin(picture.ptOrigin);
    PaintHostedView(*MakePictureView(picture), dc);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < picture.nHeight; ++y) {
        const std::uint32_t* pRow = dc.Bits() + std::size_t(y) * std::size_t(dc.StridePixels());
        pixels.insert(pixels.end(), pRow, pRow + picture.nWidth);
    }
    return pixels;
}

class RandomFramesTest : public ::testing::TestWithParam<std::uint32_t> {};

} // namespace

TEST_P(RandomFramesTest, EveryFrameIsWhatItsRecipeDraws) {
    const CAnimation animation = RandomAnimation(GetParam(), 48, 36);
    const std::int64_t nFrames = FrameCount(animation);
    for (std::int64_t nFrame = 0; nFrame < nFrames; ++nFrame) {
        const CPictureDescription frame = DescribeFrame(animation, nFrame);
        const std::string strRecipe = PictureRecipeText(frame);
        const CRecipeResult read = ParseRecipe(strRecipe);
        ASSERT_TRUE(read.recipe) << read.strError;
        EXPECT_EQ(read.recipe->picture, frame) << "frame " << nFrame << "\n" << strRecipe;
        EXPECT_EQ(PictureRecipeText(read.recipe->picture), strRecipe) << "frame " << nFrame;
        EXPECT_TRUE(Draw(read.recipe->picture) == Draw(frame)) << "frame " << nFrame;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomFramesTest, ::testing::Range(1u, 31u));

// The keyframes are frames of their own: the first frame is the first keyframe's picture, and
// the frame at each keyframe's time is that keyframe's.
TEST(FramesTest, KeyframesAreFramesAsTheirRecipesReadBack) {
    CAnimation animation = RandomAnimation(99, 64, 48);
    animation.loop = ELoop::None;
    animation.nFps = 10;
    std::int64_t nMs = 0;
    for (const CKeyframe& key : animation.keyframes) {
        EXPECT_EQ(DescribeFrame(animation, nMs / 100), AsRecipeReadsIt(key.picture)) << nMs;
        nMs += key.nHoldMs + key.nMoveMs;
    }
}

// A keyframe of another size is framed in proportion; one without a size as the whole window.
TEST(FramesTest, FitsKeyframesToTheAnimationsSize) {
    CAnimation animation;
    animation.nWidth = 400;
    animation.nHeight = 300;
    CKeyframe zoomed;
    zoomed.picture = *DefaultPicture(0);
    zoomed.picture.FrameWhole(800, 600);
    zoomed.picture.rcLayout = CRect{0, 0, 3200, 2400};
    zoomed.picture.ptOrigin = CPoint{1001, 900};
    CKeyframe unsized;
    unsized.picture = *DefaultPicture(1);
    animation.keyframes = {zoomed, unsized};
    EXPECT_EQ(FitKeyframes(animation), "");
    const CPictureDescription& first = animation.keyframes[0].picture;
    EXPECT_EQ(first.rcLayout, (CRect{0, 0, 1600, 1200}));
    EXPECT_EQ(first.ptOrigin, (CPoint{501, 450}));
    EXPECT_EQ(first.nWidth, 400);
    EXPECT_EQ(animation.keyframes[1].picture.rcLayout, (CRect{0, 0, 400, 300}));

    animation.nWidth = 16000;
    animation.keyframes[0].picture.rcLayout = CRect{0, 0, 1 << 24, 1 << 24};
    EXPECT_NE(FitKeyframes(animation), "");
}

namespace {

// Two keyframes of a 64 x 48 animation, one second apart at 10 frames a second.
CAnimation TwoKeyframes(const CPictureDescription& from, const CPictureDescription& to) {
    CAnimation animation;
    animation.nWidth = 64;
    animation.nHeight = 48;
    animation.nFps = 10;
    CKeyframe key;
    key.nMoveMs = 1000;
    key.ease = EEase::Linear;
    key.picture = from;
    animation.keyframes.push_back(key);
    key.picture = to;
    animation.keyframes.push_back(key);
    return animation;
}

// The snowflake at level 2, framed whole, and the same zoomed nZoom times into its middle.
CPictureDescription Snowflake(int nZoom) {
    CPictureDescription picture = *DefaultPicture(0);
    picture.record.nLevel = 2;
    picture.nSeed = 1;
    picture.FrameWhole(64, 48);
    picture.rcLayout = CRect{0, 0, 64 * nZoom, 48 * nZoom};
    picture.ptOrigin = CPoint{32 * (nZoom - 1), 24 * (nZoom - 1)};
    return picture;
}

} // namespace

// The own curve's grammar goes with every frame: the frames between two keyframes of one
// grammar grow it; of two grammars, each frame is the nearer keyframe's, and its recipe draws
// it again.
TEST(FramesTest, OwnCurvesFramesKeepTheirGrammar) {
    CPictureDescription from = *DefaultPicture(kFractalCount - 1);
    from.record.strGrammar = std::string(ShippedGrammar("Hilbert"));
    from.record.nLevel = 1;
    from.FrameWhole(64, 48);
    CPictureDescription to = from;
    to.record.nLevel = 4;
    const CAnimation growth = TwoKeyframes(from, to);
    for (std::int64_t nFrame = 0; nFrame < FrameCount(growth); ++nFrame) {
        const CPictureDescription frame = DescribeFrame(growth, nFrame);
        EXPECT_EQ(frame.record.strGrammar, from.record.strGrammar) << nFrame;
        EXPECT_TRUE(Draw(frame) == Draw(ParseRecipe(PictureRecipeText(frame)).recipe->picture))
            << nFrame;
    }
    EXPECT_EQ(DescribeFrame(growth, 5).record.nLevel, 3);
    to.record.strGrammar = std::string(ShippedGrammar("Peano"));
    const CAnimation other = TwoKeyframes(from, to);
    EXPECT_EQ(DescribeFrame(other, 4).record, AsRecipeReadsIt(from).record);
    EXPECT_EQ(DescribeFrame(other, 6).record, AsRecipeReadsIt(to).record);
}

// Between keyframes whose detail follows their zoom (as a zoomed window's does when asked to)
// every frame's detail follows its own framing; where a keyframe was drawn at its record's
// level although zoomed, the frames between are drawn at their records' levels.
TEST(FramesTest, DetailFollowsTheZoomWhereTheKeyframesDo) {
    CPictureDescription zoomed = Snowflake(16);
    zoomed.nDetailLevel = FollowedDetail(zoomed);
    ASSERT_GT(zoomed.nDetailLevel, zoomed.record.nLevel);
    EXPECT_EQ(FollowedDetail(Snowflake(1)), 0);
    const CAnimation following = TwoKeyframes(Snowflake(1), zoomed);
    int nDeepest = 0;
    for (std::int64_t nFrame = 0; nFrame < FrameCount(following); ++nFrame) {
        const CPictureDescription frame = DescribeFrame(following, nFrame);
        EXPECT_EQ(frame.nDetailLevel, FollowedDetail(frame)) << nFrame;
        EXPECT_GE(frame.nDetailLevel, nDeepest) << nFrame;
        nDeepest = frame.nDetailLevel;
    }
    EXPECT_EQ(nDeepest, zoomed.nDetailLevel);

    const CAnimation recordLevel = TwoKeyframes(Snowflake(1), Snowflake(16));
    for (std::int64_t nFrame = 0; nFrame < FrameCount(recordLevel); ++nFrame) {
        EXPECT_EQ(DescribeFrame(recordLevel, nFrame).nDetailLevel, 0) << nFrame;
    }

    // Fitted to another size, a keyframe's detail keeps following its framing.
    CAnimation larger = following;
    larger.nWidth = 640;
    larger.nHeight = 480;
    ASSERT_EQ(FitKeyframes(larger), "");
    EXPECT_TRUE(DetailFollowsFraming(larger.keyframes[1].picture));
    EXPECT_GE(larger.keyframes[1].picture.nDetailLevel, zoomed.nDetailLevel);
}

// The draw-on template draws the picture from its background alone to all of it, the share
// growing every frame (a share to the hundredth of a percent: frames a few hundred apart), and
// moves nothing else.
TEST(FramesTest, DrawOnGrowsTheDrawnShareAlone) {
    CPictureDescription picture = Snowflake(1);
    picture.nDrawn = 2500;
    const std::optional<CAnimation> drawOn = AnimationTemplate("draw-on", picture, 10);
    ASSERT_TRUE(drawOn);
    int nDrawn = -1;
    for (std::int64_t nFrame = 0; nFrame < FrameCount(*drawOn); ++nFrame) {
        CPictureDescription frame = DescribeFrame(*drawOn, nFrame);
        EXPECT_EQ(frame.nDrawn == kDrawnWhole, nFrame >= 40) << nFrame;
        if (nFrame == 0) {
            EXPECT_EQ(frame.nDrawn, 0);
        } else if (nFrame <= 40) {
            EXPECT_GT(frame.nDrawn, nDrawn) << nFrame;
        }
        nDrawn = frame.nDrawn;
        frame.nDrawn = picture.nDrawn;
        EXPECT_EQ(frame, AsRecipeReadsIt(picture)) << nFrame;
    }
    EXPECT_EQ(nDrawn, kDrawnWhole);
}
