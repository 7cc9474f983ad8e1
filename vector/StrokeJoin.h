// SPDX-License-Identifier: MIT
// Segments that share an end joined into strokes, so that a curve drawn in pieces (cells
// first and the lines between them after, or sides that meet at corners) becomes as few
// polylines as it has: at a point where two segments end they are one stroke; where more end,
// they pair up in the order they were drawn; a stroke that comes back to its start is closed.
#pragma once

#include <cstddef>

#include "vector/SegmentUnion.h"
#include "vector/StrokeList.h"

// The segments (of one style, no two overlapping on one line, in drawing order) as strokes,
// each begun at the segment drawn first among those not yet taken, open strokes from an end.
CStrokeList JoinIntoStrokes(const CSegmentUnion::CSpan* pSpans, std::size_t nCount);
