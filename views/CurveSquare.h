// SPDX-License-Identifier: MIT
// Placing a curve in its drawing square: whether the square can hold a curve at all, the
// power-of-two square several curves are drawn on, and how deep a curve's detail still
// shows in it.
#pragma once

#include <cstdint>

#include "platform/gdi/GdiTypes.h"
#include "platform/ui/ViewHost.h"

// Sides beyond this many pixels from the origin, far past any screen or bitmap, would
// overflow the curves' 32-bit geometry: the exact range every host keeps its pictures in.
inline constexpr int kMaxCurveCoordinate = kExactPictureRange;

// False for a square with no inside (a window only a few pixels across) or sides beyond
// kMaxCurveCoordinate: such a square shows only its background.
bool HasRoomForCurve(const CRect& rcDraw);

// With p the smallest power of two not below the width (at least 2), rcDraw inset by
// (W - p / 2) / 2 on every side: a square of side p / 2, or one pixel more when W - p / 2
// is odd. *pnHalfPower, when given, receives p / 2.
CRect PowerOfTwoSquare(const CRect& rcDraw, int* pnHalfPower = nullptr);
// The same square's top left with a side of p / 2, without the pixel an odd difference adds:
// the square a curve drawn on it grows with as the drawing square does (its drawing frame).
CRect PowerOfTwoFrame(const CRect& rcDraw);

// The deepest level, from 1 to nMaxLevel, whose finest detail is still nSmallest pixels: a
// detail of nSize pixels divided by nDivisor at each level, truncated as the curves divide.
// 1 when even the first level's is smaller.
int DeepestResolvedLevel(std::int64_t nSize, int nDivisor, int nSmallest, int nMaxLevel);
