// SPDX-License-Identifier: MIT
#include "animation/Frames.h"

#include <cmath>

#include "animation/FrameDetail.h"
#include "animation/Timeline.h"
#include "animation/Tween.h"
#include "animation/ZoomPath.h"
#include "explore/Recipe.h"
#include "fractals/FractalCatalog.h"

namespace {

// The picture fE of the way (eased) from one keyframe's to the other's.
CPictureDescription PictureBetween(const CPictureDescription& from, const CPictureDescription& to,
                                   double fE) {
    if (fE <= 0) {
        return from;
    }
    if (fE >= 1) {
        return to;
    }
    // Another curve, or another grammar of the own curve, has no way between: the nearer
    // keyframe's record, the framing still moving.
    CPictureDescription picture = fE < 0.5 ? from : to;
    if (from.nCurve == to.nCurve && from.record.strGrammar == to.record.strGrammar) {
        const bool bFolds = FractalCatalog()[std::size_t(from.nCurve)].bFolds;
        picture.record = TweenRecord(from.record, to.record, fE, bFolds);
        picture.nPenScale = TweenInteger(from.nPenScale, to.nPenScale, fE);
    }
    // The curve drawn on (or off) stroke by stroke, whatever else changes.
    picture.nDrawn = TweenInteger(from.nDrawn, to.nDrawn, fE);
    const std::optional<CFraming> framingFrom = FramingOf(from);
    const std::optional<CFraming> framingTo = FramingOf(to);
    if (framingFrom && framingTo) {
        ApplyFraming(picture, FramingBetween(*framingFrom, *framingTo, fE));
    }
    // Detail follows the zoom between keyframes that both show it so (made in a window whose
    // detail follows its zoom, or not zoomed); else the frames between show the record's level,
    // so that a growth shows its levels.
    picture.nDetailLevel =
        DetailFollowsFraming(from) && DetailFollowsFraming(to) ? FollowedDetail(picture) : 0;
    return picture;
}

int Scaled(int nValue, int nTo, int nFrom) {
    return int(std::llround(double(nValue) * nTo / nFrom));
}

CRect ScaledRect(const CRect& rc, int nWidth, int nHeight, int nFromWidth, int nFromHeight) {
    return CRect{Scaled(rc.left, nWidth, nFromWidth), Scaled(rc.top, nHeight, nFromHeight),
                 Scaled(rc.right, nWidth, nFromWidth), Scaled(rc.bottom, nHeight, nFromHeight)};
}

} // namespace

CPictureDescription AsRecipeReadsIt(const CPictureDescription& picture) {
    const CRecipeResult read = ParseRecipe(PictureRecipeText(picture));
    return read.recipe ? read.recipe->picture : picture;
}

CPictureDescription DescribeFrame(const CAnimation& animation, std::int64_t nFrame) {
    const CFramePlace place = PlaceOfFrame(animation, nFrame);
    const CKeyframe& from = animation.keyframes[place.nFrom];
    const CKeyframe& to = animation.keyframes[place.nTo];
    return AsRecipeReadsIt(PictureBetween(from.picture, to.picture, Eased(from.ease, place.fT)));
}

std::string FitKeyframes(CAnimation& animation) {
    const int nWidth = animation.nWidth, nHeight = animation.nHeight;
    for (std::size_t i = 0; i < animation.keyframes.size(); ++i) {
        CPictureDescription& picture = animation.keyframes[i].picture;
        if (!picture.HasPicture()) {
            picture.FrameWhole(nWidth, nHeight);
            continue;
        }
        if (picture.nWidth == nWidth && picture.nHeight == nHeight) {
            continue;
        }
        const int nFromWidth = picture.nWidth, nFromHeight = picture.nHeight;
        const bool bDetailFollows = DetailFollowsFraming(picture);
        const std::optional<CFraming> framing = FramingOf(picture);
        if (framing) {
            CFraming scaled{Scaled(framing->nLayoutWidth, nWidth, nFromWidth),
                            Scaled(framing->nLayoutHeight, nHeight, nFromHeight),
                            CPoint{Scaled(framing->ptOrigin.x, nWidth, nFromWidth),
                                   Scaled(framing->ptOrigin.y, nHeight, nFromHeight)}};
            if (scaled.nLayoutWidth < 1 || scaled.nLayoutHeight < 1 ||
                scaled.nLayoutWidth > kMaxLayoutSide || scaled.nLayoutHeight > kMaxLayoutSide) {
                return "keyframe " + std::to_string(i + 1) + " cannot be framed at " +
                       std::to_string(nWidth) + "x" + std::to_string(nHeight) +
                       ": its window would be larger than 16777216 pixels a side";
            }
            ApplyFraming(picture, scaled);
        } else {
            if (picture.rcBackground) {
                picture.rcBackground =
                    ScaledRect(*picture.rcBackground, nWidth, nHeight, nFromWidth, nFromHeight);
            }
            if (picture.rcDraw) {
                picture.rcDraw =
                    ScaledRect(*picture.rcDraw, nWidth, nHeight, nFromWidth, nFromHeight);
            }
            picture.ptOrigin = CPoint{Scaled(picture.ptOrigin.x, nWidth, nFromWidth),
                                      Scaled(picture.ptOrigin.y, nHeight, nFromHeight)};
            picture.rcLayout = CRect{0, 0, nWidth, nHeight};
        }
        picture.nWidth = nWidth;
        picture.nHeight = nHeight;
        // Detail that followed the framing follows it at the new size.
        if (bDetailFollows) {
            picture.nDetailLevel = FollowedDetail(picture);
        }
    }
    return {};
}
