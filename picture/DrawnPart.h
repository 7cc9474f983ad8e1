// SPDX-License-Identifier: MIT
// A picture drawn in part: its background as the window paints it, then the curve's strokes as
// the vector surface writes them to an SVG or PDF (merged, in plotting order), as far as the
// picture's drawn share of their length goes, each drawn as the raster surface draws a line.
// Nothing is kept: the strokes are measured in one pass and drawn in another.
#pragma once

#include "platform/gdi/DC.h"
#include "views/PictureDescription.h"

// The length of the curve's strokes in plotting order, in the picture's pixels; a filled shape
// counts its outline's length, a point of a cloud one.
double CurveStrokeLength(const CPictureDescription& picture);

// Erases dc and draws the picture with the first fDrawnLength of its strokes (a stroke cut
// within its length ends at the point that far along it; a filled shape or a point is drawn
// when all of its length is within fDrawnLength). dc shows any part of the picture's drawing (a
// strip): the strokes are those of the whole picture whichever part it is.
void PaintDrawnPart(const CPictureDescription& picture, double fDrawnLength, CDC& dc);

// Paints the described picture as a host paints it: whole, its view's own calls; drawn in part,
// as above. fTotalLength, when known, is CurveStrokeLength's (else it is measured).
void PaintPicture(const CPictureDescription& picture, CDC& dc, double fTotalLength = -1);
