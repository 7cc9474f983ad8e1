// SPDX-License-Identifier: MIT
#include "views/CurveSquare.h"

#include <initializer_list>

// All four sides must lie within ±kMaxCurveCoordinate before the rectangle is checked for an
// inside.
bool HasRoomForCurve(const CRect& rcDraw) {
    for (int c : {rcDraw.left, rcDraw.top, rcDraw.right, rcDraw.bottom}) {
        if (c < -kMaxCurveCoordinate || c > kMaxCurveCoordinate) {
            return false;
        }
    }
    return !rcDraw.IsRectEmpty();
}

// Only the width is measured, and the same inset d is applied on every side. W = 100 gives p =
// 128, d = 18, side 64; W = 101 gives side 65; W = 1 gives p = 2, d = 0.
CRect PowerOfTwoSquare(const CRect& rcDraw, int* pnHalfPower) {
    const int W = rcDraw.Width();
    int p = 2;
    while (p < W) {
        p *= 2;
    }
    if (pnHalfPower != nullptr) {
        *pnHalfPower = p / 2;
    }
    const int d = (W - p / 2) / 2;
    return {rcDraw.left + d, rcDraw.top + d, rcDraw.right - d, rcDraw.bottom - d};
}

CRect PowerOfTwoFrame(const CRect& rcDraw) {
    int nHalfPower = 0;
    const CRect rc = PowerOfTwoSquare(rcDraw, &nHalfPower);
    return {rc.left, rc.top, rc.left + nHalfPower, rc.top + nHalfPower};
}

// Level k's detail is nSize / nDivisor^k, truncated step by step. nSize 729, divisor 3, smallest 1
// gives details 81, 27, 9, 3, 1 for levels 2 to 6, so the result is 6.
int DeepestResolvedLevel(std::int64_t nSize, int nDivisor, int nSmallest, int nMaxLevel) {
    int nLevel = 1;
    for (std::int64_t nDetail = nSize / nDivisor / nDivisor;
         nLevel < nMaxLevel && nDetail >= nSmallest; nDetail /= nDivisor) {
        ++nLevel;
    }
    return nLevel;
}
