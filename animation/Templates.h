// SPDX-License-Identifier: MIT
// Ready animations of a picture, to start from: its growth from level 1, its curve drawn on
// stroke by stroke, a zoom from the whole picture into it, a morph from one of its curve's gallery
// presets to it.
#pragma once

#include <optional>
#include <string_view>

#include "animation/Animation.h"

// The names of the templates, as --animation-template takes them.
inline constexpr std::string_view kAnimationTemplates[] = {"growth", "draw-on", "zoom", "morph"};

// The animation of that name for the picture, at its size: growth, one level after another
// from 1 to the picture's, each held 0.6 s; draw-on, the curve's strokes drawn in plotting order
// from none (the background) to all of them at an even pace in 4 s, the whole held 1 s; zoom, from
// the whole picture to the picture's framing when it is a zoomed window's part, else 16 times into
// its middle, in 4 s eased in and out; morph, from a gallery preset of its curve to the picture and
// back (ping-pong), in 3 s. None for another name.
std::optional<CAnimation> AnimationTemplate(std::string_view name,
                                            const CPictureDescription& picture, int nFps);
