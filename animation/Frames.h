// SPDX-License-Identifier: MIT
// The frames of an animation, each a picture's description: the keyframes' pictures part of
// the way from one to the next (the record by Tween.h, the framing by ZoomPath.h, eased as the
// move says). A frame is described as its own recipe reads back, so that the recipe it
// carries draws it again alone, byte for byte.
#pragma once

#include <cstdint>
#include <string>

#include "animation/Animation.h"
#include "views/PictureDescription.h"

// Frame nFrame (0 to FrameCount - 1) as its recipe reads back.
CPictureDescription DescribeFrame(const CAnimation& animation, std::int64_t nFrame);
// The picture as its recipe reads it back: what a still drawn from that recipe draws.
CPictureDescription AsRecipeReadsIt(const CPictureDescription& picture);
// Every keyframe framed at the animation's size: one without a size of its own as the whole
// window, one of another size scaled to it (its layout and origin, or its drawing rectangles,
// in proportion). Empty when each could be, else why not, in one line.
std::string FitKeyframes(CAnimation& animation);
