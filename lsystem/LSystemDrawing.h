// SPDX-License-Identifier: MIT
// An entry's picture on a drawing surface: its expansion at a level, fitted into the drawing
// rectangle from the exact box of what it draws, drawn as batches of separate segments
// (CDC::DrawSegments), only where the surface's clip box can show them. A surface that stops
// (its clip box empty: a stopped raster surface, a recording past its limit) or the stop flag
// ends the walk within a few thousand symbols.
#pragma once

#include <optional>

#include "lsystem/LSystemFit.h"
#include "lsystem/LSystemWalk.h"
#include "platform/gdi/DC.h"

struct CLSystemPen {
    COLORREF crCurve = 0; // the colour C0, which the picture starts in
    int nWidth = 1;
};

// The colour a colour command's number gives: 0 the curve's, then the classic sixteen's
// after black (blue, green, cyan, red, ..., white).
COLORREF LSystemColour(int nColour, COLORREF crCurve);

// The box of what the expansion draws at nLevel, exactly (from the plan's tables, or by a walk
// that measures when the tables cannot hold the level); none when the walk was stopped.
std::optional<CLatticeBox> MeasureLattice(CLSystemPlan& plan, int nLevel,
                                          const CWalkControl& control = {});
std::optional<CFloatBox> MeasureFloat(const CLSystemPlan& plan, int nLevel,
                                      const CWalkControl& control = {});

// Draws the expansion at nLevel into rcDraw; the pen is selected back at the end. A level
// beyond kMaxLSystemSymbols (see CLSystemPlan::DeepestLevelWithin) is cut at once, drawing
// nothing.
EWalkEnd DrawLSystem(CDC* pDC, CLSystemPlan& plan, int nLevel, const CRect& rcDraw,
                     const CLSystemPen& pen, const CWalkControl& control = {});
