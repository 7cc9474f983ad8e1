// SPDX-License-Identifier: MIT
#include "animation/ZoomPath.h"

#include <algorithm>
#include <cmath>

#include "views/NimbrelBaseView.h"

namespace {

constexpr double kLn2 = 0.693147180559945309417232121458176568;

CRect DrawSquare(int nLayoutWidth, int nLayoutHeight) {
    CRect rcBackground, rcDraw;
    CNimbrelBaseView::LayOutDrawing(CRect{0, 0, nLayoutWidth, nLayoutHeight}, rcBackground, rcDraw);
    return rcDraw;
}

// A side fE of the way from one to the other on a log scale, whole.
int SideBetween(int nFrom, int nTo, double fE) {
    if (nFrom == nTo || fE <= 0) {
        return nFrom;
    }
    if (fE >= 1) {
        return nTo;
    }
    const double fSide = double(nFrom) * PlainExp2(fE * PlainLog2(double(nTo) / double(nFrom)));
    return std::clamp(int(std::lround(fSide)), 1, kMaxLayoutSide);
}

// One axis of the origin, as its offset from the draw square's edge: from the keyframes'
// offsets qFrom, qTo at draw sides dFrom, dTo, the offset at draw side d. While the side
// changes, the drawing's point at fraction u of the side stays at the same pixel c (u and c
// solve u * d - q = c at both keyframes); while it does not, the offset moves straight on.
double OffsetBetween(int qFrom, int qTo, int dFrom, int dTo, int d, double fE) {
    if (dFrom == dTo) {
        return qFrom + (double(qTo) - qFrom) * fE;
    }
    const double u = (double(qTo) - qFrom) / (double(dTo) - dFrom);
    const double c = u * dFrom - qFrom;
    return u * d - c;
}

} // namespace

double PlainLog2(double fX) {
    int nExponent = 0;
    double fM = std::frexp(fX, &nExponent); // fX = fM * 2^nExponent, fM in [0.5, 1)
    if (fM < 0.70710678118654752440) {
        fM *= 2;
        --nExponent;
    }
    // ln fM = 2 atanh y, y = (fM - 1) / (fM + 1), |y| < 0.172: the series' terms fall by 30
    // times each.
    const double y = (fM - 1) / (fM + 1);
    const double y2 = y * y;
    double fSum = 0;
    for (int k = 27; k >= 1; k -= 2) {
        fSum = fSum * y2 + 1.0 / k;
    }
    return nExponent + 2 * y * fSum / kLn2;
}

double PlainExp2(double fX) {
    const double fWhole = std::floor(fX);
    // 2^f = e^(f ln 2) for f in [0, 1): the Taylor series to its 20th term.
    const double z = (fX - fWhole) * kLn2;
    double fSum = 1;
    for (int k = 20; k >= 1; --k) {
        fSum = 1 + fSum * z / k;
    }
    return std::ldexp(fSum, int(fWhole));
}

std::optional<CFraming> FramingOf(const CPictureDescription& picture) {
    CRect rcLayout = picture.rcLayout;
    if (picture.rcBackground || picture.rcDraw) {
        if (!picture.rcBackground || !picture.rcDraw) {
            return std::nullopt;
        }
        const CRect& rcBackground = *picture.rcBackground;
        // The window whose layout gives the background is 4 pixels larger on every side.
        rcLayout = CRect{rcBackground.left - 4, rcBackground.top - 4, rcBackground.right + 4,
                         rcBackground.bottom + 4};
        CRect rcLaidBackground, rcLaidDraw;
        CNimbrelBaseView::LayOutDrawing(rcLayout, rcLaidBackground, rcLaidDraw);
        if (rcLaidBackground != rcBackground || rcLaidDraw != *picture.rcDraw) {
            return std::nullopt;
        }
    }
    if (rcLayout.Width() <= 0 || rcLayout.Height() <= 0 || rcLayout.Width() > kMaxLayoutSide ||
        rcLayout.Height() > kMaxLayoutSide) {
        return std::nullopt;
    }
    // The drawing moved with its window: the same picture from a window at 0,0.
    return CFraming{rcLayout.Width(), rcLayout.Height(),
                    CPoint{picture.ptOrigin.x - rcLayout.left, picture.ptOrigin.y - rcLayout.top}};
}

void ApplyFraming(CPictureDescription& picture, const CFraming& framing) {
    picture.rcLayout = CRect{0, 0, framing.nLayoutWidth, framing.nLayoutHeight};
    picture.rcBackground.reset();
    picture.rcDraw.reset();
    picture.ptOrigin = framing.ptOrigin;
}

CFraming FramingBetween(const CFraming& from, const CFraming& to, double fE) {
    if (fE <= 0) {
        return from;
    }
    if (fE >= 1) {
        return to;
    }
    CFraming framing;
    // The shorter side sets the draw square's; the longer one keeps the difference of the two
    // even or odd as it was, so that the square is centred alike and stays square, and its
    // side grows, or shrinks, with the shorter side alone.
    const bool bWide = from.nLayoutWidth >= from.nLayoutHeight;
    int CFraming::*pShort = bWide ? &CFraming::nLayoutHeight : &CFraming::nLayoutWidth;
    int CFraming::*pLong = bWide ? &CFraming::nLayoutWidth : &CFraming::nLayoutHeight;
    framing.*pShort = SideBetween(from.*pShort, to.*pShort, fE);
    const int nLong = SideBetween(from.*pLong, to.*pLong, fE);
    const int nParity = (from.*pLong - from.*pShort) & 1;
    framing.*pLong =
        std::clamp(nLong + ((nLong - framing.*pShort - nParity) & 1), 1, kMaxLayoutSide);
    const CRect rcFrom = DrawSquare(from.nLayoutWidth, from.nLayoutHeight);
    const CRect rcTo = DrawSquare(to.nLayoutWidth, to.nLayoutHeight);
    const CRect rcNow = DrawSquare(framing.nLayoutWidth, framing.nLayoutHeight);
    // The origin as an offset from the draw square's top left, whole: the square's edges are
    // whole already, so that they move exactly as the rounded offset says.
    const double fQx = OffsetBetween(from.ptOrigin.x - rcFrom.left, to.ptOrigin.x - rcTo.left,
                                     rcFrom.Width(), rcTo.Width(), rcNow.Width(), fE);
    const double fQy = OffsetBetween(from.ptOrigin.y - rcFrom.top, to.ptOrigin.y - rcTo.top,
                                     rcFrom.Height(), rcTo.Height(), rcNow.Height(), fE);
    framing.ptOrigin =
        CPoint{rcNow.left + int(std::lround(fQx)), rcNow.top + int(std::lround(fQy))};
    return framing;
}
