// SPDX-License-Identifier: MIT
// Where the frames fall: holds, moves, the last keyframe, wrap and ping-pong, and the eases.
#include <gtest/gtest.h>

#include "animation/Timeline.h"

namespace {

// Three keyframes: held 1 s, moved 2 s; held 0 s, moved 1 s; held 0.5 s (and moved 1 s back
// to the first with a wrap), at 10 frames a second.
CAnimation ThreeKeys(ELoop loop) {
    CAnimation animation;
    animation.nFps = 10;
    animation.loop = loop;
    animation.keyframes.resize(3);
    animation.keyframes[0].nHoldMs = 1000;
    animation.keyframes[0].nMoveMs = 2000;
    animation.keyframes[1].nHoldMs = 0;
    animation.keyframes[1].nMoveMs = 1000;
    animation.keyframes[2].nHoldMs = 500;
    animation.keyframes[2].nMoveMs = 1000;
    return animation;
}

struct CPlaceCase {
    std::int64_t nFrame;
    std::size_t nFrom, nTo;
    double fT;
};

void ExpectPlaces(const CAnimation& animation, std::initializer_list<CPlaceCase> cases) {
    for (const CPlaceCase& expected : cases) {
        const CFramePlace place = PlaceOfFrame(animation, expected.nFrame);
        EXPECT_EQ(place.nFrom, expected.nFrom) << "frame " << expected.nFrame;
        EXPECT_EQ(place.nTo, expected.nTo) << "frame " << expected.nFrame;
        EXPECT_DOUBLE_EQ(place.fT, expected.fT) << "frame " << expected.nFrame;
    }
}

} // namespace

TEST(TimelineTest, EndsOnTheLastKeyframeWithoutALoop) {
    const CAnimation animation = ThreeKeys(ELoop::None);
    EXPECT_EQ(AnimationMs(animation), 4500);
    EXPECT_EQ(FrameCount(animation), 46);
    ExpectPlaces(animation, {{0, 0, 0, 0},
                             {9, 0, 0, 0},
                             {10, 0, 1, 0},
                             {15, 0, 1, 0.25},
                             {29, 0, 1, 0.95},
                             {30, 1, 2, 0},
                             {39, 1, 2, 0.9},
                             {40, 2, 2, 0},
                             {45, 2, 2, 0}});
}

TEST(TimelineTest, WrapMovesBackToTheFirstKeyframeAndStopsBeforeIt) {
    const CAnimation animation = ThreeKeys(ELoop::Wrap);
    EXPECT_EQ(AnimationMs(animation), 5500);
    EXPECT_EQ(FrameCount(animation), 55);
    ExpectPlaces(animation, {{44, 2, 2, 0}, {45, 2, 0, 0}, {54, 2, 0, 0.9}});
}

TEST(TimelineTest, PingPongPlaysBackWithoutRepeatingAnEnd) {
    const CAnimation animation = ThreeKeys(ELoop::PingPong);
    EXPECT_EQ(FrameCount(animation), 46 + 44);
    for (std::int64_t nFrame = 46; nFrame < 90; ++nFrame) {
        const CFramePlace back = PlaceOfFrame(animation, nFrame);
        const CFramePlace forward = PlaceOfFrame(animation, 90 - nFrame);
        EXPECT_EQ(back.nFrom, forward.nFrom) << nFrame;
        EXPECT_EQ(back.fT, forward.fT) << nFrame;
    }
}

// A time that falls between two frames is placed by whole numbers: at 3 frames a second a
// move of 1 s from 0.333 s on begins at frame 1 (1000 ms * 1 >= 333 * 3).
TEST(TimelineTest, PlacesByWholeNumbers) {
    CAnimation animation;
    animation.nFps = 3;
    animation.keyframes.resize(2);
    animation.keyframes[0].nHoldMs = 333;
    animation.keyframes[0].nMoveMs = 1000;
    EXPECT_EQ(FrameCount(animation), 4);
    ExpectPlaces(animation, {{0, 0, 0, 0}, {1, 0, 1, 1.0 / 3000}, {3, 0, 1, 2001.0 / 3000}});
}

TEST(TimelineTest, OneKeyframeIsOneFrame) {
    CAnimation animation;
    animation.keyframes.resize(1);
    EXPECT_EQ(FrameCount(animation), 1);
    animation.loop = ELoop::PingPong;
    EXPECT_EQ(FrameCount(animation), 1);
}

TEST(TimelineTest, EasesRunFromZeroToOneAndNeverBack) {
    for (EEase ease : {EEase::Linear, EEase::In, EEase::Out, EEase::InOut}) {
        EXPECT_EQ(Eased(ease, 0), 0);
        EXPECT_EQ(Eased(ease, 1), 1);
        double fLast = 0;
        for (int i = 1; i <= 1000; ++i) {
            const double fE = Eased(ease, i / 1000.0);
            EXPECT_GE(fE, fLast);
            fLast = fE;
        }
    }
    EXPECT_DOUBLE_EQ(Eased(EEase::InOut, 0.5), 0.5);
    EXPECT_LT(Eased(EEase::In, 0.1), 0.1);
    EXPECT_GT(Eased(EEase::Out, 0.1), 0.1);
}
