// SPDX-License-Identifier: MIT
// An animation as one value: keyframes, each a picture's description (a recipe), how long each
// is held and how long the move to the next one takes, how that move is eased, the frames'
// size and rate, and whether the animation loops. Every frame is a description of its own
// (Frames.h), drawn like any still and carrying its own recipe.
#pragma once

#include <cstdint>
#include <vector>

#include "views/PictureDescription.h"

// How the time of a move is spent: evenly, starting slowly, ending slowly, or both.
enum class EEase { Linear, In, Out, InOut };

// What follows the last keyframe: nothing (the animation ends on it), a move back to the first
// keyframe (wrap), or the frames played backwards to the first one (ping-pong).
enum class ELoop { None, Wrap, PingPong };

// The most keyframes an animation holds; its text stays within a recipe's limits.
inline constexpr int kMaxKeyframes = 200;
// A hold or a move lasts at most this long (one hour), in milliseconds.
inline constexpr int kMaxSegmentMs = 3600 * 1000;
// Frames a second: 1 to this many.
inline constexpr int kMaxFps = 240;
// A frame's side: 1 to this many pixels (the frames are drawn whole, one a thread).
inline constexpr int kMaxFrameSide = 16384;

struct CKeyframe {
    // The picture: its curve, record and framing, at the animation's size.
    CPictureDescription picture;
    // Shown still this long once reached, then moved to the next keyframe in nMoveMs.
    int nHoldMs = 0;
    int nMoveMs = 1000;
    EEase ease = EEase::InOut;

    bool operator==(const CKeyframe&) const = default;
};

struct CAnimation {
    int nWidth = 800; // every frame's size
    int nHeight = 600;
    int nFps = 30;
    ELoop loop = ELoop::None;
    std::vector<CKeyframe> keyframes;

    bool operator==(const CAnimation&) const = default;
};
