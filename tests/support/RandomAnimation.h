// SPDX-License-Identifier: MIT
// Animations of random keyframes for the tests, from a seed: any curve at a low level, its
// numbers and colours changed, zoomed and panned a little, each move eased its own way.
#pragma once

#include <cstdint>
#include <random>

#include "animation/Animation.h"
#include "animation/Frames.h"
#include "explore/PictureEdits.h"
#include "fractals/FractalCatalog.h"

inline CPictureDescription RandomKeyframePicture(std::mt19937& random, int nCurve, int nWidth,
                                                 int nHeight) {
    const auto pick = [&random](int nMin, int nMax) {
        return std::uniform_int_distribution<int>(nMin, nMax)(random);
    };
    CPictureDescription picture = *DefaultPicture(nCurve);
    picture.record.nLevel = pick(1, 4);
    picture.record.nFading = pick(0, 6);
    picture.record.crCurve = COLORREF(pick(0, 0xFFFFFF));
    picture.record.crFirst = COLORREF(pick(0, 0xFFFFFF));
    picture.record.crSecond = COLORREF(pick(0, 0xFFFFFF));
    picture.nSeed = 12345;
    const int nZoom = pick(1, 4);
    picture.nWidth = nWidth;
    picture.nHeight = nHeight;
    picture.rcLayout = CRect{0, 0, nWidth * nZoom, nHeight * nZoom};
    picture.ptOrigin = CPoint{pick(0, nWidth * (nZoom - 1)), pick(0, nHeight * (nZoom - 1))};
    return picture;
}

inline CAnimation RandomAnimation(std::uint32_t nSeed, int nWidth, int nHeight) {
    std::mt19937 random(nSeed);
    const auto pick = [&random](int nMin, int nMax) {
        return std::uniform_int_distribution<int>(nMin, nMax)(random);
    };
    CAnimation animation;
    animation.nWidth = nWidth;
    animation.nHeight = nHeight;
    animation.nFps = pick(5, 12);
    animation.loop = ELoop(pick(0, 2));
    // Every curve in turn, by the seed.
    const int nCurve = int(nSeed % kFractalCount);
    const int nKeys = pick(2, 3);
    for (int i = 0; i < nKeys; ++i) {
        CKeyframe key;
        // Now and then another curve, which the move switches to half way.
        key.picture = RandomKeyframePicture(
            random, pick(0, 4) == 0 ? pick(0, kFractalCount - 1) : nCurve, nWidth, nHeight);
        key.nHoldMs = pick(0, 2) * 100;
        key.nMoveMs = pick(1, 5) * 100;
        key.ease = EEase(pick(0, 3));
        animation.keyframes.push_back(key);
    }
    FitKeyframes(animation);
    return animation;
}
