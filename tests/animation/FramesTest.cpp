// SPDX-License-Identifier: MIT
// Every frame is what its own recipe draws: the frames of random animations of every curve,
// drawn from their descriptions and from their recipes read back, pixel for pixel.
#include <gtest/gtest.h>

#include <vector>

#include "animation/Frames.h"
#include "animation/Timeline.h"
#include "explore/Recipe.h"
#include "fractals/FractalCatalog.h"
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
