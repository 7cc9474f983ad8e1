// SPDX-License-Identifier: MIT
// An animation's text: a recipe file with a block a keyframe. The first block says what holds
// for every frame, each keyframe's block says its number, how long it is held and moved and
// how the move is eased, then gives its picture as a recipe (up to the next empty line):
//
//   Nimbrel animation
//   size: 1920x1080
//   fps: 30
//   loop: ping-pong
//
//   frame: 1
//   hold: 0.5
//   move: 2
//   ease: in-out
//   Nimbrel recipe
//   curve: koch
//   settings: 1,1,1,289,0,3,65535,14803425,15780518,2
//   size: 1920x1080
//
//   frame: 2
//   ...
//
// Times are seconds, to the millisecond. The whole text stays within a recipe's limits
// (kMaxRecipeBytes), so that the recipe reader takes it from any file that carries a recipe,
// and reads its first keyframe's picture as that file's recipe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "animation/Animation.h"

// The first line of an animation's text.
inline constexpr const char* kAnimationKeyword = "Nimbrel animation";

std::string FormatAnimation(const CAnimation& animation);

struct CAnimationResult {
    std::optional<CAnimation> animation;
    std::string strError; // why there is none, in one line
};

// Reads the text above: keys in any case, spaces around keys and values ignored, fields it
// does not know passed over. The size, when the first block gives none, is the first
// keyframe's, else 800x600; every keyframe is framed at it (FitKeyframes).
CAnimationResult ParseAnimation(std::string_view text);
// Whether the text has an animation's first line, to tell it from a recipe of one picture.
bool HoldsAnimation(std::string_view text);

// A time of the text ("0.5", "2", "1.250") in milliseconds, 0 to kMaxSegmentMs.
std::optional<int> ParseSeconds(std::string_view text);
std::string FormatSeconds(int nMs);
