// SPDX-License-Identifier: MIT
#include "animation/Templates.h"

#include <algorithm>

#include "animation/Frames.h"
#include "animation/ZoomPath.h"
#include "explore/Presets.h"

namespace {

// How many times larger the window of the zoom template's end is.
constexpr int kTemplateZoom = 16;

// Stores the picture as its recipe reads it back, so a template's keyframes equal what writing and
// reading its text would give.
CKeyframe Key(const CPictureDescription& picture, int nHoldMs, int nMoveMs, EEase ease) {
    CKeyframe key;
    key.picture = AsRecipeReadsIt(picture);
    key.nHoldMs = nHoldMs;
    key.nMoveMs = nMoveMs;
    key.ease = ease;
    return key;
}

CAnimation Growth(const CPictureDescription& picture) {
    CAnimation animation;
    CPictureDescription first = picture;
    // The growth starts at level 1, or at the picture's own level when that is lower.
    first.record.nLevel = std::min(1, picture.record.nLevel);
    // The levels grow as the record's; a zoomed picture's detail shows on the last keyframe.
    first.nDetailLevel = 0;
    // The count includes the first level. A picture at level 5 gives 5 levels and a 3000 ms move;
    // one at level 0 starts at 0 and gives 1 level, so a 600 ms move.
    const int nLevels = std::max(1, picture.record.nLevel - first.record.nLevel + 1);
    // Each level, the first included, for 0.6 s of the move; the last one held 1 s more.
    animation.keyframes = {Key(first, 0, 600 * nLevels, EEase::Linear),
                           Key(picture, 1000, 1000, EEase::Linear)};
    return animation;
}

CAnimation DrawOn(const CPictureDescription& picture) {
    CPictureDescription first = picture;
    // From no strokes drawn to the whole curve; the frames between draw a share of the strokes
    // (Frames.cpp).
    first.nDrawn = 0;
    CPictureDescription whole = picture;
    whole.nDrawn = kDrawnWhole;
    CAnimation animation;
    animation.keyframes = {Key(first, 0, 4000, EEase::Linear),
                           Key(whole, 1000, 1000, EEase::Linear)};
    return animation;
}

CAnimation Zoom(const CPictureDescription& picture) {
    CPictureDescription whole = picture;
    whole.FrameWhole(picture.nWidth, picture.nHeight);
    CPictureDescription zoomed = picture;
    const std::optional<CFraming> framing = FramingOf(picture);
    // A picture framed as the whole window, or with no framing, has no zoom of its own. It is then
    // zoomed 16 times into its middle: 800x600 gives a 12800x9600 layout with origin (6000, 4500),
    // the centred 800x600 part.
    if (!framing ||
        (framing->nLayoutWidth == picture.nWidth && framing->nLayoutHeight == picture.nHeight)) {
        const int nWidth = picture.nWidth * kTemplateZoom;
        const int nHeight = picture.nHeight * kTemplateZoom;
        ApplyFraming(zoomed, CFraming{nWidth, nHeight,
                                      CPoint{(nWidth - picture.nWidth) / 2,
                                             (nHeight - picture.nHeight) / 2}});
    }
    CAnimation animation;
    animation.keyframes = {Key(whole, 500, 4000, EEase::InOut),
                           Key(zoomed, 1000, 1000, EEase::InOut)};
    return animation;
}

CAnimation Morph(const CPictureDescription& picture) {
    CPictureDescription preset = picture;
    // Takes the first shipped preset of the same curve whose record differs. With none, both
    // keyframes show the same picture.
    for (const CRecipe& shipped : ShippedPresets()) {
        if (shipped.picture.nCurve == picture.nCurve && shipped.picture.record != picture.record) {
            preset.record = shipped.picture.record;
            break;
        }
    }
    CAnimation animation;
    animation.loop = ELoop::PingPong;
    animation.keyframes = {Key(preset, 500, 3000, EEase::InOut),
                           Key(picture, 500, 3000, EEase::InOut)};
    return animation;
}

} // namespace

// Names match exactly and with case. The size is the picture's and the fps is passed through
// unchecked.
std::optional<CAnimation> AnimationTemplate(std::string_view name,
                                            const CPictureDescription& picture, int nFps) {
    std::optional<CAnimation> animation;
    if (name == "growth") {
        animation = Growth(picture);
    } else if (name == "draw-on") {
        animation = DrawOn(picture);
    } else if (name == "zoom") {
        animation = Zoom(picture);
    } else if (name == "morph") {
        animation = Morph(picture);
    }
    if (animation) {
        animation->nWidth = picture.nWidth;
        animation->nHeight = picture.nHeight;
        animation->nFps = nFps;
    }
    return animation;
}
