// SPDX-License-Identifier: MIT
// Where each frame of an animation falls: frame f is the picture at f / fps seconds, on a
// keyframe's hold or part of the way through its move to the next. Times are whole
// milliseconds and frames are compared with them in integers, so that every machine of a farm
// places every frame alike.
#pragma once

#include <cstddef>
#include <cstdint>

#include "animation/Animation.h"

struct CFramePlace {
    std::size_t nFrom = 0; // the keyframe held, or moved from
    std::size_t nTo = 0;   // the keyframe moved to (nFrom on a hold)
    double fT = 0;         // how far through the move, 0 to 1, not yet eased
};

// The animation's length in milliseconds: the holds and moves up to the last keyframe's hold,
// and with a wrap the move back to the first keyframe.
std::int64_t AnimationMs(const CAnimation& animation);
// The number of frames: without a loop every frame from 0 to the length, the last keyframe
// included; with a wrap the frames before the length (the next would be the first again);
// ping-pong the frames forward and then back, neither end twice. At least 1.
std::int64_t FrameCount(const CAnimation& animation);
// Where frame nFrame (0 to FrameCount - 1) falls.
CFramePlace PlaceOfFrame(const CAnimation& animation, std::int64_t nFrame);
// The time of a move eased: 0 at 0, 1 at 1, monotonic between.
double Eased(EEase ease, double fT);
